/*
 * Builds the main window's edit, search and pop-up commands and carries them out. Add creates each
 * action under the window and registers it in the command table; when the action has a shortcut,
 * Add also adds it to the window. ReleaseEditorKeys must then run once so that both editors give
 * up those keys. Most handlers pick their editor through Focused, but the bookmarks and Find Next
 * use the page editor. Find and Replace share one non-modal find form, held in a QPointer, and the
 * EditorSearch it fills, which Find Next reuses.
 */
#include "shell/edit_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/window_notices.h"

EditCommands::EditCommands(QWidget& window, CommandTable& commands, Prompts& prompts,
                           WindowNotices& notices, EditorSurface& page, EditorSurface& spare,
                           HtmlViewer& preview)
    : QObject(&window),
      Window(window),
      Commands(commands),
      Ask(prompts),
      Notices(notices),
      Page(page),
      Spare(spare),
      Preview(preview) {}

EditorSurface* EditCommands::Focused() const { return Spare.hasFocus() ? &Spare : &Page; }

QAction* EditCommands::Add(QMenu* menu, const char* name, const char* caption,
                           const std::function<void()>& handler, const QKeySequence& shortcut) {
  auto* action = new QAction(QString::fromLatin1(caption), &Window);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // A shortcut of an item of a pop-up works without the pop-up being shown.
    Window.addAction(action);
  }
  // The handler is copied into the lambda, and the action is the connection's context, so the
  // connection ends when the action is destroyed.
  QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
  menu->addAction(action);
  Commands.Register(action);
  return action;
}

void EditCommands::BuildEditMenu(QMenu* edit) {
  Add(
      edit, "Undo1", "&Undo", [this] { Undo1Click(); }, QKeySequence(Qt::ALT | Qt::Key_Backspace));
  Add(
      edit, "Redo1", "&Redo", [this] { Redo1Click(); },
      QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
  edit->addSeparator();
  Add(
      edit, "Cut1", "Cu&t", [this] { Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
  Add(
      edit, "Copy1", "&Copy", [this] { Copy1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
  Add(
      edit, "Paste1", "&Paste", [this] { Paste1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
  Add(
      edit, "Delete1", "&Delete", [this] { DeleteClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Duplicate has no shortcut, so Add does not add it to the window's own actions.
  Add(edit, "Duplicate1", "Duplicate", [this] { Duplicate1Click(); });
  Add(
      edit, "SelectAll1", "Select &All", [this] { SelectAll1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_A));
}

void EditCommands::BuildSearchMenu(QMenu* search) {
  Add(
      search, "Find1", "&Find...", [this] { Find1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_F));
  Add(
      search, "FindNext1", "Find Next", [this] { FindNext1Click(); }, QKeySequence(Qt::Key_F3));
  Add(
      search, "Replace", "&Replace...", [this] { ReplaceClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_R));
  Add(
      search, "Gotolinenumber1", "&Go to line number...", [this] { Gotolinenumber1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_G));
  search->addSeparator();
}

void EditCommands::BuildPopup(QMenu* popup) {
  // Without an "Edit1" submenu the items go straight into the pop-up itself.
  QMenu* edit = popup->findChild<QMenu*>(QStringLiteral("Edit1"));
  if (!edit) edit = popup;
  // The editing items lead the pop-up's "Edit"; the tag items follow them.
  auto* holder = new QMenu(&Window);
  Add(holder, "Cut2", "Cut", [this] { Cut1Click(); });
  Add(holder, "Copy3", "Copy", [this] { Copy1Click(); });
  Add(holder, "Paste2", "Paste", [this] { Paste1Click(); });
  Add(holder, "Delete2", "Delete", [this] { DeleteClick(); });
  Add(holder, "Duplicate2", "Duplicate", [this] { Duplicate1Click(); });
  Add(holder, "SelectAll2", "Select All", [this] { SelectAll1Click(); });
  holder->addSeparator();
  Add(holder, "Find2", "Find...", [this] { Find1Click(); });
  Add(holder, "Replace2", "Replace...", [this] { ReplaceClick(); });
  Add(holder, "Gotoline1", "Go to line...", [this] { Gotolinenumber1Click(); });
  holder->addSeparator();
  QAction* first = edit->actions().value(0);
  edit->insertActions(first, holder->actions());

  QMenu* set = popup->addMenu(QStringLiteral("Set Bookmark"));
  set->setObjectName(QStringLiteral("SetBookmark"));
  set->menuAction()->setObjectName(QStringLiteral("SetBookmark"));
  Commands.Register(set->menuAction());
  QMenu* go = popup->addMenu(QStringLiteral("Goto Bookmark"));
  go->setObjectName(QStringLiteral("GotoBookmark"));
  go->menuAction()->setObjectName(QStringLiteral("GotoBookmark"));
  Commands.Register(go->menuAction());
  for (int n = 1; n <= EditorSurface::BookmarkCount; ++n) {
    // Example: n = 3 gives the names "BM03" and "GBM03", the caption "3" and the keys Ctrl+3 and
    // Ctrl+Shift+3. From n = 10 on there is no single digit key, so those bookmarks get no
    // shortcut.
    const int digit = Qt::Key_0 + n;
    const QByteArray number = QByteArray::number(n);
    Add(
        set, QByteArray("BM" + number.rightJustified(2, '0')).constData(), number.constData(),
        [this, n] { BM00Click(n); },
        n <= 9 ? QKeySequence(Qt::CTRL | Qt::Key(digit)) : QKeySequence());
    Add(
        go, QByteArray("GBM" + number.rightJustified(2, '0')).constData(), number.constData(),
        [this, n] { GBM00Click(n); },
        n <= 9 ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(digit)) : QKeySequence());
  }
}

void EditCommands::ReleaseEditorKeys() {
  // Only the first key of each sequence is passed to ReleaseKey, as its combined key and modifier
  // value.
  for (const QAction* action : Window.findChildren<QAction*>())
    for (const QKeySequence& shortcut : action->shortcuts())
      if (!shortcut.isEmpty())
        for (EditorSurface* editor : {&Page, &Spare}) editor->ReleaseKey(shortcut[0].toCombined());
}

void EditCommands::Undo1Click() { Focused()->undo(); }
void EditCommands::Redo1Click() { Focused()->redo(); }

void EditCommands::Cut1Click() {
  Focused()->cut();
  Notices.CheckClipboard();
}

void EditCommands::Copy1Click() {
  if (!Spare.hasFocus() && Preview.hasFocus())
    Preview.CopySelection();
  else
    Focused()->copy();
  Notices.CheckClipboard();
}

void EditCommands::Paste1Click() { Focused()->paste(); }

void EditCommands::DeleteClick() { Focused()->DeleteSelection(); }

void EditCommands::Duplicate1Click() {
  Focused()->SendScintilla(QsciScintilla::SCI_SELECTIONDUPLICATE);
}

void EditCommands::SelectAll1Click() {
  EditorSurface* editor = Focused();
  editor->selectAll();
  // Focus goes to the editor afterwards, so after a menu or pop-up command the keyboard is on the
  // selected text.
  editor->setFocus();
}

void EditCommands::ShowFindForm(bool replacing) {
  EditorSurface* editor = Focused();
  // One dialog at a time, on the editor it was opened for.
  if (Finder && (Finder->Editor() != editor || Finder->Replacing() != replacing)) {
    Finder->close();  // and deletes itself
    // A closed form is deleted later, so the QPointer is cleared at once and the next line builds
    // a fresh form instead of keeping the dying one.
    Finder.clear();
  }
  // The form writes the user's choices into Search, which Find Next reads.
  if (!Finder) Finder = new EditorFindForm(*editor, replacing, Search, &Window);
  Finder->show();
  Finder->raise();
  Finder->activateWindow();
  Finder->FindEdit->setFocus();
  Finder->FindEdit->selectAll();
}

void EditCommands::Find1Click() { ShowFindForm(false); }
void EditCommands::ReplaceClick() { ShowFindForm(true); }

void EditCommands::FindNext1Click() {
  if (Search.Text.isEmpty()) {
    ShowFindForm(false);
    return;
  }
  // Find Next searches the page editor even when the internal clipboard has the focus.
  if (!EditorFindForm::FindNext(Page, Search))
    Notices.ShowHint(QStringLiteral("\"%1\" was not found.").arg(Search.Text));
}

void EditCommands::Gotolinenumber1Click() {
  EditorSurface* editor = Focused();
  const int lines = editor->LineCount();
  const std::optional<QString> answer =
      Ask.Input(QStringLiteral("Go to Line"), QStringLiteral("Line number (1 to %1):").arg(lines),
                QString::number(editor->GetSelectionPoints().EndLine));
  if (!answer) return;
  bool ok = false;
  const int line = answer->trimmed().toInt(&ok);
  if (!ok || line < 1) {
    Ask.Warn(QStringLiteral("Please enter a line number from 1 to %1.").arg(lines));
    return;
  }
  // Numbers past the end go to the last line: with 120 lines, 500 becomes 120. ensureLineVisible
  // counts lines from 0, hence target - 1 below.
  const int target = std::min(line, lines);
  editor->SetSelectionPoints({target, 0, target, 0});
  editor->ensureLineVisible(target - 1);
  editor->setFocus();
}

void EditCommands::BM00Click(int n) { Page.SetBookmark(n); }

void EditCommands::GBM00Click(int n) {
  const int line = Page.BookmarkLine(n);
  // A line of 0 is taken as bookmark n being unset, so nothing moves.
  if (line == 0) return;
  // The whole bookmarked line is selected, from column 0 to its length.
  Page.SetSelectionPoints({line, 0, line, Page.LineLength(line)});
  Page.ensureLineVisible(line - 1);
}
