#include "core/tag_attributes.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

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
      {"<BODY BGPROPERTIES TEXT=#000000>", "BGPROPERTIES", nullptr},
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
    if (c.Expected)
      EXPECT_EQ(value, std::optional<QString>(QString::fromLatin1(c.Expected)))
          << c.Tag << " / " << c.Name;
    else
      EXPECT_EQ(value, std::nullopt) << c.Tag << " / " << c.Name;
  }
}

}  // namespace
