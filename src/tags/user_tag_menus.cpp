/*
 * Puts three submenus at the top of HTML Codes, fills each from its menu file in the program
 * folder, and turns a click on an entry into a tag insertion. Build must run before LoadMenus or
 * LoadMenu, since it creates the menus they fill. After the dialog is accepted, every submenu is
 * emptied and read again.
 */
#include "tags/user_tag_menus.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <stdexcept>

#include "core/page_text.h"
#include "core/tag_entries.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/prompts.h"
#include "platform/watch.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"
#include "tags/user_code_form.h"

// Index i names both the file of submenu i and the matching tab of the Definable Tags dialog.
const std::array<const char*, 3> UserTagMenus::FileNames = {"blkhlght.mnu", "textattr.mnu",
                                                            "usercode.mnu"};

UserTagMenus::UserTagMenus(TagInsertion& tags, CommandTable& commands, Prompts& ask,
                           const QString& programDir, QWidget& window)
    : QObject(&window),
      Tags(tags),
      Commands(commands),
      Ask(ask),
      ProgramDir(programDir),
      Window(window) {}

void UserTagMenus::Build() {
  QMenu* codes = Commands.Command(QStringLiteral("HTMLCodes"))->menu();
  const struct {
    const char* Name;
    const char* Caption;
  } submenus[] = {{"BlockTags1", "&Block Tags"},
                  {"TextAttributes1", "&Text Attributes"},
                  {"AdditionalTags1", "&Additional Tags"}};
  // Each submenu goes before the menu's original first entry, so the three keep their order at the
  // top; with an empty menu, first is null and they are appended.
  QAction* first = codes->actions().value(0);
  for (size_t i = 0; i < Menus.size(); ++i) {
    auto* menu = new QMenu(QString::fromLatin1(submenus[i].Caption), codes);
    menu->setObjectName(QString::fromLatin1(submenus[i].Name));
    menu->menuAction()->setObjectName(menu->objectName());
    codes->insertMenu(first, menu);
    // Registered so that each submenu can be found by its name like the other commands.
    Commands.Register(menu->menuAction());
    Menus[i] = menu;
  }
  codes->insertSeparator(first);
  codes->addSeparator();
  AddTagCommand(Commands, *this, codes, QStringLiteral("ModifyMenuTags1"),
                QStringLiteral("&Modify Menu Tags..."), [this] { ModifyMenuTags1Click(); });
}

void UserTagMenus::LoadMenus() {
  for (int i = 0; i < 3; ++i) LoadMenu(QString::fromLatin1(FileNames[size_t(i)]), i);
}

void UserTagMenus::ClearMenu(int index) {
  QMenu* menu = Menus[size_t(index)];
  // Deletes every action, separators included; a deleted action leaves its menu.
  for (QAction* entry : menu->actions()) delete entry;
}

void UserTagMenus::LoadMenu(const QString& fileName, int index) {
  const QString path = ProgramDir + fileName;
  // A missing file leaves the submenu as it is.
  if (!QFileInfo::exists(path)) return;
  Watch(Ask, QStringLiteral("LoadMenu"), [&] {
    QByteArray bytes;
    QString error;
    // A read failure throws before any entry is added, and Watch receives the exception.
    if (!ReadWholeFile(path, &bytes, &error)) throw std::runtime_error(error.toStdString());
    QMenu* menu = Menus[size_t(index)];
    for (const QString& line : TagEntries::MenuEntries(DecodePage(bytes).Text)) {
      if (line == QLatin1String("-")) {
        menu->addSeparator();
        continue;
      }
      // Shown as written: "&" is no mnemonic here.
      QAction* entry =
          menu->addAction(QString(line).replace(QLatin1Char('&'), QStringLiteral("&&")));
      // The raw line, not the caption with doubled "&", is what a click passes on.
      entry->setData(line);
      connect(entry, &QAction::triggered, this, [this, line] { TagMenuClick(line); });
    }
  });
}

void UserTagMenus::TagMenuClick(const QString& caption) {
  const TagEntries::MenuChoice choice = TagEntries::ChooseMenuEntry(caption);
  if (choice.Uneven)
    Tags.CreateUnevenTags(choice.Text);
  else
    Tags.InsertSelected(choice.Text);
}

void UserTagMenus::ModifyMenuTags1Click() {
  TUserCodeForm form(ProgramDir, Ask, &Window);
  // Only an accepted dialog reloads; on Close the menus stay as they were.
  if (Ask.RunModal(form) != QDialog::Accepted) return;
  for (int i = 0; i < 3; ++i) {
    ClearMenu(i);
    LoadMenu(QString::fromLatin1(FileNames[size_t(i)]), i);
  }
}
