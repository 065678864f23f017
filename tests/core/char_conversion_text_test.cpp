/*
 * Checks the text work behind converting characters in a page. It covers named entities for the
 * upper half of Latin-1, and whether the caret sits inside a script or style block, found by
 * scanning back or both ways. It also covers removing empty colour attributes only where they
 * belong to a real tag, and escaping markup so it shows as text. Each test feeds literal text and
 * compares exact strings or counts.
 */
#include "core/char_conversion_text.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

TEST(CharConversionText, EntitiesCoverTheUpperHalfOfLatin1ExceptTimesAndDivide) {
  EXPECT_EQ(EntityFor(QChar(192)), "&Agrave;");
  EXPECT_EQ(EntityFor(QChar(214)), "&Ouml;");
  EXPECT_EQ(EntityFor(QChar(216)), "&Oslash;");
  EXPECT_EQ(EntityFor(QChar(223)), "&szlig;");
  EXPECT_EQ(EntityFor(QChar(233)), "&eacute;");
  EXPECT_EQ(EntityFor(QChar(255)), "&yuml;");
  // 215 and 247 are the multiplication and division signs, which get no entity. Code points past
  // 255 and plain ASCII letters get none either.
  for (const int none : {191, 215, 247, 256, 0x20AC, int('e')})
    EXPECT_EQ(EntityFor(QChar(none)), QString()) << none;
  int named = 0;
  for (int code = 192; code <= 255; ++code) named += EntityFor(QChar(code)).isEmpty() ? 0 : 1;
  // The 64 codes from 192 to 255, less the two signs, leave 62 named ones.
  EXPECT_EQ(named, 62);
  // Only characters that have an entity are replaced, so the multiplication sign stays as it is.
  EXPECT_EQ(ExpandEntities(QString::fromUtf8("Caf\xC3\xA9 \xC3\x97 2")),
            QString::fromUtf8("Caf&eacute; \xC3\x97 2"));
}

TEST(CharConversionText, ScriptAndStyleAreFoundFromTheCaretBackwards) {
  const struct {
    const char* Before;
    bool Inside;
  } cases[] = {
      {"<P>text", false},
      {"<SCRIPT>var a = '", true},
      {"<script type=\"x\">", true},
      {"<script>x</SCRIPT> after", false},
      {"<STYLE>p { content: '", true},
      {"<style>x</style><p>", false},
      {"<scripts>not a script", false},
      {"<script>a</script><script>b", true},
  };
  // The nearest script or style tag before the caret decides. An earlier closed script does not
  // matter, a later open one does, and "scripts" is a different name.
  for (const auto& c : cases) EXPECT_EQ(InsideScriptOrStyle(c.Before), c.Inside) << c.Before;
}

TEST(CharConversionText, ScriptAndStyleAreFoundFromTheCaretBothWays) {
  const struct {
    const char* Text;
    std::optional<bool> Before;  // the text before the caret
    std::optional<bool> After;   // the text after it
  } cases[] = {
      {"plain <p>text</p>", std::nullopt, std::nullopt},
      {"x'; </SCRIPT><p>", false, true},
      {"p { } </style >", false, true},
      {"<STYLE>p { }", true, false},
      {"<p><script src=a></script>", false, false},
      {"</scripts> <style-x>", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // Both take one text. Before looks for the last script or style tag in it, After for the
    // first. A closing tag found last going back, or an opening tag found first going forward,
    // means outside. No such tag gives no answer.
    EXPECT_EQ(ScriptOrStyleBefore(c.Text), c.Before);
    EXPECT_EQ(ScriptOrStyleAfter(c.Text), c.After);
  }
}

TEST(CharConversionText, OnlyWholeEmptyColourAttributesInsideTagsGo) {
  const struct {
    const char* Text;
    const char* Expected;
    int Removed;
  } cases[] = {
      {R"(<FONT COLOR="">x</FONT><BODY BGCOLOR="" TEXT="#000000">)",
       R"(<FONT >x</FONT><BODY  TEXT="#000000">)", 2},
      {R"(<body bgcolor="">)", R"(<body >)", 1},
      {R"(<TABLE BORDERCOLOR="" BORDER=1>)", R"(<TABLE BORDERCOLOR="" BORDER=1>)", 0},
      {R"(<FONT COLOR="red">)", R"(<FONT COLOR="red">)", 0},
      {R"(Write COLOR="" in a tag)", R"(Write COLOR="" in a tag)", 0},
      {R"(<!-- <FONT COLOR=""> --><B COLOR="">)", R"(<!-- <FONT COLOR=""> --><B >)", 1},
      {R"(<SCRIPT>s = '<FONT COLOR="">';</SCRIPT><I COLOR="">)",
       R"(<SCRIPT>s = '<FONT COLOR="">';</SCRIPT><I >)", 1},
      {R"(<STYLE>/* COLOR="" */</STYLE>)", R"(<STYLE>/* COLOR="" */</STYLE>)", 0},
      {R"(<IMG ALT='COLOR=""' COLOR="">)", R"(<IMG ALT='COLOR=""' >)", 1},
      // Letters beyond ASCII, before and inside names, in UTF-8.
      {"<P TITLE=\"caf\u00E9\" COLOR=\"\">\u00E9</P>", "<P TITLE=\"caf\u00E9\" >\u00E9</P>", 1},
      {"<P x\u00E9COLOR=\"\">", "<P x\u00E9COLOR=\"\">", 0},
  };
  // An empty COLOR or BGCOLOR goes while the space before it stays. BORDERCOLOR and a name with a
  // letter beyond ASCII before COLOR are other names. Text in a comment, script, style, another
  // attribute's quoted value or outside a tag is left.
  for (const auto& c : cases) {
    // Starting at -1 makes a call that never writes the count fail even where zero is expected.
    int removed = -1;
    EXPECT_EQ(RemoveEmptyColorAttributes(QString::fromUtf8(c.Text), &removed),
              QString::fromUtf8(c.Expected))
        << c.Text;
    EXPECT_EQ(removed, c.Removed) << c.Text;
  }
}

TEST(CharConversionText, EscapedTextShowsAsItIs) {
  // Double quotes are left as they are; only the angle brackets and the ampersand become entities.
  EXPECT_EQ(HtmlEscapedText(QStringLiteral("a <B> & \"q\"")),
            QStringLiteral("a &lt;B&gt; &amp; \"q\""));
}

}  // namespace
