/*
 * Checks HTML code completion. CompleteAt reads the page text and caret position against
 * CompletionData loaded from the shipped data file. It returns the kind of thing being typed, the
 * prefix already typed with where it starts, and the entries to offer. Further tests check entry
 * descriptions, pages longer than the usual look-back, and how the tab-separated data is parsed,
 * how unreadable lines are skipped and how one loaded copy is shared per path.
 */
#include "core/completion.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

const CompletionData& ShippedData() {
  // Held in a static, so the file is read once for the whole run. LoadCompletionData gives null
  // for a missing file, so the data file must be present under QUORVANE_DATA_DIR.
  static const std::shared_ptr<const CompletionData> data =
      LoadCompletionData(QStringLiteral(QUORVANE_DATA_DIR "/completion/html.tsv"));
  return *data;
}

// The first entries offered, an obsolete one marked with "~".
QStringList FirstEntries(const Completion& c, qsizetype count) {
  QStringList names;
  for (const CompletionEntry& e : c.Entries) {
    // Stops at count names, so each case compares only as many entries as it lists.
    if (names.size() == count) break;
    names << e.Name + (e.Obsolete ? QStringLiteral("~") : QString());
  }
  return names;
}

using Kind = Completion::Kind;

TEST(Completion, OffersWhatFitsWhereTheCaretIs) {
  // Letter case follows the tags already in the page, not the prefix: after <BODY><P>, even a
  // lower-case b offers upper-case names.
  const struct {
    const char* Text;  // "|" marks the caret
    // For end tags, void elements such as br and img never count as open, and an element opened
    // twice without closing is offered once.
    Kind What;
    const char* Prefix;
    // Values are offered only inside the quotes of an attribute that has a value set. An unquoted
    // value, the spot after a closing quote and a free-form attribute such as href give nothing.
    QStringList First;
  } cases[] = {
      // Element names, in the page's letter case.
      {"<p>Hello <|", Kind::Element, "", {"a", "abbr", "address"}},
      {"<BODY><P>x <B|", Kind::Element, "B", {"B", "BASE", "BASEFONT~"}},
      {"<BODY><P>x <b|", Kind::Element, "b", {"B", "BASE", "BASEFONT~"}},
      {"<p><b>x</b><DIV>y <ce|", Kind::Element, "ce", {"center~"}},
      {"<p>x <tab|le>", Kind::Element, "tab", {"table"}},
      // End tags: the innermost element still open first.
      {"<ul><li>one</li><li>two <b>bold</b> </|", Kind::EndTag, "", {"li", "ul"}},
      {"<TABLE><TR><TD>x</TD><TD>y</|</TABLE>", Kind::EndTag, "", {"TD", "TR", "TABLE"}},
      {"<div><p>a<p>b<br><img src=x></|", Kind::EndTag, "", {"p", "div"}},
      {"<div><span>a</span></d|", Kind::EndTag, "d", {"div"}},
      {"<p>closed</p></|", Kind::EndTag, "", {}},
      {"<p>x<|/p>", Kind::None, "", {}},
      // Attributes of the element and global ones, without those already present.
      {"<a href=\"x\" |>", Kind::Attribute, "", {"download", "hreflang", "name~"}},
      {"<BODY BGCOLOR=\"#FFFFFF\" B|>",
       Kind::Attribute,
       "B",
       {"BACKGROUND~", "BGPROPERTIES~", "BOTTOMMARGIN~"}},
      {"<a hr|ef=\"x\">", Kind::Attribute, "hr", {"href", "hreflang"}},
      {"<a hreflang=en hr|>", Kind::Attribute, "hr", {"href"}},
      {"<p><img src=\"a.gif\" a|", Kind::Attribute, "a", {"align~", "alt", "accesskey"}},
      {"<td width=5|", Kind::None, "", {}},
      {"<td width=\"5\"|>", Kind::None, "", {}},
      // Known values inside a quoted value.
      {"<form method=\"|\">", Kind::Value, "", {"get", "post", "dialog"}},
      {"<FORM METHOD='P|'>", Kind::Value, "P", {"post"}},
      {"<P ALIGN=\"|\">", Kind::Value, "", {"left", "center", "right", "justify"}},
      {"<a target=\"_b|", Kind::Value, "_b", {"_blank"}},
      {"<input type=\"ch|\" name=x>", Kind::Value, "ch", {"checkbox"}},
      {"<link rel=\"st|\">", Kind::Value, "st", {"stylesheet"}},
      {"<p dir=\"|\">", Kind::Value, "", {"ltr", "rtl", "auto"}},
      {"<a href=\"|\">", Kind::None, "", {}},
      // Entities keep their case.
      {"Fish &amp; chips &eac|", Kind::Entity, "eac", {"eacute"}},
      {"<P>&Eac|", Kind::Entity, "Eac", {"Eacute"}},
      {"a &| b", Kind::Entity, "", {"AElig", "AMP", "Aacute"}},
      // Nothing inside a comment; in a script or style, only its end tag.
      {"<!-- <|", Kind::None, "", {}},
      {"<!-- <b>x</b> <td |", Kind::None, "", {}},
      {"<!-- x --> <ta|", Kind::Element, "ta", {"table"}},
      {"<script>if (a <|", Kind::None, "", {}},
      {"<script>if (a < b) x = \"<a \"; </|", Kind::EndTag, "", {"script"}},
      {"<SCRIPT>var a;</sc|", Kind::EndTag, "sc", {"SCRIPT"}},
      {"<style>p { color: red } </|</style>", Kind::EndTag, "", {"style"}},
      {"<script>x</script><p class=\"|\">", Kind::None, "", {}},
      {"<script>x</script><|", Kind::Element, "", {"a", "abbr", "address"}},
      // Plain text.
      {"<p>Hello|", Kind::None, "", {}},
      {"<p>1 < 2 and |", Kind::None, "", {}},
  };
  for (const auto& c : cases) {
    QString text = QString::fromUtf8(c.Text);
    // The bar's position is the caret; removing the bar leaves the text as the page would have it.
    const qsizetype caret = text.indexOf(QLatin1Char('|'));
    text.remove(caret, 1);
    const Completion got = CompleteAt(text, caret, ShippedData());
    EXPECT_EQ(int(got.What), int(c.What)) << c.Text;
    EXPECT_EQ(got.Prefix, QString::fromUtf8(c.Prefix)) << c.Text;
    // The prefix always ends at the caret, so its start is the caret less its length.
    EXPECT_EQ(got.PrefixStart, caret - got.Prefix.size()) << c.Text;
    EXPECT_EQ(FirstEntries(got, c.First.size()), c.First) << c.Text;
  }
}

TEST(Completion, EntriesCarryOneLineDescriptions) {
  // The caret at 5 is the end of the five-character text.
  const Completion element = CompleteAt(u"<tabl", 5, ShippedData());
  ASSERT_EQ(element.Entries.size(), 1u);
  EXPECT_TRUE(element.Entries[0].Description.contains("table", Qt::CaseInsensitive));
  EXPECT_FALSE(element.Entries[0].Description.contains('\n'));
  const Completion entity = CompleteAt(u"&copy", 5, ShippedData());
  ASSERT_FALSE(entity.Entries.empty());
  // An entity's description is its character, two spaces and its code point.
  EXPECT_EQ(entity.Entries[0].Description, QString::fromUtf8("\u00A9  U+00A9"));
  // A blank shows as its code alone.
  const Completion nbsp = CompleteAt(u"&nbsp", 5, ShippedData());
  ASSERT_FALSE(nbsp.Entries.empty());
  EXPECT_EQ(nbsp.Entries[0].Description, "U+00A0");
}

TEST(Completion, LooksAroundTheCaretOnALargePage) {
  // The element still open lies further back than the usual look-back.
  const QString filler = QStringLiteral("<b>bold</b> text ").repeated(20000);
  // The filler is 17 characters, so 20000 copies put the open blockquote about 340000 characters
  // before the caret.
  QString page = "<html><body><blockquote>" + filler + "</";
  Completion c = CompleteAt(page, page.size(), ShippedData());
  EXPECT_EQ(FirstEntries(c, 3), (QStringList{"blockquote", "body", "html"}));
  // A comment that began before the look-back window still hides what follows it.
  page = "<p>" + QStringLiteral("x ").repeated(40000) + "<!-- " + filler + " --> <ta";
  c = CompleteAt(page, page.size(), ShippedData());
  EXPECT_EQ(FirstEntries(c, 1), QStringList{"table"});
  // Here the comment is never closed, so the caret is still inside it and nothing is offered.
  page = "<p>" + filler + "<!-- x <b>y</b> <ta";
  c = CompleteAt(page, page.size(), ShippedData());
  EXPECT_EQ(int(c.What), int(Kind::None));
}

TEST(CompletionData, ReadsTheDataFileAndSkipsWhatItCannotRead) {
  // The first field gives the line's kind: E an element, with o for obsolete or v for void; A an
  // attribute of an element, or of every element for *; V a value in a named set; N an entity with
  // a hex code. Lines with too few fields, an unknown element or a bad code are dropped, and CRLF
  // endings are accepted.
  const QByteArray text =
      "# comment\n"
      "E\tp\t\tA paragraph.\r\n"
      "E\tfont\to\tOld text styling.\n"
      "E\tbr\tv\tA line break.\n"
      "A\tp\talign\to\talign\tAlignment.\n"
      "A\t*\tid\t\t\tA unique name.\n"
      "A\tnosuch\tx\t\t\tAn element not in the data.\n"
      "V\talign\tleft\t\n"
      "V\talign\tright\t\n"
      "N\tamp\t26\n"
      "N\tbad\tZZ\n"
      "E\ttoo few fields\n"
      "garbage\n";
  QString error;
  const CompletionData data = ParseCompletionData(text, &error);
  // Skipped lines do not set the error; a file with nothing usable does, as the next call shows.
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(data.Elements.size(), 3u);
  EXPECT_EQ(data.Elements[0].Entry.Name, "br");  // sorted
  EXPECT_TRUE(data.Elements[0].Void);
  // Element finds names regardless of case.
  EXPECT_TRUE(data.Element(u"FONT")->Entry.Obsolete);
  ASSERT_EQ(data.Element(u"p")->Attributes.size(), 1u);
  EXPECT_EQ(data.Element(u"p")->Attributes[0].ValueSet, "align");
  ASSERT_EQ(data.GlobalAttributes.size(), 1u);
  EXPECT_EQ(data.ValueSets.value("align").size(), 2u);
  ASSERT_EQ(data.Entities.size(), 1u);
  EXPECT_EQ(data.Entities[0].Description, "&  U+0026");

  ParseCompletionData("# nothing\n", &error);
  EXPECT_FALSE(error.isEmpty());
  // A missing file gives null and an error that names the path.
  EXPECT_EQ(LoadCompletionData("/nonexistent/html.tsv", &error), nullptr);
  EXPECT_TRUE(error.contains("/nonexistent/html.tsv"));
  // Read once: a second load shares the first.
  const QString shipped = QStringLiteral(QUORVANE_DATA_DIR "/completion/html.tsv");
  // Loads of the same path share one object, so both calls give the same pointer.
  EXPECT_EQ(LoadCompletionData(shipped).get(), LoadCompletionData(shipped).get());
  EXPECT_GT(LoadCompletionData(shipped)->Entities.size(), 2000u);
}

}  // namespace
