#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class CommandTable;
class EditedPages;
class EditorSurface;
class PagePreview;
class Prompts;
class QMenu;
class QWidget;
class TEffectsForm;
class TFormWizeForm;
class TagInsertion;
struct AppSettings;

// What the generators work with: the user, the settings (the simple-table note is
// remembered there), the tips file of the helper notes, the open pages, the page editor
// and its preview, and the two generator windows that live for the whole run. Their
// windows open over `Window`.
struct GeneratorSource {
  Prompts* Ask = nullptr;
  AppSettings* Settings = nullptr;
  QString TipsPath;
  EditedPages* Pages = nullptr;
  EditorSurface* Editor = nullptr;
  PagePreview* Preview = nullptr;
  TEffectsForm* Effects = nullptr;
  TFormWizeForm* FormWize = nullptr;
  QWidget* Window = nullptr;
};

// The commands that open the generator windows from the Insert, Edit, File and Options
// menus and the page editor's pop-up menu; the palette's launcher buttons run them too.
class GeneratorLaunchers : public QObject {
  Q_OBJECT

 public:
  GeneratorLaunchers(const GeneratorSource& source, TagInsertion& tags);

  // Adds the commands to the menus of `commands` and to the page editor's pop-up menu
  // `editorPopup`, when there is one.
  void Build(CommandTable& commands, QMenu* editorPopup);
  void Rainbowize1Click();
  void Calendar1Click();
  void DataEntryFormClick();
  // "&Frame Creator...": asks before the page is replaced, then StartFrameWizeGuy.
  void FrameDodiVuvClick();
  // The frame creator on the current page; its frame set replaces the page's text as one
  // edit.
  void StartFrameWizeGuy();
  void InsertTableClick();
  void TableCellAttributes1Click();

  // The calendar's first month; today unless a test sets it.
  std::function<QDate()> Today = &QDate::currentDate;

 private:
  GeneratorSource Source;
  TagInsertion& Tags;
  QString LastFrameSettingsFile;  // kept for the whole run
};
