#include "core/body_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "qt_printers.h"

namespace {

QString Hex(ColorValue c) {
  return ColorToHex(c, [](int) { return ColorValue(0); });
}

TEST(SetBodyVars, ReadsEachAttributeByItsWholeName) {
  PageBodySettings s;
  s.Link = RgbColor(1, 2, 3);
  s.TopMargin = 7;
  s.BackgroundImage = QStringLiteral("old.gif");
  SetBodyVars(QStringLiteral("<body bgcolor=\"#FFFFFF\" text=#000080 background=\"Sky.GIF\" "
                             "leftmargin=\"0\" bottommargin=12 bgproperties=fixed>"),
              s);
  EXPECT_EQ(s.Background, RgbColor(255, 255, 255));
  EXPECT_EQ(s.Text, RgbColor(0, 0, 0x80));
  EXPECT_EQ(s.Link, DefaultLink);  // not in the tag: what a browser shows
  EXPECT_EQ(s.VLink, DefaultVLink);
  EXPECT_EQ(s.BackgroundImage, QStringLiteral("Sky.GIF"));
  EXPECT_EQ(s.LeftMargin, 0);
  EXPECT_EQ(s.BottomMargin, 12);
  EXPECT_EQ(s.TopMargin, -1);  // reset
  EXPECT_TRUE(s.FixedBackground);

  // VLINK and ALINK before LINK are not the link colour.
  SetBodyVars(QStringLiteral("<BODY onload=\"if(a>b)go()\" VLINK=\"#FF0000\" ALINK='#0000FF' "
                             "LINK=\"#00FF00\">"),
              s);
  EXPECT_EQ(s.Link, RgbColor(0, 255, 0));
  EXPECT_EQ(s.VLink, RgbColor(255, 0, 0));
  EXPECT_EQ(s.ALink, RgbColor(0, 0, 255));
  EXPECT_TRUE(s.BackgroundImage.isEmpty());
  EXPECT_FALSE(s.FixedBackground);
  EXPECT_EQ(s.Text, DefaultText);

  // A plain BODY is black on white, with the browser's link colours.
  SetBodyVars(QStringLiteral("<BODY>"), s);
  EXPECT_EQ(s.Text, RgbColor(0, 0, 0));
  EXPECT_EQ(s.Background, RgbColor(255, 255, 255));
  EXPECT_EQ(s.Link, RgbColor(0, 0, 0xEE));
  EXPECT_EQ(s.VLink, RgbColor(0x55, 0x1A, 0x8B));
  EXPECT_EQ(s.ALink, RgbColor(0xFF, 0, 0));
}

TEST(SetBodyVars, ConversionErrorsLeaveTheSettingsAsTheyWere) {
  for (const char* tag : {"<BODY TEXT=\"#000080\" BGCOLOR=\"#GG0000\">",
                          "<BODY TEXT=\"#000080\" TOPMARGIN=\"ten\">"}) {
    PageBodySettings s;
    s.Text = RgbColor(1, 2, 3);
    EXPECT_THROW(SetBodyVars(QString::fromLatin1(tag), s), std::invalid_argument) << tag;
    EXPECT_EQ(s.Text, RgbColor(1, 2, 3));
    EXPECT_EQ(s.TopMargin, -1);
  }
  PageBodySettings s;
  try {
    SetBodyVars(QStringLiteral("<BODY LEFTMARGIN=x1>"), s);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
  }
  // A colour name is no colour value of the dialog's.
  try {
    SetBodyVars(QStringLiteral("<body bgcolor=white>"), s);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "'$white' is not a valid integer value");
  }
}

// The dialog writes only what the user changed, in the tag as the page has it.
TEST(BuildBodyTag, WritesOnlyWhatChangedAndKeepsTheRest) {
  struct Case {
    const char* Tag;
    std::function<void(PageBodySettings&)> Change;
    const char* Expected;
  };
  const Case cases[] = {
      // Ok without changes: the tag as it was, other attributes and all.
      {R"t(<body class="main" onload="init()">)t", nullptr,
       R"t(<body class="main" onload="init()">)t"},
      {"<BODY>", nullptr, "<BODY>"},
      {R"t(<BODY onload="if(a>b)go()" BGCOLOR="#FFFFFF">)t", nullptr,
       R"t(<BODY onload="if(a>b)go()" BGCOLOR="#FFFFFF">)t"},
      // A changed colour in its place, a new one before the end.
      {R"t(<body class="main" text=#000080 onload="init()">)t",
       [](PageBodySettings& s) {
         s.Text = RgbColor(255, 0, 0);
         s.ALink = RgbColor(0, 255, 0);
       },
       R"t(<body class="main" text="#FF0000" onload="init()" ALINK="#00FF00">)t"},
      // Margins set and unset, the image chosen elsewhere, fixed background on and off.
      {"<BODY LEFTMARGIN=\"4\" TOPMARGIN=2 bgproperties=fixed>",
       [](PageBodySettings& s) {
         s.LeftMargin = -1;
         s.TopMargin = 0;
         s.BottomMargin = 5;
         s.FixedBackground = false;
         s.BackgroundImage = QStringLiteral("/home/ann/pics/sky \"blue\".gif");
       },
       "<BODY TOPMARGIN=\"0\" BACKGROUND=\"sky &quot;blue&quot;.gif\" BOTTOMMARGIN=\"5\">"},
      {"<BODY BACKGROUND=\"old.gif\" BGCOLOR=\"#FFFFFF\">",
       [](PageBodySettings& s) {
         s.BackgroundImage.clear();
         s.FixedBackground = true;
       },
       "<BODY BGCOLOR=\"#FFFFFF\" BGPROPERTIES=\"FIXED\">"},
      // No tag in the page: the colours a browser would not show anyway.
      {"",
       [](PageBodySettings& s) {
         s.Text = RgbColor(0, 0, 0x80);
         s.LeftMargin = 0;
       },
       "<BODY TEXT=\"#000080\" LEFTMARGIN=\"0\">"},
  };
  for (const Case& c : cases) {
    PageBodySettings shown;
    if (*c.Tag) SetBodyVars(QString::fromLatin1(c.Tag), shown);
    PageBodySettings chosen = shown;
    if (c.Change) c.Change(chosen);
    EXPECT_EQ(BuildBodyTag(QString::fromLatin1(c.Tag), shown, chosen, &Hex),
              QString::fromLatin1(c.Expected))
        << c.Tag;
  }
}

}  // namespace
