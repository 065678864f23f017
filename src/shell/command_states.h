#pragma once

#include <QObject>

class QMenu;
class TForm1;

// Decides in one place which commands can run, from the events that change it: a page
// opened or closed, its modified flag, a selection, the clipboard and the keyboard focus.
// Menu items, tool buttons and shortcuts share the actions set here, so opening a menu
// never changes what a button or a key does.
class CommandStates : public QObject {
  Q_OBJECT

 public:
  // Built once every command of the main window exists.
  explicit CommandStates(TForm1& form);

  void Update();

 private:
  void SetEnabled(std::initializer_list<const char*> names, bool enabled);

  TForm1& Form;
  QMenu* EditMenu;
  QMenu* PreviewPopup;
};
