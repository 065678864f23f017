/*
 * Tests the form builder, which turns pipe-separated field entries (a two-letter kind code
 * followed by its fields) into HTML form lines. It also tests the reverse paths: validating
 * entries, reading and writing definition files, parsing a generated form back into entries and
 * options, and finding a form around a caret. Options() sets the mail address and the table and
 * preformat switches that most cases vary. The round-trip test feeds FormLines into ParseForm for
 * every combination of layout switches, so any change to a writer must keep the parser in step.
 */
#include "core/form_entries.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {
using namespace FormEntries;

// The default arguments give the plain layout with no table and no preformat; the other
// FormOptions fields keep their defaults.
FormOptions Options(bool table = false, bool preformat = false) {
  FormOptions o;
  o.MailTo = "me@example.com";
  o.UseTable = table;
  o.Preformat = preformat;
  return o;
}

TEST(FormEntries, EachKindWritesItsLine) {
  const struct {
    const char* Entry;
    bool Table, Preformat;
    QStringList Lines;
  } cases[] = {
      {"CB|news|yes|Send me news|1",
       false,
       false,
       {"<INPUT TYPE=\"checkbox\" NAME=\"news\" VALUE=\"yes\" CHECKED> Send me news<BR>"}},
      {"RG|size|L|Large|0",
       false,
       false,
       {"<INPUT TYPE=\"radio\" NAME=\"size\" VALUE=\"L\"> Large<BR>"}},
      {"HD|subject|Order",
       false,
       false,
       {"<INPUT TYPE=\"HIDDEN\" NAME=\"subject\" VALUE=\"Order\">"}},
      {"DE|name|Your name:|20|0",
       false,
       false,
       {"Your name:  <INPUT TYPE=\"text\" NAME=\"name\" SIZE=20><BR>"}},
      {"DE|pw|Password:|8|1",
       false,
       false,
       {"Password:  <INPUT TYPE=\"password\" NAME=\"pw\" SIZE=8><BR>"}},
      {"TA|note|Comments:|40|5",
       false,
       false,
       {"Comments:<BR><TEXTAREA NAME=\"note\" ROWS=5 COLS=40></TEXTAREA><BR><P>"}},
      {"PT|0|0|0|0|0|Welcome", false, false, {"Welcome<BR>"}},
      {"PT|1|1|1|1|3|Welcome",
       false,
       false,
       {"<FONT SIZE=3><PRE><U><I><B>Welcome</B></I></U></PRE></FONT><BR>"}},
      {"LB|color|Colour:|1|0|0|blue|red|",
       false,
       false,
       {"Colour:   <SELECT NAME=\"color\" Size=0>", "<OPTION SELECTED>blue", "<OPTION>red",
        "</SELECT><BR>"}},
      {"LB|c|Pick:|0|1|3|a|",
       false,
       false,
       {"Pick:   <SELECT NAME=\"c\" Multiple Size=3>", "<OPTION SELECTED>a", "</SELECT><BR>"}},
      // Table format: one row per field; check boxes leave the caption cell empty.
      {"CB|news|yes|News|0",
       true,
       false,
       {"<TR><TD></TD><TD VALIGN=\"TOP\"><INPUT TYPE=\"checkbox\" NAME=\"news\" VALUE=\"yes\"> "
        "News<BR></TD></TR>"}},
      {"PT|0|0|0|0|0|Hi", true, false, {"<TR><TD COLSPAN=\"2\">Hi<BR></TD></TR>"}},
      {"HD|a|b", true, true, {"<PRE><INPUT TYPE=\"HIDDEN\" NAME=\"a\" VALUE=\"b\"></PRE>"}},
      {"TA|note|Notes:|40|5",
       true,
       false,
       {"<TR><TD VALIGN=\"TOP\">Notes:</TD><TD VALIGN=\"TOP\"><BR><TEXTAREA NAME=\"note\" ROWS=5 "
        "COLS=40></TEXTAREA><BR><P></TD></TR>"}},
      // Preformat without a table wraps the whole line; page text keeps its own option.
      {"CB|a|b|c|0",
       false,
       true,
       {"<PRE><INPUT TYPE=\"checkbox\" NAME=\"a\" VALUE=\"b\"> c<BR></PRE>"}},
      {"PT|0|0|0|0|0|Hi", false, true, {"Hi<BR>"}},
      {"LB|c|Pick:|0|0|2|a|b|",
       true,
       false,
       {"<TR>", "<TD VALIGN=\"TOP\">", "Pick:</TD><TD VALIGN=\"TOP\">   <SELECT NAME=\"c\" Size=2>",
        "<OPTION SELECTED>a", "<OPTION>b", "</SELECT><BR>", "</TD></TR>"}},
  };
  // Each entry is built alone, so the expected lines are exactly what that one entry adds inside a
  // form.
  for (const auto& c : cases)
    EXPECT_EQ(FieldLines(c.Entry, Options(c.Table, c.Preformat)), c.Lines) << c.Entry;
}

// PRE may not run from one cell into the next: each cell gets its own.
TEST(FormEntries, PreformatInATableStaysInsideEachCell) {
  // With table and preformat, the caption and the field each get their own PRE inside their cell.
  // For a list box the closing PRE is a separate line after </SELECT><BR>. Without a table, a
  // single PRE opens before the caption on the first line.
  EXPECT_EQ(FieldLines("DE|name|Name:|20|0", Options(true, true)),
            QStringList({"<TR><TD VALIGN=\"TOP\"><PRE>Name:</PRE></TD><TD VALIGN=\"TOP\"><PRE>  "
                         "<INPUT TYPE=\"text\" NAME=\"name\" SIZE=20><BR></PRE></TD></TR>"}));
  EXPECT_EQ(
      FieldLines("LB|c|Pick:|0|0|1|a|", Options(true, true)),
      QStringList({"<TR>", "<TD VALIGN=\"TOP\">",
                   "<PRE>Pick:</PRE></TD><TD VALIGN=\"TOP\"><PRE>   <SELECT NAME=\"c\" Size=1>",
                   "<OPTION SELECTED>a", "</SELECT><BR>", "</PRE>", "</TD></TR>"}));
  EXPECT_EQ(FieldLines("LB|c|Pick:|0|0|1|a|", Options(false, true)).first(),
            "<PRE>Pick:   <SELECT NAME=\"c\" Size=1>");
}

TEST(FormEntries, QuotesInAttributeValuesAreWrittenAsEntities) {
  // Quotes in the NAME and VALUE attributes become &quot;, while the visible caption after the
  // input keeps its quotes as typed.
  EXPECT_EQ(FieldLines("CB|a\"b|say \"hi\"|Cap \"x\"|0", Options()),
            QStringList({"<INPUT TYPE=\"checkbox\" NAME=\"a&quot;b\" VALUE=\"say &quot;hi&quot;\"> "
                         "Cap \"x\"<BR>"}));
  EXPECT_EQ(FieldLines("HD|n\"|v\"", Options()),
            QStringList({"<INPUT TYPE=\"HIDDEN\" NAME=\"n&quot;\" VALUE=\"v&quot;\">"}));
  // The same escaping covers the form-wide settings: the mail address in ACTION and the submit and
  // reset texts. An empty entry list still gives the form tags and buttons.
  FormOptions o = Options();
  o.MailTo = "a\"b@x";
  o.SubmitText = "Go \"now\"";
  o.ResetText = "\"";
  const QStringList form = FormLines({}, o);
  EXPECT_EQ(form[0], "<FORM METHOD=\"POST\" ACTION=\"mailto:a&quot;b@x\" >");
  EXPECT_TRUE(form.contains("<INPUT TYPE=\"submit\" VALUE=\"Go &quot;now&quot;\">"));
  EXPECT_TRUE(form.contains("<INPUT TYPE=\"reset\" VALUE=\"&quot;\">"));
}

TEST(FormEntries, WholeFormWithAndWithoutTable) {
  // In table layout the TABLE opens right after FORM, and the buttons sit in a last row whose
  // single cell spans both columns.
  FormOptions o = Options(true);
  EXPECT_EQ(FormLines({"DE|name|Name:|20|0"}, o),
            QStringList({"<FORM METHOD=\"POST\" ACTION=\"mailto:me@example.com\" >", "<TABLE >",
                         "<TR><TD VALIGN=\"TOP\">Name:</TD><TD VALIGN=\"TOP\">  <INPUT "
                         "TYPE=\"text\" NAME=\"name\" SIZE=20><BR></TD></TR>",
                         "<TR>", "<TD COLSPAN=\"2\">", "<P ALIGN=\"CENTER\">",
                         "<INPUT TYPE=\"submit\" VALUE=\"Submit Form\">",
                         "<INPUT TYPE=\"reset\" VALUE=\"Reset Form\">", "</P>", "</TD>", "</TR>",
                         "</TABLE>", "</FORM>"}));
  // Entries that cannot be built are left out; the rest keep their order.
  EXPECT_EQ(FormLines({"HD|a|1", "XX|junk", "DE|n|N|abc|0", "HD|b|2"}, Options()),
            QStringList({"<FORM METHOD=\"POST\" ACTION=\"mailto:me@example.com\" >",
                         "<INPUT TYPE=\"HIDDEN\" NAME=\"a\" VALUE=\"1\">",
                         "<INPUT TYPE=\"HIDDEN\" NAME=\"b\" VALUE=\"2\">", "<P ALIGN=\"CENTER\">",
                         "<INPUT TYPE=\"submit\" VALUE=\"Submit Form\">",
                         "<INPUT TYPE=\"reset\" VALUE=\"Reset Form\">", "</P>", "</FORM>"}));
}

// For a list box, SelectedFieldLines ignores UseTable and Preformat and matches the plain layout.
// For a check box it follows the options as given.
TEST(FormEntries, SelectedListBoxShowsWithoutTableAndPreformat) {
  const QStringList alone = SelectedFieldLines("LB|c|Pick:|0|0|1|a|", Options(true, true));
  EXPECT_EQ(alone, FieldLines("LB|c|Pick:|0|0|1|a|", Options()));
  EXPECT_EQ(SelectedFieldLines("CB|a|b|c|0", Options(true)),
            FieldLines("CB|a|b|c|0", Options(true)));
}

// With Labels on, the first two entries get the IDs field1 and field2 and a LABEL FOR pointing at
// them. The label goes before the input for data entry and after it for a check box, and the
// hidden field gets neither. PlainTextMail adds ENCTYPE text/plain to the form tag.
TEST(FormEntries, LabelsAndPlainTextMailAreOptIn) {
  FormOptions o = Options();
  o.Labels = true;
  o.PlainTextMail = true;
  const QStringList form = FormLines({"DE|name|Name:|20|0", "CB|n|y|News|0", "HD|h|v"}, o);
  EXPECT_EQ(form[0],
            "<FORM METHOD=\"POST\" ACTION=\"mailto:me@example.com\" "
            "ENCTYPE=\"text/plain\" >");
  EXPECT_EQ(form[1],
            "<LABEL FOR=\"field1\">Name:</LABEL>  <INPUT TYPE=\"text\" NAME=\"name\" "
            "SIZE=20 ID=\"field1\"><BR>");
  EXPECT_EQ(form[2],
            "<INPUT TYPE=\"checkbox\" NAME=\"n\" VALUE=\"y\" ID=\"field2\"> <LABEL "
            "FOR=\"field2\">News</LABEL><BR>");
  EXPECT_EQ(form[3], "<INPUT TYPE=\"HIDDEN\" NAME=\"h\" VALUE=\"v\">");
}

TEST(FormEntries, EntriesFromTheDialogsFields) {
  // The builders write the fields in dialog order, with booleans as 1 or 0. A list box ends every
  // item with |, so an empty list ends right after the | of its size field.
  EXPECT_EQ(CheckBoxEntry({"news", "yes", "Send me news", true}), "CB|news|yes|Send me news|1");
  EXPECT_EQ(RadioEntry({"size", "L", "Large", false}), "RG|size|L|Large|0");
  EXPECT_EQ(DataEntryEntry({"name", "Your name:", 20, false}), "DE|name|Your name:|20|0");
  EXPECT_EQ(ListBoxEntry({"color", "Colour:", true, false, 0, {"blue", "red"}}),
            "LB|color|Colour:|1|0|0|blue|red|");
  EXPECT_EQ(ListBoxEntry({"e", "E:", false, false, 0, {}}), "LB|e|E:|0|0|0|");
  EXPECT_EQ(TextAreaEntry({"note", "Comments:", 40, 5}), "TA|note|Comments:|40|5");
  EXPECT_EQ(PageTextEntry({true, false, false, false, 3, "Welcome"}), "PT|1|0|0|0|3|Welcome");
  EXPECT_EQ(HiddenEntry("subject", "Order"), "HD|subject|Order");
  // The item after the empty one is not returned, so the list holds only "a".
  EXPECT_EQ(ListItems("LB|c|C|0|0|0|a||b|"), QStringList({"a"}));
  // One name is returned per RG entry, in order, with duplicates kept and other kinds skipped.
  EXPECT_EQ(RadioGroupNames({"RG|size|L|Large|0", "CB|a|b|c|0", "RG|size|S|Small|1"}),
            QStringList({"size", "size"}));
}

TEST(FormEntries, ValidityAndStorableValues) {
  // The kind code is case-sensitive, each kind has a fixed field count, and numeric fields must
  // parse. "LB|a|b|0|0|" fails on its empty third number, while an extra field after TA's numbers
  // is accepted and empty HD fields are fine.
  for (const char* good : {"CB|a|b|c|0", "LB|a|b|0|0|0", "LB|a|b|0|0|0|x|", "PT|0|0|0|0|0|", "HD||",
                           "TA|a|b|1|1|extra"})
    EXPECT_TRUE(IsValid(good)) << good;
  for (const char* bad : {"", "CB", "CB|a|b|c", "XX|a|b|c|0", "cb|a|b|c|0", "DE|a|b|wide|0",
                          "LB|a|b|0|0|", "TA|a|b|1|x", "PT|0|0|0|0|big|t", "HD|a"})
    EXPECT_FALSE(IsValid(bad)) << bad;
  // The | separator, LF and CR are rejected, since each would split an entry or a line; quotes are
  // accepted.
  EXPECT_TRUE(StorableValue("plain \"text\""));
  for (const char* bad : {"a|b", "line\nbreak", "cr\r"}) EXPECT_FALSE(StorableValue(bad)) << bad;
}

TEST(FormEntries, DefinitionFilesRoundTripWithCrLf) {
  const QStringList entries = {"CB|news|yes|Send me news|1", "LB|c|C:|1|0|0|blue|red|",
                               "PT|0|0|0|0|0|Caf\u00e9"};
  // One entry per line, each ended by CRLF and written in UTF-8, so é becomes the two bytes C3 A9.
  const QByteArray bytes = WriteDefinition(entries);
  EXPECT_EQ(bytes,
            "CB|news|yes|Send me news|1\r\nLB|c|C:|1|0|0|blue|red|\r\n"
            "PT|0|0|0|0|0|Caf\xc3\xa9\r\n");
  Definition read = ReadDefinition(bytes);
  // A clean read marks the bytes as a definition and reports no bad lines.
  EXPECT_TRUE(read.IsDefinition);
  EXPECT_EQ(read.Entries, entries);
  EXPECT_TRUE(read.BadLines.isEmpty());
  // LF alone, and no final line break, read the same; a final break adds no entry.
  EXPECT_EQ(ReadDefinition("HD|a|b\nHD|c|d").Entries, QStringList({"HD|a|b", "HD|c|d"}));
  EXPECT_EQ(ReadDefinition("HD|a|b\n").Entries, QStringList({"HD|a|b"}));
  // A hand-edited file in the old single-byte encoding.
  EXPECT_EQ(ReadDefinition("PT|0|0|0|0|0|Caf\xe9\r\n").Entries,
            QStringList({"PT|0|0|0|0|0|Caf\u00e9"}));
}

TEST(FormEntries, BadEntriesAreNamedAndOtherFilesAreNoDefinition) {
  const Definition mixed = ReadDefinition("HD|a|b\r\nDE|n|N|twenty|0\r\n\r\nTA|t|T|4|2\r\n");
  EXPECT_TRUE(mixed.IsDefinition);
  EXPECT_EQ(mixed.Entries, QStringList({"HD|a|b", "TA|t|T|4|2"}));
  EXPECT_EQ(mixed.BadLines, QList<int>({2, 3}));
  // Empty input, a lone line break, an HTML page and control bytes after a valid entry all count
  // as no definition, not as a definition with bad lines.
  for (const QByteArray& other :
       {QByteArray(), QByteArray("\r\n"), QByteArray("<HTML><BODY>Hello</BODY></HTML>\n"),
        QByteArray("HD|a|b\0\x01\x02", 9)})
    EXPECT_FALSE(ReadDefinition(other).IsDefinition) << other.toStdString();
}

}  // namespace

namespace {

// Each of the 16 combinations of table, preformat, labels and plain-text mail is written and
// parsed back. The parser must recover the same entries and enough options that writing them again
// reproduces the form line for line. The entries include quotes in captions and names, an empty
// list box and page text holding raw HTML.
TEST(FormEntries, AGeneratedFormReadsBackInEveryLayout) {
  const QStringList entries = {"CB|news|yes|Send me news|1",
                               "RG|size|L|Large|0",
                               "DE|name|Your \"name\":|20|1",
                               "LB|color|Colour:|0|1|0|blue|red|",
                               "LB|empty||0|0|3|",
                               "TA|note|Comments:|40|5",
                               "PT|1|0|1|1|3|Welcome",
                               "PT|0|0|0|0|0|<I>as typed</I>",
                               "HD|sub\"ject|Order"};
  // Bits 0 to 3 of layout select the four switches; for example, layout 5 means table and labels.
  for (int layout = 0; layout < 16; ++layout) {
    FormOptions o;
    o.MailTo = "me@example.com";
    o.SubmitText = "Send \"it\"";
    o.ResetText = "";
    o.UseTable = layout & 1;
    o.Preformat = layout & 2;
    o.Labels = layout & 4;
    o.PlainTextMail = layout & 8;
    const std::optional<ParsedForm> read = ParseForm(FormLines(entries, o).join("\r\n"));
    ASSERT_TRUE(read.has_value()) << layout;
    QStringList expected = entries;
    // Page text written in italics reads back as the italics option.
    expected[7] = "PT|0|1|0|0|0|as typed";
    EXPECT_EQ(read->Entries, expected) << layout;
    // Comparing the regenerated form, not just the options, checks that what the parser fills in
    // is enough to write the same form.
    EXPECT_EQ(FormLines(read->Entries, read->Options), FormLines(entries, o)) << layout;
    EXPECT_EQ(read->Options.MailTo, o.MailTo);
    EXPECT_EQ(read->Options.SubmitText, o.SubmitText);
  }
}

// Only forms in the exact shape FormLines writes are accepted. A hand-added paragraph, a missing
// last line, a line taken from a form with other options, or a bare FORM pair each give no result.
TEST(FormEntries, FormsNotAsWrittenAreNotReadBack) {
  FormOptions o;
  o.UseTable = true;
  const QStringList form = FormLines({"DE|n|N:|20|0", "HD|a|b"}, o);
  ASSERT_TRUE(ParseForm(form.join("\n")));
  QStringList edited = form;
  // Index 3 falls between the first field's row and the hidden field's line.
  edited.insert(3, "<P>a paragraph added by hand</P>");
  QStringList truncated = form.mid(0, form.size() - 1);
  QStringList mixed = FormLines({"CB|a|b|c|0"}, o);
  // Index 2 is this form's first field line, so the other form's field line is placed before it.
  mixed.insert(2, FormLines({"CB|d|e|f|0"}, FormOptions{"", "", "", true, true})[2]);
  for (const QStringList& bad : {edited, truncated, mixed, QStringList{"<FORM>", "</FORM>"}})
    EXPECT_FALSE(ParseForm(bad.join("\n"))) << bad.join("\n").toStdString();
}

// The opening tag is found whatever its case. The span runs from the < of <form to just past the 7
// characters of </FORM>. Carets at either end count as inside, one character further out does not,
// and an unclosed form gives nothing.
TEST(FormEntries, TheFormAroundTheCaret) {
  const QString page = "<P>x</P>\n<form METHOD=\"POST\">\n<INPUT>\n</FORM>\n<P>y</P>";
  const int start = page.indexOf("<form");
  const int end = page.indexOf("</FORM>") + 7;
  for (int caret : {start, start + 3, start + 10, end - 1, end}) {
    const std::optional<TextSpan> span = FormSpanAt(page, caret);
    ASSERT_TRUE(span) << caret;
    EXPECT_EQ(span->Start, start);
    EXPECT_EQ(span->End, end);
  }
  for (int caret : {0, start - 1, end + 1, int(page.size())})
    EXPECT_FALSE(FormSpanAt(page, caret)) << caret;
  EXPECT_FALSE(FormSpanAt("<FORM> never closed", 3));
}

}  // namespace
