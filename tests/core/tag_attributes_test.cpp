/*
 * Tests the tag reader. ReadTag scans one tag from a start index into its name, its attributes
 * with their offsets, and an end just past the closing ">". AttributeValue looks a name up in the
 * first tag of a text or in a bare attribute list. A ">" inside quotes does not end the tag, names
 * match whole and in any case, and the first of two equal names wins. An attribute with no value
 * or an empty one gives an empty string rather than nullopt.
 */
#include "core/tag_attributes.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

TEST(TagAttributesTest, ValuesByWholeNameInAnyQuotingAndCase) {
  struct Case {
    const char* Tag;
    const char* Name;
    std::optional<QString> Value;
  };
  // An unquoted value runs up to white space or ">", so a trailing "/" stays part of it, and white
  // space around "=" is allowed.
  const Case cases[] = {
      {R"(<BODY VLINK="#00FF00" LINK="#FF0000">)", "LINK", QString("#FF0000")},
      {R"(<BODY VLINK="#00FF00" LINK="#FF0000">)", "vlink", QString("#00FF00")},
      {R"(<BODY VLINK="#00FF00" LINK="#FF0000">)", "ALINK", std::nullopt},
      {R"(<a class="reference internal" href="#intro">)", "href", QString("#intro")},
      {R"(<a data-href="no" href='single quoted'>)", "HREF", QString("single quoted")},
      {"<img src=pic.gif alt=x>", "src", QString("pic.gif")},
      {"<img\n  alt = \"a > b\"\r\n  SRC = pics/c.gif\n>", "src", QString("pics/c.gif")},
      {R"(<A HREF="first" href="second">)", "href", QString("first")},
      {R"(<input disabled value="">)", "disabled", QString()},
      {R"(<input disabled value="">)", "value", QString()},
      {"<td background=>", "background", QString()},
      {"<src title=x>", "src", std::nullopt},  // a tag's name is not an attribute
      {R"(<img src="never closed)", "src", QString("never closed")},
      {"LINK=blue VLINK=red", "link", QString("blue")},  // an attribute list alone
      {"<br/><img src=x>", "src", std::nullopt},         // one tag only
      {"<a href=x/>", "href", QString("x/")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AttributeValue(QString(c.Tag), QString(c.Name)), c.Value) << c.Tag << " " << c.Name;
}

TEST(TagAttributesTest, ATagEndsAtTheFirstGreaterThanOutsideQuotes) {
  // The ">" inside the quoted title is skipped, so End lands just after the ">" that closes the
  // tag.
  const QString text = R"(xx<a title="1 > 0" href=y>text</a>)";
  const TagReading tag = ReadTag(text, 2);
  EXPECT_EQ(tag.Name.toString(), "a");
  EXPECT_EQ(text.mid(tag.End), "text</a>");
  ASSERT_EQ(tag.Attributes.size(), 2u);
  EXPECT_EQ(tag.Attributes[1].Name.toString(), "href");
  // NameAt is an index into the whole text, not counted from the tag's "<".
  EXPECT_EQ(tag.Attributes[1].NameAt, text.indexOf("href"));
  EXPECT_TRUE(tag.Attributes[1].HasValue);
  // A tag never closed ends at the end of the text, so "<p" gives 2.
  EXPECT_EQ(ReadTag(QString("<p"), 0).End, 2);
}

TEST(AttributeValue, MatchesWholeNamesInAnyQuotingAndCase) {
  const struct {
    const char* Tag;
    const char* Name;
    const char* Expected;  // nullptr: no value
  } cases[] = {
      // "LINK" is not found inside "VLINK" or "ALINK", wherever they stand.
      {"<BODY VLINK=\"#FF0000\" ALINK=\"#0000FF\" LINK=\"#00FF00\">", "LINK", "#00FF00"},
      {"<BODY VLINK=\"#FF0000\" ALINK=\"#0000FF\" LINK=\"#00FF00\">", "VLINK", "#FF0000"},
      {"<BODY VLINK=\"#FF0000\" ALINK=\"#0000FF\">", "LINK", nullptr},
      {"<body text=#000080 bgcolor='#FFFFFF'>", "BGCOLOR", "#FFFFFF"},
      {"<BODY TEXT=#000080 BGCOLOR='#FFFFFF'>", "text", "#000080"},
      {"<IMG SRC='a b.gif' ALT=x>", "src", "a b.gif"},
      {"<IMG ALT=\"it's\" SRC=x.gif>", "SRC", "x.gif"},
      {"<IMG\r\n  SRC\n=\n\"split.gif\"\n>", "SRC", "split.gif"},
      {"<A TITLE=\"HREF=wrong.htm\" HREF=\"right.htm\">", "HREF", "right.htm"},
      {"<A HREF=\"a>b.htm\" NAME=n>", "NAME", "n"},
      {"<A HREF=/dir/page.htm>", "HREF", "/dir/page.htm"},
      {"<IMG SRC=\"\">", "SRC", ""},
      {"<IMG SRC=\"open.gif", "SRC", "open.gif"},  // an open quote runs to the end
      {"<IMG SRC=>", "SRC", ""},
      {"<IMG SRC=a.gif SRC=b.gif>", "SRC", "a.gif"},  // the first one counts
      {"<BODY BGPROPERTIES TEXT=#000000>", "BGPROPERTIES", ""},  // present, no value
      {"<BODY BGPROPERTIES TEXT=#000000>", "TEXT", "#000000"},
      {"<LINK REL=stylesheet>", "LINK", nullptr},  // the element's name is no attribute
      {"<BR/>", "BR", nullptr},
      {"<IMG SRC=a.gif/>", "SRC", "a.gif/"},
      {"<IMG SRC=a.gif> TEXT=#000000", "TEXT", nullptr},  // nothing after the tag's end
      {"ALIGN=\"center\" VALIGN=top", "VALIGN", "top"},   // attributes without a tag
      {"", "SRC", nullptr},
      {"<", "SRC", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<QString> value =
        AttributeValue(QString::fromLatin1(c.Tag), QString::fromLatin1(c.Name));
    // A null Expected stands for nullopt, while an empty string means an attribute that is present
    // with no value, so the two cases are kept apart.
    if (c.Expected)
      EXPECT_EQ(value, std::optional<QString>(QString::fromLatin1(c.Expected)))
          << c.Tag << " / " << c.Name;
    else
      EXPECT_EQ(value, std::nullopt) << c.Tag << " / " << c.Name;
  }
}

}  // namespace
