#pragma once

#include <QObject>
#include <QString>

#include "core/body_settings.h"

struct AppSettings;
class CommandTable;
class EditedPages;
class EditorSurface;
class PagePreview;
class Prompts;
class QLabel;
class TParmForm;
class TagInsertion;

// The tag context of the caret in the page editor: the TAG and BODY lights, the title and
// last-modified commands, saving and restoring the editor's position, and the double-click
// on an attribute or a BODY tag that opens the chooser editing it.
class SourceContext : public QObject {
  Q_OBJECT

 public:
  enum class LightColor { Neutral, Green, Red, Yellow };

  struct CursorLocation {
    int FirstLine = 1;
    int FirstCol = 0;
    int StartLine = 1;
    int StartCol = 0;
    int EndLine = 1;
    int EndCol = 0;
  };

  // Watches the page editor `page` and the internal clipboard `spare`; the lights go into
  // `lightsPanel`, the dialogs belong to `window`.
  SourceContext(Prompts& ask, EditorSurface& page, EditorSurface& spare,
                const AppSettings& settings, EditedPages& pages, PagePreview& preview,
                TagInsertion& tags, CommandTable& commands, QWidget& lightsPanel, QWidget& window);
  ~SourceContext() override;

  // The commands of this service in the Edit, HTML Codes, Insert and Page menus.
  void BuildCommands();

  void GetCursorLocation(CursorLocation& location) const;
  void SetCursorLocation(const CursorLocation& location);

  bool InATag() const;
  // The click check ("Check Cursor Position"): sets both lights.
  void WebPageClick();
  LightColor InATagLight() const { return TagLight; }
  LightColor InABodyLight() const { return BodyLight; }

  // Finds `opening` forward from the selection, then `closing` after it, and selects
  // both with what lies between.
  bool HighlightTag(const QString& opening, const QString& closing);
  void GoToTop();
  // Selects characters `start` to `end` of `text`, the editor's whole text.
  void SelectSpan(const QString& text, qsizetype start, qsizetype end);
  void SelectSpan(EditorSurface& editor, const QString& text, qsizetype start, qsizetype end);
  // Leaves the selection on the title element, or where a new one belongs.
  void GetTitleText(QString& title);
  void Title1Click();
  void SetLastModifiedDate();

  // The double-click on a word of the page editor or the internal clipboard.
  void WebPageDblClick(EditorSurface& editor);
  // Copies a file beside the current page, never over a file already there.
  void CopyToPageDirectory(const QString& fileName);
  // The directory of the page in the editor, ending without "/".
  QString PageDirectory() const;

  // "&Body Statement...": reads the page's BODY tag and opens the body dialog on it.
  void BodyStatementClick();
  // The parameter dialog, shown modally on one of its pages for the page editor or the
  // internal clipboard.
  TParmForm& ParmForm() const { return *Parms; }
  void ShowParmForm(const QString& page);
  void ShowParmForm(const QString& page, EditorSurface& editor);
  // Writes `text` over the selection of `editor`; into the page through InsertText.
  void WriteOver(EditorSurface& editor, const QString& text);
  void MetaTag1Click();
  // "SafeSurf Rating": the rating dialog on the page's label, or where a new one belongs.
  void SafeSurfRatingClick();
  // What the page's BODY tag last said, and what the colour double-click chose.
  PageBodySettings BodySettings;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLights(QWidget& lightsPanel);
  void SetLight(QLabel* light, LightColor color);
  // The colour chooser on the colour attribute the selection starts in; false when it
  // starts in none.
  bool ChooseColor(EditorSurface& editor);
  void ChooseFile(EditorSurface& editor, const QString& attribute);
  void WebPageFindBrace(int position);

  Prompts& Ask;
  EditorSurface& Page;
  const AppSettings& Settings;
  EditedPages& Pages;
  PagePreview& Preview;
  TagInsertion& Tags;
  CommandTable& Commands;
  QWidget& Window;
  QLabel* TagLightWidget = nullptr;
  QLabel* BodyLightWidget = nullptr;
  LightColor TagLight = LightColor::Neutral;
  LightColor BodyLight = LightColor::Neutral;
  TParmForm* Parms = nullptr;
};
