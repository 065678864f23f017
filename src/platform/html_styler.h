#pragma once

#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerhtml.h>

// Colours HTML in the page editor with the style numbers of QsciLexerHTML, so that every
// colour setting made for those styles applies unchanged. The library's own HTML lexer
// aborts on some ordinary text (an entity start right before "<!"), so the styling is done
// here: a single pass over the bytes, resumed at any line from the state the line before
// left (kept as the line's state in the editor), and the fold levels of elements and
// comments set on the way. Any bytes are styled; nothing here can stop or loop.
class HtmlStyler : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit HtmlStyler(QObject* parent = nullptr);

  const char* language() const override { return "HTML"; }
  void styleText(int start, int end) override;

  // The look of each style is the library's HTML look.
  QString description(int style) const override { return Palette.description(style); }
  QColor defaultColor(int style) const override { return Palette.defaultColor(style); }
  QColor defaultPaper(int style) const override { return Palette.defaultPaper(style); }
  QFont defaultFont(int style) const override { return Palette.defaultFont(style); }
  bool defaultEolFill(int style) const override { return Palette.defaultEolFill(style); }
  const char* wordCharacters() const override { return Palette.wordCharacters(); }
  const char* autoCompletionFillups() const override { return Palette.autoCompletionFillups(); }

 private:
  // Only asked for its styles' look and its word list; never given to an editor.
  QsciLexerHTML Palette;
};
