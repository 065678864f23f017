#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

struct AppSettings;
class CommandTable;
class EditedPages;
class EditorSurface;
class HtmlViewer;
class Prompts;
class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
template <typename T>
class QFutureWatcher;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;
class TagInsertion;
class ThreeWaySplitter;

// The image files of a folder whose extension is in `extensions`, matched ignoring case,
// from one listing of the folder, sorted and without directory.
QStringList ListImageFiles(const QString& folder, const QStringList& extensions);
// The subfolders of a folder, sorted.
QStringList ListSubfolders(const QString& folder);

// The palette's Lists, Tables, Images, Links, Forms and Templates tabs: a list, a table, an image
// or a link built from a few inputs, the form field buttons, and the buttons that open the larger
// generators.
class InsertPalette : public QObject {
  Q_OBJECT

 public:
  // The widgets of the window the palette works on besides its own tabs.
  struct WindowWidgets {
    QComboBox* ImageList = nullptr;           // the Images tab's image box, made with the window
    QWidget* ToolsPanel = nullptr;            // held still while the image overview is built
    ThreeWaySplitter* SplitScreen = nullptr;  // opened for the image overview
    HtmlViewer* HTMLSplit = nullptr;          // shows the image overview
  };

  // Writes into the page editor `page`; the image folders are looked for under
  // `programDir` (ending in "/"); the service belongs to `window`.
  InsertPalette(TagInsertion& tags, CommandTable& commands, Prompts& ask,
                const AppSettings& settings, const QString& programDir, EditedPages& pages,
                EditorSurface& page, const WindowWidgets& widgets, QWidget& window);

  void Build(QWidget* listsTab, QWidget* tablesTab, QWidget* imagesTab, QWidget* linksTab,
             QWidget* formsTab, QWidget* templatesTab);

  // Handlers.
  void ListTypeClick();
  void AddListSBClick();
  void QuickTableClick();
  void ImageTypeDirChange();
  void UseSharedImagesBtnClick();
  void ImageListDropDown();
  void HotLinkDropDown();
  void URLLinkDropDown();
  void InsertImageTabBtnClick();
  void ImageOverviewClick();
  // Shows a thumbnail of the picture named in the image box, read in the background.
  void ShowImageThumbnail();
  void LinkBtnClick();
  void FormTagsClick();
  // The folder the image list is filled from, ending in "/".
  QString ImageTabDirectory() const;

  QComboBox* ListType = nullptr;
  QComboBox* OLTypes = nullptr;
  QComboBox* ULTypes = nullptr;
  QSpinBox* ListCount = nullptr;
  QSpinBox* StartAt = nullptr;
  QSpinBox* Cols = nullptr;
  QSpinBox* Rows = nullptr;
  QCheckBox* Border = nullptr;
  QSpinBox* TableWidth = nullptr;
  QComboBox* ImageTypeDir = nullptr;
  QToolButton* UseSharedImagesBtn = nullptr;
  QComboBox* ImageAlignment = nullptr;
  QLabel* ImageThumbnail = nullptr;
  QComboBox* HotLink = nullptr;
  QComboBox* LinkPrefix = nullptr;
  QLineEdit* URLText = nullptr;
  QComboBox* URLLink = nullptr;

 private:
  void BuildListsTab(QWidget* tab);
  void BuildTablesTab(QWidget* tab);
  void BuildImagesTab(QWidget* tab);
  void BuildLinksTab(QWidget* tab);
  void BuildFormsTab(QWidget* tab);
  void BuildTemplatesTab(QWidget* tab);
  QToolButton* AddButton(QWidget* tab, const QString& name, const QString& label,
                         const QString& hint, const std::function<void()>& click);
  // A button that runs a main-window command and is enabled with it.
  void AddLauncher(QWidget* tab, const QString& label, const QString& hint, const QString& command);
  void AddControl(QWidget* tab, QWidget* control, const QString& name, const QString& hint);
  void FillImageTypes(const QString& folder);
  QFutureWatcher<QImage>* ThumbnailReader = nullptr;
  QString PageDirectory() const;

  TagInsertion& Tags;
  CommandTable& Commands;
  Prompts& Ask;
  const AppSettings& Settings;
  const QString ProgramDir;
  EditedPages& Pages;
  EditorSurface& Page;
  const WindowWidgets Widgets;
};
