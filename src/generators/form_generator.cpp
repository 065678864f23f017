/*
 * Keeps a form as a list of entry strings in FormItems and previews it as HTML beside the list.
 * The field buttons and the Fields menu open the shared TFormEntry dialog on a page and insert its
 * Entry text after the selection; a double click reopens the dialog on an entry's kind and
 * replaces its text. BuildButtonClick turns every entry and the Options read from the settings
 * widgets into FormLines, and Render shows them; selecting one entry renders only that field's
 * lines. InsertClick hands FormLines to Source.InsertLines, while the results window of a
 * submitted preview is borrowed as a child only while this window shows it.
 */
#include "generators/form_generator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/text_points.h"
#include "generators/form_field_dialog.h"
#include "platform/atomic_file.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/widget_teardown.h"
#include "generators/submit_form.h"

using namespace FormEntries;

namespace {

// The field buttons: hint, glyph and the dialog page they open.
const struct {
  const char* Name;
  const char* Hint;
  const char* Glyph;
  // Page is handed unchanged to OpenDefinition and so to TFormEntry::Prepare; Name becomes the
  // button's object name, and Hint becomes both its tool tip and its accessible name.
  int Page;
} FieldButtons[] = {
    {"CheckBoxButton", "Add Checkbox", "\u2611", TFormEntry::CheckBoxPage},
    {"RadioButton", "Add Radio Button", "\u25c9", TFormEntry::RadioGroupPage},
    {"EntryFieldButton", "Add Text or Password field", "abc", TFormEntry::DataEntryPage},
    {"ListBoxButton", "Add Listbox", "\u2630", TFormEntry::ListBoxPage},
    {"TextAreaButton", "Add Text Area", "\u00b6", TFormEntry::TextAreaPage},
    {"PageTextButton", "Add Plain Text", "T", TFormEntry::PageTextPage},
    {"HiddenButton", "Add Hidden Field", "\u2205", TFormEntry::HiddenPage},
};

// Starts the field with text; the settings rows use it for their default values.
QLineEdit* Edit(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// A null hint leaves the box without a tool tip.
QCheckBox* Check(const char* name, const char* caption, const char* hint = nullptr) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  if (hint) box->setToolTip(QString::fromLatin1(hint));
  return box;
}

// Lists numbers for a message: {3, 7} gives "3, 7", and an empty list gives an empty string.
QString JoinedNumbers(const QList<int>& numbers) {
  QStringList texts;
  for (int n : numbers) texts << QString::number(n);
  return texts.join(QStringLiteral(", "));
}

}  // namespace

// The source is copied, so its functions and pointers are fixed for the window's life; Submit is
// also held as a QPointer, so it reads null once the results window is destroyed.
TFormWizeForm::TFormWizeForm(const FormGeneratorSource& source, QWidget* parent)
    : QDialog(parent), Source(source), Submit(source.Submit) {
  setObjectName(QStringLiteral("TFormWizeForm"));
  setWindowTitle(QStringLiteral("Form Zoda Ruv"));
  // Dereferences Source.Ask, so a source without one cannot build this window; the field dialog is
  // a child of this window and is reused for every field added or edited.
  FormEntry = new TFormEntry(*Source.Ask, this);

  FormItems = new QListWidget;
  FormItems->setObjectName(QStringLiteral("FormItems"));
  FormItems->setAccessibleName(QStringLiteral("Form fields"));
  HTMLViewer1 = new HtmlViewer;
  HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
  HTMLViewer1->SetImagesEnabled(false);

  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildFieldButtons());
  column->addWidget(FormItems, 1);
  auto* moves = new QHBoxLayout;
  // The buttons are not auto-default, so pressing Enter in a settings field does not press Up,
  // Down or Build through the dialog's default-button handling.
  auto button = [this, moves](const char* name, const QString& caption, const char* hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    if (hint) b->setToolTip(QString::fromLatin1(hint));
    b->setAutoDefault(false);
    moves->addWidget(b);
    return b;
  };
  ItemUp = button("ItemUp", QStringLiteral("Up"), nullptr);
  ItemDown = button("ItemDown", QStringLiteral("Down"), nullptr);
  TrashButton = new QToolButton;
  TrashButton->setObjectName(QStringLiteral("TrashButton"));
  TrashButton->setText(QStringLiteral("\u2716"));
  TrashButton->setToolTip(QStringLiteral("Delete selected field"));
  TrashButton->setAccessibleName(QStringLiteral("Delete selected field"));
  moves->addWidget(TrashButton);
  BuildButton = button("BuildButton", QStringLiteral("&Build"), "Build the form");
  column->addLayout(moves);
  // The settings must exist before the connections below, which read UseTable and the other check
  // boxes.
  column->addWidget(BuildSettings());

  auto* split = new QSplitter;
  split->addWidget(list);
  split->addWidget(HTMLViewer1);
  // The viewer, second in the splitter, takes all extra width.
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split);
  // Must follow the layout made just above, since BuildMenus puts its menu bar on layout().
  BuildMenus();

  connect(FormItems, &QListWidget::itemClicked, this, &TFormWizeForm::FormItemsClick);
  connect(FormItems, &QListWidget::itemDoubleClicked, this, &TFormWizeForm::FormItemsDblClick);
  connect(ItemUp, &QPushButton::clicked, this, [this] { ItemUpClick(true); });
  connect(ItemDown, &QPushButton::clicked, this, [this] { ItemUpClick(false); });
  connect(TrashButton, &QToolButton::clicked, this, &TFormWizeForm::DeleteSelected1Click);
  connect(BuildButton, &QPushButton::clicked, this, &TFormWizeForm::BuildButtonClick);
  // A click on any option check box rebuilds the whole form; edits in the three text fields take
  // effect only at the next build.
  for (QCheckBox* box : {UseTable, PreformatText, LabelCaptions, PlainTextMail})
    connect(box, &QCheckBox::clicked, this, &TFormWizeForm::BuildButtonClick);
  connect(HTMLViewer1, &HtmlViewer::FormSubmitted, this, &TFormWizeForm::HTMLViewer1FormSubmit);
  // Inserted or removed rows, and the reset from clear(), change whether there are fields; editing
  // an item's text keeps the count and needs no update. These connections need the menus already
  // built, because UpdateCommands looks their actions up.
  QAbstractItemModel* model = FormItems->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model, signal, this, &TFormWizeForm::UpdateCommands);
  connect(model, &QAbstractItemModel::modelReset, this, &TFormWizeForm::UpdateCommands);
  // The list starts empty, so Save and Copy start disabled.
  UpdateCommands();
  resize(820, 520);
}

TFormWizeForm::~TFormWizeForm() {
  DisconnectChildrenFrom(this);
  // Hands the results window back before QDialog's destructor deletes the children, so it is not
  // destroyed along with them.
  ReleaseSubmitWindow();
}

// Makes one tool button per FieldButtons row; each click opens the field dialog on that row's
// page, captured by value. The glyphs are read as UTF-8 because the table holds characters beyond
// Latin-1.
QWidget* TFormWizeForm::BuildFieldButtons() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& field : FieldButtons) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(field.Name));
    b->setText(QString::fromUtf8(field.Glyph));
    b->setToolTip(QString::fromLatin1(field.Hint));
    b->setAccessibleName(QString::fromLatin1(field.Hint));
    const int page = field.Page;
    connect(b, &QToolButton::clicked, this, [this, page] { OpenDefinition(page); });
    layout->addWidget(b);
  }
  // The stretch keeps the buttons packed at the left.
  layout->addStretch();
  return row;
}

QWidget* TFormWizeForm::BuildSettings() {
  auto* box = new QWidget;
  auto* form = new QFormLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  // Each caption label is its field's buddy, so its text names and leads to that field.
  auto row = [form](const char* caption, QLineEdit* edit) {
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
  };
  SubmitText = row("Text for Submit Button:", Edit("SubmitText", QStringLiteral("Submit Form")));
  ResetText = row("Text for Reset Button:", Edit("ResetText", QStringLiteral("Reset Form")));
  MailToText = row("Mail To:", Edit("MailToText", QStringLiteral("yourname@example.com")));
  MailToText->setToolTip(QStringLiteral("Used for mailto submission"));
  // Each check box pointer is stored as the box is added; Options and the constructor's
  // connections read these members.
  form->addRow(UseTable = Check("UseTable", "Use Table Format"));
  form->addRow(PreformatText = Check("PreformatText", "Preformat Fields",
                                     "Check to create all fields in preformat style"));
  form->addRow(LabelCaptions = Check("LabelCaptions", "Captions as Labels",
                                     "Write each caption as a label tied to its field"));
  form->addRow(PlainTextMail = Check("PlainTextMail", "Mail as Plain Text",
                                     "Send the form's mail as plain text instead of encoded"));
  return box;
}

void TFormWizeForm::BuildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  // Every action goes into Actions, the pop-up menu's included, so Command can find it by object
  // name; keys default to none.
  auto add = [this](QMenu* menu, const char* name, const char* caption,
                    const std::function<void()>& run, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    Actions << action;
    return action;
  };
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  add(
      file, "OpenFormDefinition1", "Open Form Definition...", [this] { OpenFormDefinitionClick(); },
      QKeySequence(Qt::Key_F3));
  add(
      file, "SaveFormDefinition1", "Save Form Definition...", [this] { SaveFormDefinitionClick(); },
      QKeySequence(Qt::Key_F2));
  add(
      file, "CopyFormToClipboard1", "Copy Form To Clipboard", [this] { CopyFormClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_C));
  add(file, "OpenFormAtCaret1", "Open Form at Caret", [this] { OpenFormAtCaretClick(); });
  file->addSeparator();
  // Insert and Abandon share InsertClick, which tells them apart by its argument.
  add(file, "Insertandreturn1", "Insert and return", [this] { InsertClick(true); });
  add(
      file, "Abandonandreturn1", "Abandon and return", [this] { InsertClick(false); },
      QKeySequence(Qt::CTRL | Qt::Key_X));

  QMenu* fields = bar->addMenu(QStringLiteral("Field&s"));
  // Lists six of the field pages; a hidden field is added only through its tool button.
  const struct {
    const char* Name;
    const char* Caption;
    int Page;
  } adds[] = {
      {"AddCheckbox1", "Add &Checkbox", TFormEntry::CheckBoxPage},
      {"AddRadioButton1", "Add &Radio Button", TFormEntry::RadioGroupPage},
      {"AddEntryField1", "Add &Entry Field", TFormEntry::DataEntryPage},
      {"AddListBox1", "Add &List Box", TFormEntry::ListBoxPage},
      {"AddTextArea1", "Add &Text Area", TFormEntry::TextAreaPage},
      {"AddPageText1", "Add &Page Text", TFormEntry::PageTextPage},
  };
  for (const auto& item : adds) {
    const int page = item.Page;
    add(fields, item.Name, item.Caption, [this, page] { OpenDefinition(page); });
  }
  fields->addSeparator();
  add(fields, "RemoveSelectedField1", "Remove &Selected Field", [this] { DeleteSelected1Click(); });
  add(fields, "RemoveAllFields1", "Remove &All Fields", [this] { ClearFormClick(); });

  // The pop-up menu is never run itself: its actions are added to the list, whose
  // ActionsContextMenu policy shows them on a right click, and the menu, as this window's child,
  // keeps them alive.
  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("FormItemsPopup"));
  add(popup, "EditSelected1", "Edit Selected", [this] { FormItemsDblClick(); });
  add(popup, "DeleteSelected1", "Delete Selected", [this] { DeleteSelected1Click(); });
  FormItems->setContextMenuPolicy(Qt::ActionsContextMenu);
  FormItems->addActions(popup->actions());
}

// A linear search by object name that returns nullptr when no action has that name. UpdateCommands
// does not check for null, so the names it uses must be among the actions built.
QAction* TFormWizeForm::Command(const QString& name) const {
  for (QAction* action : Actions)
    if (action->objectName() == name) return action;
  return nullptr;
}

// The entries in list order, which is the order the form is built in.
QStringList TFormWizeForm::Entries() const {
  QStringList entries;
  for (int n = 0; n < FormItems->count(); ++n) entries << FormItems->item(n)->text();
  return entries;
}

// clear() resets the model and addItems inserts rows, so UpdateCommands runs for both.
void TFormWizeForm::SetEntries(const QStringList& entries) {
  FormItems->clear();
  FormItems->addItems(entries);
}

// A snapshot of the settings widgets, taken at each build.
FormOptions TFormWizeForm::Options() const {
  FormOptions o;
  o.SubmitText = SubmitText->text();
  o.ResetText = ResetText->text();
  o.MailTo = MailToText->text();
  o.UseTable = UseTable->isChecked();
  o.Preformat = PreformatText->isChecked();
  o.Labels = LabelCaptions->isChecked();
  o.PlainTextMail = PlainTextMail->isChecked();
  return o;
}

void TFormWizeForm::UpdateCommands() {
  // An empty list has nothing to save, so it never overwrites a saved definition.
  const bool fields = FormItems->count() > 0;
  for (const char* name : {"SaveFormDefinition1", "CopyFormToClipboard1"})
    Command(QString::fromLatin1(name))->setEnabled(fields);
}

// A current item that is not selected counts as no selection and gives -1.
int TFormWizeForm::Selected() const {
  const QListWidgetItem* item = FormItems->currentItem();
  return item && item->isSelected() ? FormItems->row(item) : -1;
}

// The lines, joined by newlines, are rendered with the temporary folder as the base directory.
void TFormWizeForm::Render() {
  HTMLViewer1->RenderText(FormLines.join(QLatin1Char('\n')), QDir::tempPath());
}

// The new entry goes just after the selected row, or at row 0 when nothing is selected (selected
// is -1). With a selection, the previously selected row is made current again and its field is
// re-rendered; without one, the preview stays as it was.
void TFormWizeForm::OpenDefinition(int page) {
  FormEntry->Prepare(page, true, Entries());
  if (Source.Ask->RunModal(*FormEntry) != QDialog::Accepted) return;
  const int selected = Selected();
  FormItems->insertItem(selected + 1, FormEntry->Entry());
  if (selected >= 0) {
    FormItems->setCurrentRow(selected);
    ShowSelectedItem();
  }
}

// The entry's kind, converted to its int value, picks the dialog page, and Fill loads the entry's
// text; an entry of no recognised kind opens nothing. On acceptance the row's text is replaced in
// place, which leaves the count, and so the commands, unchanged.
void TFormWizeForm::FormItemsDblClick() {
  const int selected = Selected();
  if (selected < 0) return;
  const QString entry = FormItems->item(selected)->text();
  const std::optional<Kind> kind = KindOf(entry);
  if (!kind) return;
  FormEntry->Prepare(int(*kind), false, Entries());
  FormEntry->Fill(entry);
  if (Source.Ask->RunModal(*FormEntry) != QDialog::Accepted) return;
  FormItems->item(selected)->setText(FormEntry->Entry());
  FormItems->setCurrentRow(selected);
  ShowSelectedItem();
}

void TFormWizeForm::FormItemsClick() { ShowSelectedItem(); }

// Replaces FormLines with the selected field's lines alone, so the full form must be rebuilt
// before FormLines is used as the whole form.
void TFormWizeForm::ShowSelectedItem() {
  const int selected = Selected();
  if (selected < 0) return;
  FormLines = SelectedFieldLines(FormItems->item(selected)->text(), Options());
  Render();
}

// Swaps the selected row with its neighbour. With three rows, row 0 up gives other -1 and row 2
// down gives other 3, and both leave the list as it is. The form is rebuilt in every case.
void TFormWizeForm::ItemUpClick(bool up) {
  const int selected = Selected();
  const int other = selected + (up ? -1 : 1);
  if (selected >= 0 && other >= 0 && other < FormItems->count()) {
    // takeItem and then insertItem move the same item object, so its text goes with it.
    FormItems->insertItem(other, FormItems->takeItem(selected));
    FormItems->setCurrentRow(other);
  }
  BuildButtonClick();
}

// takeItem hands the item over and delete frees it; when that empties the list, BuildButtonClick
// returns early and the preview keeps the last form.
void TFormWizeForm::DeleteSelected1Click() {
  const int selected = Selected();
  if (selected < 0) return;
  delete FormItems->takeItem(selected);
  BuildButtonClick();
}

// Only a Yes clears; the list, the built lines and the viewer are emptied together.
void TFormWizeForm::ClearFormClick() {
  if (Source.Ask->Message(Prompts::Kind::Warning,
                          QStringLiteral("Delete all the fields in this form?"),
                          Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
    return;
  FormItems->clear();
  FormLines.clear();
  HTMLViewer1->Clear();
}

// With no entries nothing is built, and FormLines keeps what it held.
void TFormWizeForm::BuildButtonClick() {
  const QStringList entries = Entries();
  if (entries.isEmpty()) return;
  FormLines = FormEntries::FormLines(entries, Options());
  Render();
}

// Nothing changes unless the file is read and recognised as a definition. Lines that are not
// fields are reported by number and left out while the rest are loaded; DefinitionName is set only
// then, and the new entries are built at once.
void TFormWizeForm::OpenFormDefinitionClick() {
  Prompts::FileRequest request;
  request.filter = QStringLiteral("Form Definitions|*.frm");
  request.fileName = DefinitionName;
  const std::optional<QString> path = Source.Ask->OpenFile(request);
  if (!path) return;
  QByteArray bytes;
  QString error;
  if (!ReadWholeFile(*path, &bytes, &error)) {
    Source.Ask->Fail(error);
    return;
  }
  const Definition read = ReadDefinition(bytes);
  const QString name = QFileInfo(*path).fileName();
  if (!read.IsDefinition) {
    Source.Ask->Warn(name +
                     QStringLiteral(" is not a form definition; the form is left as it was."));
    return;
  }
  if (!read.BadLines.isEmpty())
    Source.Ask->Warn(QStringLiteral("These lines of ") + name +
                     QStringLiteral(" are not form fields and were left out: ") +
                     JoinedNumbers(read.BadLines));
  DefinitionName = *path;
  SetEntries(read.Entries);
  BuildButtonClick();
}

// Returns false for an empty list, a cancelled dialog or a failed write, and InsertClick relies on
// that to keep the window open; DefinitionName changes only on success.
bool TFormWizeForm::SaveFormDefinitionClick() {
  const QStringList entries = Entries();
  if (entries.isEmpty()) return false;
  Prompts::FileRequest request;
  request.filter = QStringLiteral("Form Definition Files|*.frm");
  request.fileName = DefinitionName;
  const std::optional<QString> path = Source.Ask->SaveFile(request);
  if (!path) return false;
  QString error;
  if (!WriteFileAtomically(*path, WriteDefinition(entries), &error)) {
    Source.Ask->Fail(error);
    return false;
  }
  DefinitionName = *path;
  return true;
}

// Rebuilds first, because FormLines may hold only the selected field's lines.
void TFormWizeForm::CopyFormClick() {
  if (FormItems->count() == 0) return;
  BuildButtonClick();
  QApplication::clipboard()->setText(FormLines.join(QLatin1Char('\n')));
}

// With no page open the text is empty, so no span is found. A found span is parsed on its own; on
// success its entries and options replace the window's, and the span plus one line break becomes
// the editor's selection, so Insert replaces the old form.
void TFormWizeForm::OpenFormAtCaretClick() {
  EditorSurface* editor = Source.Editor;
  const QString text = editor && Source.PageOpen() ? editor->WholeText() : QString();
  const std::optional<TextSpan> span =
      editor ? FormSpanAt(text, editor->SelectionStartPosition()) : std::nullopt;
  const std::optional<ParsedForm> form =
      span ? ParseForm(text.mid(span->Start, span->End - span->Start)) : std::nullopt;
  if (!form) {
    Source.Ask->Inform(
        QStringLiteral("There is no form at the caret as the Form Zoda Ruv writes it."));
    return;
  }
  SetEntries(form->Entries);
  const FormOptions& o = form->Options;
  // setText and setChecked do not emit clicked, so these options trigger no rebuild here; the
  // build at the end uses them.
  SubmitText->setText(o.SubmitText);
  ResetText->setText(o.ResetText);
  MailToText->setText(o.MailTo);
  UseTable->setChecked(o.UseTable);
  PreformatText->setChecked(o.Preformat);
  LabelCaptions->setChecked(o.Labels);
  PlainTextMail->setChecked(o.PlainTextMail);
  // The inserted lines end with a line break, so the form's own goes with it.
  int last = span->End;
  // A CRLF counts as two characters and a lone LF or CR as one: if the span ends at 120 and
  // characters 120 and 121 are CR LF, last becomes 122.
  if (text.mid(last, 2) == QLatin1String("\r\n"))
    last += 2;
  else if (last < text.size() &&
           (text[last] == QLatin1Char('\n') || text[last] == QLatin1Char('\r')))
    ++last;
  // Turns offsets into line and column: start walks the text before the span from the default
  // point, and end continues from start over the span and its line break.
  const TextPoint start = PointAfter({}, text.left(span->Start));
  const TextPoint end = PointAfter(start, text.mid(span->Start, last - span->Start));
  // editor is non-null here, since a form is parsed only from a span found with it.
  editor->SetSelectionPoints({start.Line, start.Col, end.Line, end.Col});
  BuildButtonClick();
}

// Insert needs an open page; Abandon does not.
void TFormWizeForm::InsertClick(bool insert) {
  if (insert && !Source.PageOpen()) {
    Source.Ask->Inform(QStringLiteral("There is no page open to insert the form into."));
    return;
  }
  // The save question is asked only when there are fields. Cancel, or Yes with a save that is
  // cancelled or fails, keeps the window open.
  const bool fields = FormItems->count() > 0;
  if (fields) {
    const Prompts::Answer answer = Source.Ask->Message(
        Prompts::Kind::Confirmation,
        QStringLiteral("Would you like to save the Form Definition before proceeding?"),
        Prompts::Buttons::YesNoCancel);
    if (answer == Prompts::Answer::Cancel) return;
    // A save that did not happen keeps the window, so nothing is lost unnoticed.
    if (answer == Prompts::Answer::Yes && !SaveFormDefinitionClick()) return;
  }
  // Only an insert with fields builds and inserts the full form and closes Accepted; an insert
  // with an empty list, and every abandon, close Rejected.
  if (insert && fields) {
    BuildButtonClick();
    Source.InsertLines(FormLines);
  }
  done(insert && fields ? QDialog::Accepted : QDialog::Rejected);
}

// Once the results window is destroyed, Submit is null and the submission is ignored. Otherwise
// the window's current parent is remembered, and it becomes this window's child with the
// Qt::Dialog flag, so it stays a separate window.
void TFormWizeForm::HTMLViewer1FormSubmit(const QString& action, const QString& method,
                                          const QStringList& results) {
  TSubmitForm* submit = Submit;
  if (!submit) return;
  // Shown over this modal window it must belong to it, or it could not be used or closed.
  if (submit->parentWidget() != this) {
    SubmitParent = submit->parentWidget();
    submit->setParent(this, Qt::Dialog);
  }
  submit->ShowResults(action, method, results);
}

// Acts only while this window still parents it. SubmitParent is a QPointer, so a destroyed former
// parent leaves the results window with no parent.
void TFormWizeForm::ReleaseSubmitWindow() {
  if (Submit && Submit->parentWidget() == this) Submit->setParent(SubmitParent, Qt::Dialog);
}

// accept and reject end here too, so the results window is handed back whenever this window
// closes.
void TFormWizeForm::done(int result) {
  ReleaseSubmitWindow();
  QDialog::done(result);
}
