/*
 * Checks Rainbow, which splits HTML text into units and wraps each non-tag unit in a FONT tag of
 * its own colour. Colours come from NextColor steps starting from red, from random hex values or
 * from random colour names. The caller's std::mt19937 drives every random choice, so a seed gives
 * repeatable output.
 */
#include "core/rainbow.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "qt_printers.h"

namespace {
using namespace Rainbow;

// Collects the COLOR values of the FONT tags, in order.
QStringList Colors(const QString& html) {
  QStringList colors;
  static const QRegularExpression font(QStringLiteral("<FONT COLOR=\"([^\"]*)\">"));
  for (auto match = font.globalMatch(html); match.hasNext();) colors << match.next().captured(1);
  return colors;
}

TEST(Rainbow, StandardStepsFromRedStaySixDigits) {
  std::mt19937 random(1);
  // The first colour ran over FFFFFF and is cut back to it.
  EXPECT_EQ(Rainbowize("Hi", {}, random),
            "<FONT COLOR=\"#210022\">H</FONT><FONT COLOR=\"#430043\">i</FONT>");
  // Colours are packed as 0xRRGGBB, so red is 0xFF0000. A thousand steps, alternating the flag,
  // must never go above 0xFFFFFF or lose a hex digit.
  ColorValue c = RgbColor(255, 0, 0);
  for (int i = 0; i < 1000; ++i) {
    c = NextColor(c, i % 2 == 1, random);
    ASSERT_LE(c, 0xFFFFFFu);
    ASSERT_EQ(ColorDigits(c).size(), 6);
  }
}

TEST(Rainbow, UnitsKeepTagsEntitiesLineBreaksAndPairsWhole) {
  // Tags, entities, a CRLF pair, an emoji's surrogate pair and a letter with its combining accent
  // each stay one unit. A "&" that starts no entity stands alone.
  const QString text = QString::fromUtf8("<B>a&amp;\r\n\U0001F600e\u0301&x</B>");
  QStringList texts;
  QList<bool> tags;
  for (const Unit& unit : Units(text)) {
    texts << unit.Text;
    tags << unit.Tag;
  }
  EXPECT_EQ(texts, (QStringList{"<B>", "a", "&amp;", "\r\n", QString::fromUtf8("\U0001F600"),
                                QString::fromUtf8("e\u0301"), "&", "x", "</B>"}));
  EXPECT_EQ(tags, (QList<bool>{true, false, false, false, false, false, false, false, true}));
  // Nothing is lost: the units put together are the text.
  EXPECT_EQ(texts.join(QString()), text);

  std::mt19937 random(2);
  const QString html = Rainbowize(text, {}, random);
  EXPECT_TRUE(html.startsWith("<B><FONT COLOR=")) << html.toStdString();
  EXPECT_TRUE(html.endsWith("</FONT></B>"));
  // Seven colours: one for each of the seven non-tag units, the line break included. Tags stay
  // outside the FONT tags.
  EXPECT_EQ(Colors(html).size(), 7);
  EXPECT_TRUE(html.contains(QString::fromUtf8("\">\U0001F600</FONT>")));
}

TEST(Rainbow, RandomChoices) {
  std::mt19937 random(3);
  const QString text(300, QLatin1Char('x'));
  // Named colours come from HtmlColorNames, and White is never chosen.
  const QStringList named = Colors(Rainbowize(text, {true, true, false, 0}, random));
  ASSERT_EQ(named.size(), 300);
  for (const QString& name : named) {
    EXPECT_TRUE(HtmlColorNames().indexOf(name) >= 0) << name.toStdString();
    EXPECT_NE(name, "White");
  }
  // Random hex colours are six upper-case digits.
  for (const QString& color : Colors(Rainbowize(text, {true, false, false, 0}, random))) {
    EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{6}$").match(color).hasMatch());
    for (int channel = 1; channel < 7; channel += 2)
      EXPECT_NE(color.mid(channel, 2), "FF") << "channels are drawn from 0 to 254";
  }
  // Random steps from one seed give one sequence; the seed is drawn once per build.
  std::mt19937 a(7), b(7);
  EXPECT_EQ(Rainbowize(text, {false, false, true, 255}, a),
            Rainbowize(text, {false, false, true, 255}, b));
  // removeDuplicates returns how many entries it removed, so this requires at least one repeated
  // colour among the 300.
  EXPECT_GT(Colors(Rainbowize(text, {false, false, true, 255}, a)).removeDuplicates(), 0);
}

}  // namespace
