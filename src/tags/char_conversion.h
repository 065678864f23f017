#pragma once

#include <QObject>

struct AppSettings;
class CommandTable;
class EditedPages;
class EditorSurface;
class PagePreview;
class Prompts;
class QKeyEvent;
class QMenu;

// Keys typed into the editors of the main window that become HTML (Enter with "UseBR",
// Ctrl+Enter, accented letters with "ExpandCharstoHTML"), and the two clean-up commands
// of the Edit menu.
class CharConversion : public QObject {
  Q_OBJECT

 public:
  // Watches the page editor `page` and the internal clipboard `spare`.
  CharConversion(Prompts& ask, EditorSurface& page, EditorSurface& spare,
                 const AppSettings& settings, EditedPages& pages, PagePreview& preview,
                 QObject* parent);

  void BuildEditMenu(CommandTable& commands, QMenu* edit);

  void StripHTMLCodesClick();
  void RemoveInvalidColorsTagsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // WebPageKeyPress: true when the key was taken.
  bool WebPageKeyPress(EditorSurface& editor, QKeyEvent& key);
  bool CaretInScriptOrStyle(const EditorSurface& editor) const;
  Prompts& Ask;
  EditorSurface& Page;
  const AppSettings& Settings;
  EditedPages& Pages;
  PagePreview& Preview;
};
