/*
 * Gives the four custom palette tabs their rows of tool buttons and runs the dialog that edits
 * them. Build parents a fixed set of hidden buttons to each tab page and registers the customize
 * command. LoadButtons and CustomizeButtons1Click then read each tab's button file and hand the
 * parsed entries to ReassignButtons, which sets each button's look and stores its data and insert
 * style in the matching Slot. A click then reaches ButtonClick, which turns that Slot into a
 * TagInsertion call.
 */
#include "tags/custom_buttons.h"

#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <stdexcept>

#include "core/page_text.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/prompts.h"
#include "platform/watch.h"
#include "tags/custom_button_form.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

// Hints are returned unchanged unless they might be read as rich text or contain "&". For example,
// "a&amp;b" becomes "<qt>a&amp;amp;b</qt>", which shows the literal "a&amp;b".
QString PlainHint(const QString& hint) {
  // A tool tip that looks like markup is shown as markup: escape it inside rich text.
  if (!Qt::mightBeRichText(hint) && !hint.contains(QLatin1Char('&'))) return hint;
  return QStringLiteral("<qt>") + hint.toHtmlEscaped() + QStringLiteral("</qt>");
}

CustomButtons::CustomButtons(TagInsertion& tags, CommandTable& commands, Prompts& ask,
                             const QString& programDir, QTabWidget& palette, QWidget& window)
    : QObject(&window),
      Tags(tags),
      Commands(commands),
      Ask(ask),
      ProgramDir(programDir),
      Palette(palette),
      Window(window) {}

void CustomButtons::Build(const std::array<QWidget*, Tabs>& tabs) {
  // This must be stored before CreateButtons, which parents every new button to TabPages[tab].
  TabPages = tabs;
  for (int tab = 0; tab < Tabs; ++tab) CreateButtons(tab);
  // Dereferences the ScreenOptions1 action, so that command must already be in the table when
  // Build runs.
  AddTagCommand(Commands, *this, Commands.Command(QStringLiteral("ScreenOptions1"))->menu(),
                QStringLiteral("CustomizeButtons1"), QStringLiteral("Customize Buttons..."),
                [this] { CustomizeButtons1Click(); });
}

void CustomButtons::LoadButtons() {
  for (int tab = 0; tab < Tabs; ++tab) {
    std::vector<TagEntries::ButtonEntry> entries;
    // A missing file leaves bytes empty, so the tab is parsed from empty text. A file that exists
    // but cannot be read throws its error text out of the lambda.
    Watch(Ask, QStringLiteral("LoadButtons"), [&] {
      QString error;
      QByteArray bytes;
      const QString path = ProgramDir + FileName(tab);
      if (QFileInfo::exists(path) && !ReadWholeFile(path, &bytes, &error))
        throw std::runtime_error(error.toStdString());
      entries = TagEntries::ParseButtonFile(DecodePage(bytes).Text);
    });
    // Runs after the lambda, so it uses whatever entries the parse stored.
    ReassignButtons(tab, entries);
  }
}

// Three outcomes are possible: an empty list for a missing file, nullopt when reading fails, and
// otherwise the parsed entries.
std::optional<std::vector<TagEntries::ButtonEntry>> CustomButtons::ReadButtonFile(int tab) const {
  const QString path = ProgramDir + FileName(tab);
  if (!QFileInfo::exists(path)) return std::vector<TagEntries::ButtonEntry>();
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, nullptr)) return std::nullopt;
  return TagEntries::ParseButtonFile(DecodePage(bytes).Text);
}

void CustomButtons::CreateButtons(int tab) {
  Watch(Ask, QStringLiteral("CreateButtons"), [&] {
    for (int n = 0; n < TagEntries::ButtonSlots; ++n) {
      auto* button = new QToolButton(TabPages[size_t(tab)]);
      // Names the buttons from one, e.g. tab 0 slot 0 is "Custom1Button1".
      button->setObjectName(QStringLiteral("Custom%1Button%2").arg(tab + 1).arg(n + 1));
      button->setFocusPolicy(Qt::NoFocus);
      // Buttons start hidden; ReassignButtons shows only those whose entry has a caption.
      button->hide();
      // The tab and slot are captured by value, so each button always reports its own position.
      connect(button, &QToolButton::clicked, this, [this, tab, n] { ButtonClick(tab, n); });
      Slots[size_t(tab)][size_t(n)].Button = button;
    }
  });
}

void CustomButtons::ReassignButtons(int tab, const std::vector<TagEntries::ButtonEntry>& entries) {
  Watch(Ask, QStringLiteral("ReassignButtons"), [&] {
    for (int n = 0; n < TagEntries::ButtonSlots; ++n) {
      Slot& slot = Slots[size_t(tab)][size_t(n)];
      QToolButton* button = slot.Button;
      if (!button) continue;
      // Each slot is a 30 by 26 cell, so slot 3 starts at x 90. This layout is reapplied even to
      // slots that get no entry.
      button->setGeometry(30 * n, 0, 30, 26);
      if (size_t(n) >= entries.size()) continue;  // a button beyond the list keeps what it had
      const TagEntries::ButtonEntry& entry = entries[size_t(n)];
      // Throws partway through the row; the slots before this one keep their new settings.
      if (!entry.Valid) throw std::runtime_error("A button's style is not a number.");
      // An entry captioned "***" becomes a drop-down arrow that borrows the data of the entry
      // after it. Because of this, the last entry in a list cannot be an arrow.
      const bool arrow = entry.Caption == QLatin1String("***");
      QString data = entry.Data;
      if (arrow) {
        if (size_t(n) + 1 >= entries.size())
          throw std::runtime_error("An arrow button has no button after it.");
        data = entries[size_t(n) + 1].Data;
      }
      // Shown as written: "&" is no mnemonic here.
      button->setText(arrow ? QString()
                            : QString(entry.Caption).replace('&', QStringLiteral("&&")));
      button->setArrowType(arrow ? Qt::DownArrow : Qt::NoArrow);
      button->setToolTip(PlainHint(data));
      button->setAccessibleName(data);
      button->setStatusTip(data);
      // An empty caption hides the button, though its data is still stored.
      button->setVisible(!entry.Caption.isEmpty());
      slot.Data = data;
      if (arrow) {
        // The arrow narrows to 19 pixels starting 12 pixels into its cell, e.g. slot 2 covers x 72
        // to 91.
        button->setGeometry(30 * n + 12, 0, 19, 26);
        slot.DropDown = entry.DropDown;
      } else if (entry.Style >= 0 && entry.Style <= 2) {
        slot.DropDown = -1;
        slot.Style = entry.Style;
      }
    }
  });
}

void CustomButtons::ButtonClick(int tab, int n) {
  const Slot& slot = Slots[size_t(tab)][size_t(n)];
  // Arrow slots take precedence over Style. DropDown 1 passes "BR" and any other non-negative
  // value passes "P".
  if (slot.DropDown >= 0) {
    Tags.LCRArrowClick(slot.Data, *slot.Button,
                       slot.DropDown == 1 ? QStringLiteral("BR") : QStringLiteral("P"));
    return;
  }
  switch (slot.Style) {
    case TagEntries::AsIs:
      Tags.InsertText(slot.Data);
      break;
    case TagEntries::StandardDouble:
      // The data is wrapped in angle brackets, e.g. "B" is passed as "<B>".
      Tags.InsertSelected(QLatin1Char('<') + slot.Data + QLatin1Char('>'));
      break;
    case TagEntries::UnevenDouble:
      Tags.CreateUnevenTags(slot.Data);
      break;
    // This covers -1, a slot never bound to a style, for which the click does nothing.
    default:
      break;
  }
}

void CustomButtons::CustomizeButtons1Click() {
  std::array<QString, Tabs> captions;
  for (int tab = 0; tab < Tabs; ++tab)
    captions[size_t(tab)] = Palette.tabText(Palette.indexOf(TabPages[size_t(tab)]));
  TCustomButtonForm form(ProgramDir, captions, Ask, &Window);
  if (Ask.RunModal(form) != QDialog::Accepted) return;
  for (int tab = 0; tab < Tabs; ++tab) {
    const auto entries = ReadButtonFile(tab);
    // A tab whose file cannot be read keeps its old buttons and its old caption.
    if (!entries) continue;
    Palette.setTabText(Palette.indexOf(TabPages[size_t(tab)]), form.TabCaption(tab));
    ReassignButtons(tab, *entries);
  }
}
