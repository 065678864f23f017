#pragma once

#include <QDialog>
#include <functional>

class EditedPages;
class EditorSurface;
class ProjectTree;
class Prompts;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class TagInsertion;
struct AppSettings;

// What the project commands and their dialogs work with: the user, the settings, the
// program folder, the project tree, the open pages and the page editor. A new page is
// filled by the tag insertion, the frame creator or the template wizard.
struct ProjectDialogSource {
  Prompts* Ask = nullptr;
  const AppSettings* Settings = nullptr;
  QString ProgramDir;  // ends in "/"
  ProjectTree* Projects = nullptr;
  EditedPages* Pages = nullptr;
  EditorSurface* Editor = nullptr;
  TagInsertion* Tags = nullptr;
  std::function<void()> StartFrameCreator;    // on the page in the editor
  std::function<void()> StartTemplateWizard;  // on the page in the editor
};

// "Create Page": creates a page file in the selected project from the default page, a
// template or nothing, adds its entry to the tree and opens it.
class TCrtPageForm : public QDialog {
  Q_OBJECT

 public:
  enum Style { DefaultPage = 0, UseTemplate = 1, ThemePage = 2, FramePage = 3 };

  explicit TCrtPageForm(const ProjectDialogSource& source, QWidget* parent = nullptr);

  // A page name holds no directory, drive or extension.
  static bool IsPlainPageName(const QString& name);

  // Adds every template/*.ht* of the program directory not yet listed.
  void TemplateListDropDown();
  void OkBtnClick();

  Style ChosenStyle() const;
  void SetStyle(Style style);

  QLineEdit* PageName = nullptr;
  QComboBox* ExtensionList = nullptr;
  QLineEdit* PageDesc = nullptr;
  QButtonGroup* UseStyle = nullptr;
  QComboBox* TemplateList = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  void CreatePage();
  // Makes the page file by the chosen style, never over another file; false with the
  // reason when it cannot.
  bool CreatePageFile(Style style, const QString& path, QString* error);

  ProjectDialogSource Source;
};
