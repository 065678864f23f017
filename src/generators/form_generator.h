#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "core/form_entries.h"

class EditorSurface;
class HtmlViewer;
class Prompts;
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TFormEntry;
class TSubmitForm;

// What the form generator reads and whom it tells: the user, the results window of
// submitted forms, and the page the form goes into.
struct FormGeneratorSource {
  Prompts* Ask = nullptr;
  TSubmitForm* Submit = nullptr;
  std::function<bool()> PageOpen;
  // Puts the lines in place of the page editor's selection.
  std::function<void(const QStringList&)> InsertLines;
  // The page editor, for reading a form back from the caret.
  EditorSurface* Editor = nullptr;
};

// "Form Zoda Ruv": a mail form designed field by field, rendered beside its field list.
// Lives for the whole run with its field dialog, so the fields survive between openings.
class TFormWizeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFormWizeForm(const FormGeneratorSource& source, QWidget* parent = nullptr);
  ~TFormWizeForm() override;

  QStringList Entries() const;
  void SetEntries(const QStringList& entries);
  FormEntries::FormOptions Options() const;
  // The action of the window's menus or pop-up menu named `name`.
  QAction* Command(const QString& name) const;

  // The form lines: the generated HTML, rebuilt by Build and by selecting a field.
  QStringList FormLines;
  // The definition file last opened or saved; the save dialog proposes it.
  QString DefinitionName;

  // Handlers.
  void OpenDefinition(int page);  // a field button or Fields menu item: add a field
  void FormItemsDblClick();
  void FormItemsClick();
  void ShowSelectedItem();
  void ItemUpClick(bool up);
  void DeleteSelected1Click();
  void ClearFormClick();
  void BuildButtonClick();
  void OpenFormDefinitionClick();
  // Returns whether the definition was written.
  bool SaveFormDefinitionClick();
  void CopyFormClick();
  // Reads the form around the caret back into the list and selects it in the page, so
  // that Insert puts the new form in its place.
  void OpenFormAtCaretClick();
  void InsertClick(bool insert);
  void HTMLViewer1FormSubmit(const QString& action, const QString& method,
                             const QStringList& results);

  TFormEntry* FormEntry = nullptr;
  QListWidget* FormItems = nullptr;
  QLineEdit* SubmitText = nullptr;
  QLineEdit* ResetText = nullptr;
  QLineEdit* MailToText = nullptr;
  QCheckBox* UseTable = nullptr;
  QCheckBox* PreformatText = nullptr;
  QCheckBox* LabelCaptions = nullptr;
  QCheckBox* PlainTextMail = nullptr;
  QPushButton* BuildButton = nullptr;
  QPushButton* ItemUp = nullptr;
  QPushButton* ItemDown = nullptr;
  QToolButton* TrashButton = nullptr;
  HtmlViewer* HTMLViewer1 = nullptr;

 protected:
  void done(int result) override;

 private:
  void BuildMenus();
  QWidget* BuildFieldButtons();
  QWidget* BuildSettings();
  // Enables what needs fields; every change of the list calls it.
  void UpdateCommands();
  void Render();
  int Selected() const;
  // The results window back with its own parent once this window no longer shows it.
  void ReleaseSubmitWindow();

  FormGeneratorSource Source;
  QList<QAction*> Actions;
  QPointer<TSubmitForm> Submit;  // the main window's, which may go first at the end
  QPointer<QWidget> SubmitParent;
};
