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
  const QString text = R"(xx<a title="1 > 0" href=y>text</a>)";
  const TagReading tag = ReadTag(text, 2);
  EXPECT_EQ(tag.Name.toString(), "a");
  EXPECT_EQ(text.mid(tag.End), "text</a>");
  ASSERT_EQ(tag.Attributes.size(), 2u);
  EXPECT_EQ(tag.Attributes[1].Name.toString(), "href");
  EXPECT_EQ(tag.Attributes[1].NameAt, text.indexOf("href"));
  EXPECT_TRUE(tag.Attributes[1].HasValue);
  EXPECT_EQ(ReadTag(QString("<p"), 0).End, 2);
}

}  // namespace
