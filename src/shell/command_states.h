#pragma once

#include <QObject>

class CommandTable;
class EditedPages;
class EditorSurface;
class HtmlViewer;
class QMenu;
struct AppSettings;

// Decides in one place which commands can run, from the events that change it: a page
// opened or closed, its modified flag, a selection, the clipboard and the keyboard focus.
// Menu items, tool buttons and shortcuts share the actions set here, so opening a menu
// never changes what a button or a key does.
class CommandStates : public QObject {
  Q_OBJECT

 public:
  // Built once every command of the main window exists. `page` is the page editor,
  // `spare` the internal clipboard's and `preview` the split preview.
  CommandStates(CommandTable& commands, const EditedPages& pages, const AppSettings& settings,
                EditorSurface& page, EditorSurface& spare, HtmlViewer& preview, QObject* parent);

  void Update();

 private:
  void SetEnabled(std::initializer_list<const char*> names, bool enabled);

  CommandTable& Commands;
  const EditedPages& Pages;
  const AppSettings& Settings;
  EditorSurface& Page;
  EditorSurface& Spare;
  HtmlViewer& Preview;
  QMenu* EditMenu;
  QMenu* PreviewPopup;
};
