#include "shell/edit_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "shell/tform1.h"

EditCommands::EditCommands(TForm1& form) : QObject(&form), Form(form) {}

EditorSurface* EditCommands::Focused() const {
  return Form.SpareEditor->hasFocus() ? Form.SpareEditor : Form.WebPage;
}

namespace {

QAction* Add(TForm1& form, QMenu* menu, const char* name, const char* caption,
             const std::function<void()>& handler, const QKeySequence& shortcut = {}) {
  auto* action = new QAction(QString::fromLatin1(caption), &form);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // A shortcut of an item of a pop-up works without the pop-up being shown.
    form.addAction(action);
  }
  QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
  menu->addAction(action);
  form.RegisterCommand(action);
  return action;
}

}  // namespace

void EditCommands::BuildEditMenu(QMenu* edit) {
  Add(
      Form, edit, "Undo1", "&Undo", [this] { Undo1Click(); },
      QKeySequence(Qt::ALT | Qt::Key_Backspace));
  Add(
      Form, edit, "Redo1", "&Redo", [this] { Redo1Click(); },
      QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
  edit->addSeparator();
  Add(
      Form, edit, "Cut1", "Cu&t", [this] { Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
  Add(
      Form, edit, "Copy1", "&Copy", [this] { Copy1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
  Add(
      Form, edit, "Paste1", "&Paste", [this] { Paste1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_V));
  Add(
      Form, edit, "Delete1", "&Delete", [this] { DeleteClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Add(Form, edit, "Duplicate1", "Duplicate", [this] { Duplicate1Click(); });
  Add(
      Form, edit, "SelectAll1", "Select &All", [this] { SelectAll1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_A));
}

void EditCommands::BuildSearchMenu(QMenu* search) {
  Add(
      Form, search, "Find1", "&Find...", [this] { Find1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_F));
  Add(
      Form, search, "FindNext1", "Find Next", [this] { FindNext1Click(); },
      QKeySequence(Qt::Key_F3));
  Add(
      Form, search, "Replace", "&Replace...", [this] { ReplaceClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_R));
  Add(
      Form, search, "Gotolinenumber1", "&Go to line number...", [this] { Gotolinenumber1Click(); },
      QKeySequence(Qt::CTRL | Qt::Key_G));
  search->addSeparator();
}

void EditCommands::BuildPopup(QMenu* popup) {
  QMenu* edit = popup->findChild<QMenu*>(QStringLiteral("Edit1"));
  if (!edit) edit = popup;
  // The editing items lead the pop-up's "Edit"; the tag items follow them.
  auto* holder = new QMenu(&Form);
  Add(Form, holder, "Cut2", "Cut", [this] { Cut1Click(); });
  Add(Form, holder, "Copy3", "Copy", [this] { Copy1Click(); });
  Add(Form, holder, "Paste2", "Paste", [this] { Paste1Click(); });
  Add(Form, holder, "Delete2", "Delete", [this] { DeleteClick(); });
  Add(Form, holder, "Duplicate2", "Duplicate", [this] { Duplicate1Click(); });
  Add(Form, holder, "SelectAll2", "Select All", [this] { SelectAll1Click(); });
  holder->addSeparator();
  Add(Form, holder, "Find2", "Find...", [this] { Find1Click(); });
  Add(Form, holder, "Replace2", "Replace...", [this] { ReplaceClick(); });
  Add(Form, holder, "Gotoline1", "Go to line...", [this] { Gotolinenumber1Click(); });
  holder->addSeparator();
  QAction* first = edit->actions().value(0);
  edit->insertActions(first, holder->actions());

  QMenu* set = popup->addMenu(QStringLiteral("Set Bookmark"));
  set->setObjectName(QStringLiteral("SetBookmark"));
  set->menuAction()->setObjectName(QStringLiteral("SetBookmark"));
  Form.RegisterCommand(set->menuAction());
  QMenu* go = popup->addMenu(QStringLiteral("Goto Bookmark"));
  go->setObjectName(QStringLiteral("GotoBookmark"));
  go->menuAction()->setObjectName(QStringLiteral("GotoBookmark"));
  Form.RegisterCommand(go->menuAction());
  for (int n = 1; n <= EditorSurface::BookmarkCount; ++n) {
    const int digit = Qt::Key_0 + n;
    const QByteArray number = QByteArray::number(n);
    Add(
        Form, set, QByteArray("BM" + number.rightJustified(2, '0')).constData(), number.constData(),
        [this, n] { BM00Click(n); },
        n <= 9 ? QKeySequence(Qt::CTRL | Qt::Key(digit)) : QKeySequence());
    Add(
        Form, go, QByteArray("GBM" + number.rightJustified(2, '0')).constData(), number.constData(),
        [this, n] { GBM00Click(n); },
        n <= 9 ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(digit)) : QKeySequence());
  }
}

void EditCommands::ReleaseEditorKeys() {
  for (const QAction* action : Form.findChildren<QAction*>())
    for (const QKeySequence& shortcut : action->shortcuts())
      if (!shortcut.isEmpty())
        for (EditorSurface* editor : {Form.WebPage, Form.SpareEditor})
          editor->ReleaseKey(shortcut[0].toCombined());
}

void EditCommands::Undo1Click() { Focused()->undo(); }
void EditCommands::Redo1Click() { Focused()->redo(); }

void EditCommands::Cut1Click() {
  Focused()->cut();
  Form.CheckClipboard();
}

void EditCommands::Copy1Click() {
  if (!Form.SpareEditor->hasFocus() && Form.HTMLSplit->hasFocus())
    Form.HTMLSplit->CopySelection();
  else
    Focused()->copy();
  Form.CheckClipboard();
}

void EditCommands::Paste1Click() { Focused()->paste(); }

void EditCommands::DeleteClick() { Focused()->DeleteSelection(); }

void EditCommands::Duplicate1Click() {
  Focused()->SendScintilla(QsciScintilla::SCI_SELECTIONDUPLICATE);
}

void EditCommands::SelectAll1Click() {
  EditorSurface* editor = Focused();
  editor->selectAll();
  editor->setFocus();
}

void EditCommands::ShowFindForm(bool replacing) {
  EditorSurface* editor = Focused();
  // One dialog at a time, on the editor it was opened for.
  if (Finder && (Finder->Editor() != editor || Finder->Replacing() != replacing)) {
    Finder->close();  // and deletes itself
    Finder.clear();
  }
  if (!Finder) Finder = new EditorFindForm(*editor, replacing, Search, &Form);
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
  if (!EditorFindForm::FindNext(*Form.WebPage, Search))
    Form.ShowHint(QStringLiteral("\"%1\" was not found.").arg(Search.Text));
}

void EditCommands::Gotolinenumber1Click() {
  EditorSurface* editor = Focused();
  const int lines = editor->LineCount();
  const std::optional<QString> answer = Form.Ask().Input(
      QStringLiteral("Go to Line"), QStringLiteral("Line number (1 to %1):").arg(lines),
      QString::number(editor->GetSelectionPoints().EndLine));
  if (!answer) return;
  bool ok = false;
  const int line = answer->trimmed().toInt(&ok);
  if (!ok || line < 1) {
    Form.Ask().Warn(QStringLiteral("Please enter a line number from 1 to %1.").arg(lines));
    return;
  }
  const int target = std::min(line, lines);
  editor->SetSelectionPoints({target, 0, target, 0});
  editor->ensureLineVisible(target - 1);
  editor->setFocus();
}

void EditCommands::BM00Click(int n) { Form.WebPage->SetBookmark(n); }

void EditCommands::GBM00Click(int n) {
  EditorSurface& page = *Form.WebPage;
  const int line = page.BookmarkLine(n);
  if (line == 0) return;
  page.SetSelectionPoints({line, 0, line, page.LineLength(line)});
  page.ensureLineVisible(line - 1);
}
