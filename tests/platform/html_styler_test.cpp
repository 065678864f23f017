/*
 * Drives an EditorSurface through Scintilla messages and checks the style numbers of QsciLexerHTML
 * that it gives each byte. SetBytes loads the raw bytes, StyleAll colourises the whole text, and
 * StyleAt reads the style of one byte. The tests check that styling always reaches the end of
 * truncated or random input, that each part of a sample page gets its expected style, that
 * restyling after an insert equals styling the changed page from scratch, and that fold levels
 * follow nesting.
 */
#include <gtest/gtest.h>

#include <Qsci/qscilexerhtml.h>

#include <QByteArray>
#include <random>

#include "platform/editor_surface.h"

namespace {

using H = QsciLexerHTML;
using Sci = QsciScintillaBase;

void SetBytes(EditorSurface& editor, const QByteArray& bytes) {
  editor.SendScintilla(Sci::SCI_CLEARALL);
  // The length is passed explicitly, so bytes such as NUL or CR within the text are added
  // unchanged.
  editor.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()),
                       bytes.constData());
}

// Colourising from 0 to -1 styles the whole document.
void StyleAll(EditorSurface& editor) { editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L); }

int StyleAt(const EditorSurface& editor, long position) {
  return int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

// Styles and fold levels of the whole text, to compare two stylings.
QByteArray Styling(const EditorSurface& editor) {
  QByteArray all;
  const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
  // Each byte gives one style byte, followed by every line's fold level in hexadecimal after a
  // "|", so any styling difference changes the array.
  for (long i = 0; i < length; ++i) all += char(StyleAt(editor, i));
  const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
  for (long line = 0; line < lines; ++line)
    all += "|" +
           QByteArray::number(
               editor.SendScintilla(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)), 16);
  return all;
}

// Texts the library's own HTML lexer aborts on (an entity start right before "<!"), and
// every construct cut off at the end of the text.
TEST(HtmlStylerTest, StylesAnyBytesToTheEnd) {
  QByteArray page;
  // Repeating the two lines makes the page grow past 5 * 1024 * 1024 = 5,242,880 bytes.
  while (page.size() < 5 * 1024 * 1024)
    page +=
        "<p class=\"x\">Caf&eacute; &copy<!-- note --> &<b>bold</b> <img src=a.png/>\n"
        "<script>if (a<b && c) x = '</p>';</script><style>p { color: red }</style>\n";
  const QByteArray bytes[] = {
      "&<!D",        "&copy<!-- x -->", "&<![CDATA[",  "<!",         "&",        "<",     "</",
      "<!--",        "<!-- x",          "<a href=\"x", "<a href='x", "<a href=", "<?xml", "<?php x",
      "<![CDATA[ x", "<!DOCTYPE \"x",   "<script>x",   "&amp",       "<p\n",     page};
  for (const QByteArray& text : bytes) {
    EditorSurface editor;
    SetBytes(editor, text);
    StyleAll(editor);
    // An end-styled position equal to the text length means styling reached the last byte.
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETENDSTYLED), text.size()) << text.left(40).data();
  }

  // Random bytes made of the characters that start and end things.
  std::mt19937 random(7);
  const char alphabet[] = "<>&!-?/\"'= \n\r;#[]CDATAscriptxml\x01\xC3\xA9";
  QByteArray noise;
  // "sizeof alphabet - 1" leaves out the array's terminating NUL.
  for (int i = 0; i < 200000; ++i) noise += alphabet[random() % (sizeof alphabet - 1)];
  EditorSurface editor;
  SetBytes(editor, noise);
  StyleAll(editor);
  EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETENDSTYLED), noise.size());
  // Typed at the end of a page, the crashing text is styled too.
  editor.SendScintilla(Sci::SCI_GOTOPOS, editor.SendScintilla(Sci::SCI_GETLENGTH));
  editor.SendScintilla(Sci::SCI_ADDTEXT, 15UL, "&copy<!-- x -->");
  // Styling resumes from the end-styled position, so only the 15 added bytes are styled and the
  // end must move to noise.size() + 15.
  editor.SendScintilla(Sci::SCI_COLOURISE, editor.SendScintilla(Sci::SCI_GETENDSTYLED), -1L);
  EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETENDSTYLED), noise.size() + 15);
}

TEST(HtmlStylerTest, GivesEachPartOfAPageItsStyle) {
  const QByteArray page =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\"><foo x=1>\n"
      "<p class='c' width=12 align=left data-x=1>Tea&amp;x &nbsp &#65;</p><br/>\n"
      "<!-- a\n  comment --><![CDATA[ raw ]]>\n"
      "<?xml version=\"1.0\"?>\n"
      "<script type=\"text/javascript\">var s = \"<b>\";</script>\n"
      "<style>p { color: red }<!-- old --></style> a < b\n";
  const struct {
    const char* Part;
    int Style;
  } cases[] = {
      {"<!", H::SGMLDefault},
      {"DOCTYPE", H::SGMLCommand},
      {"html>", H::SGMLParameter},  // ">" checked on its own below
      {"<html", H::Tag},
      {"lang", H::Attribute},
      {"\"en\"", H::HTMLDoubleQuotedString},
      {"<foo x=1>", H::UnknownTag},
      {"'c'", H::HTMLSingleQuotedString},
      {"width", H::Attribute},
      {"12", H::HTMLNumber},
      {"left", H::HTMLValue},
      {"data-x", H::UnknownAttribute},
      {"Tea", H::Default},
      {"&amp;", H::Entity},
      {"&nbsp ", H::UnknownTag},  // no ";": shown as a fault
      {"&#65;", H::Entity},
      {"</p>", H::Tag},
      {"/>", H::XMLTagEnd},
      {"<!-- a\n  comment -->", H::HTMLComment},
      {"<![CDATA[ raw ]]>", H::CDATA},
      {"<?", H::XMLStart},
      {"?>", H::XMLEnd},
      {"var s = \"<b>\";", H::JavaScriptDefault},
      {"</script>", H::Tag},
      {"p { color: red }", H::Default},
      {"<!-- old -->", H::HTMLComment},
      {"</style>", H::Tag},
      {"< b\n", H::UnknownTag},
  };
  EditorSurface editor;
  SetBytes(editor, page);
  StyleAll(editor);
  for (const auto& c : cases) {
    const qsizetype at = page.indexOf(c.Part);
    ASSERT_GE(at, 0) << c.Part;
    // For "html>", the ">" is left out here because it has its own style, which is checked after
    // the loop at index + 4.
    const qsizetype end = at + qsizetype(qstrlen(c.Part)) - (QByteArray(c.Part) == "html>");
    for (qsizetype i = at; i < end; ++i)
      EXPECT_EQ(StyleAt(editor, i), c.Style) << c.Part << " at " << i - at;
  }
  EXPECT_EQ(StyleAt(editor, page.indexOf("html>") + 4), H::SGMLDefault);
  // The newline before "<html" must go back to the default style.
  EXPECT_EQ(StyleAt(editor, page.indexOf("\n<html")), H::Default);
}

// Styling resumes at the edited line from the state the line before left: the result is
// what styling the changed page from its start gives, fold levels included.
TEST(HtmlStylerTest, RestylingAfterAnEditMatchesStylingFromTheStart) {
  QByteArray page;
  // The page is 40 blocks of four lines each, one div holding a p.
  for (int i = 0; i < 40; ++i)
    page += "<div id=\"d" + QByteArray::number(i) + "\">\n<p>text &amp; more\n</p>\n</div>\n";
  const struct {
    long At;
    const char* Text;
  } edits[] = {
      {20, "<!-- opened"}, {20, "<a title=\"x"}, {40, "<script>"},    {40, "<ul>\n<li>"},
      {7, "<![CDATA["},    {100, "</div>"},      {0, "<!DOCTYPE \""},
  };
  for (const auto& edit : edits) {
    EditorSurface edited;
    SetBytes(edited, page);
    StyleAll(edited);
    edited.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(edit.At), edit.Text);
    // After the insert, styling restarts only from the end-styled position, which is the point the
    // insert invalidated.
    edited.SendScintilla(Sci::SCI_COLOURISE, edited.SendScintilla(Sci::SCI_GETENDSTYLED), -1L);

    QByteArray changed = page;
    changed.insert(edit.At, edit.Text);
    EditorSurface fresh;
    SetBytes(fresh, changed);
    StyleAll(fresh);
    // The comparison covers both the style bytes and the fold levels of each line.
    EXPECT_EQ(Styling(edited), Styling(fresh)) << edit.Text;
  }
}

TEST(HtmlStylerTest, FoldsNonVoidElementsCommentsAndDeclarations) {
  EditorSurface editor;
  SetBytes(
      editor,
      "<!DOCTYPE html\n  \"x\">\n<ul>\n<li>a<br>\n<img src=x>\n</li>\n\n<!--\nx\n-->\n</ul>\n");
  StyleAll(editor);
  const int header = Sci::SC_FOLDLEVELHEADERFLAG;
  const int white = Sci::SC_FOLDLEVELWHITEFLAG;
  const int base = Sci::SC_FOLDLEVELBASE;
  // The levels line by line: the DOCTYPE opens at base and its next line is base + 1; <ul> opens
  // at base; <li> opens at base + 1 while <br> and <img> open nothing; the blank line is marked
  // white; the comment opens at base + 1; and the empty line after the last newline falls back to
  // base.
  const std::vector<long> expected = {
      base | header, base + 1, base | header,      (base + 1) | header,
      base + 2,      base + 2, (base + 1) | white, (base + 1) | header,
      base + 2,      base + 2, base + 1,           base};
  std::vector<long> levels;
  for (long line = 0; line < long(expected.size()); ++line)
    levels.push_back(editor.SendScintilla(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)));
  EXPECT_EQ(levels, expected);
}

}  // namespace
