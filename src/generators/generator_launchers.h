#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class TForm1;
class TagInsertion;

// The commands that open the generator windows from the Insert, Edit, File and Options
// menus and the page editor's pop-up menu; the palette's launcher buttons run them too.
class GeneratorLaunchers : public QObject {
  Q_OBJECT

 public:
  GeneratorLaunchers(TForm1& form, TagInsertion& tags);

  void Build();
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
  TForm1& Form;
  TagInsertion& Tags;
  QString LastFrameSettingsFile;  // kept for the whole run
};
