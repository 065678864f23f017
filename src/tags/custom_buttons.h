#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/tag_entries.h"

class CommandTable;
class Prompts;
class QTabWidget;
class QToolButton;
class QWidget;
class TagInsertion;

// Plain-text hint of a palette button: shown as written, "<" and "&lt;" alike.
QString PlainHint(const QString& hint);

// The four custom palette tabs: up to 19 buttons each, defined in "page1.btn" to
// "page4.btn", and the command that edits them.
class CustomButtons : public QObject {
  Q_OBJECT

 public:
  static constexpr int Tabs = 4;
  static QString FileName(int tab) { return QStringLiteral("page%1.btn").arg(tab + 1); }

  // The button files are read from `programDir` (ending in "/"); the tabs are pages of
  // `palette`; the service and its dialog belong to `window`.
  CustomButtons(TagInsertion& tags, CommandTable& commands, Prompts& ask, const QString& programDir,
                QTabWidget& palette, QWidget& window);

  void Build(const std::array<QWidget*, Tabs>& tabs);
  // Start-up: every tab from its file.
  void LoadButtons();
  // The entries of a tab's file: empty when it is missing, nothing when it cannot be read.
  std::optional<std::vector<TagEntries::ButtonEntry>> ReadButtonFile(int tab) const;
  void CreateButtons(int tab);
  void ReassignButtons(int tab, const std::vector<TagEntries::ButtonEntry>& entries);
  void CustomizeButtons1Click();

  QToolButton* Button(int tab, int slot) const { return Slots[size_t(tab)][size_t(slot)].Button; }
  QWidget* Tab(int tab) const { return TabPages[size_t(tab)]; }

 private:
  struct Slot {
    QToolButton* Button = nullptr;
    QString Data;
    int Style = -1;     // -1: not bound yet
    int DropDown = -1;  // >= 0: an arrow button
  };
  void ButtonClick(int tab, int slot);

  TagInsertion& Tags;
  CommandTable& Commands;
  Prompts& Ask;
  const QString ProgramDir;
  QTabWidget& Palette;
  QWidget& Window;
  std::array<QWidget*, Tabs> TabPages{};
  std::array<std::array<Slot, TagEntries::ButtonSlots>, Tabs> Slots;
};
