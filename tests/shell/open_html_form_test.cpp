/*
 * Tests the dialog that opens an HTML page. It is built from a "label|masks" filter string, a
 * start folder and a loader callback. The fixture fills a temporary folder tree, finds the
 * dialog's widgets by object name, and records each path handed to the loader in Loaded. Tests
 * drive the filter box by keys, the file and folder lists, OK, Return, double clicks, the drive
 * box and links in the preview. They then check the listed names, the path field, whether images
 * are shown and what reached the loader: typed text and full page paths are passed on, while
 * pictures are only previewed.
 */
#include "shell/open_html_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/html_viewer.h"
#include "qt_printers.h"
#include "viewer_driver.h"

namespace {

const QString Filter = QStringLiteral(
    "Web Documents|*.htm;*.html|HTML Files|*.html|Graphics|*.gif;*.jpg;*.bmp|All Files|*.*");

// Keeps list order, so the comparisons also check sorting: "index.htm", "page.html", "UPPER.HTM"
// shows that names are ordered ignoring case.
QStringList Items(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Sends only a press, with no release. It is delivered at once through sendEvent, so the widget
// does not have to be shown.
void Key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class OpenHtmlForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Uses canonicalPath so that comparisons with Directory() and with the path field hold even
    // when the temporary folder sits behind a symbolic link.
    Root = QDir(Dir.path()).canonicalPath();
    for (const char* name : {"index.htm", "UPPER.HTM", "page.html", "pic.gif", "photo.JPG",
                             "notes.txt", "sub/inner.htm", "sub/deeper/x.htm"}) {
      // Files in sub/ and sub/deeper/ need their folders made first.
      QDir().mkpath(QFileInfo(Root + "/" + name).absolutePath());
      QFile file(Root + "/" + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("<p>x</p>");
    }
    // The loader only records paths, so a test can check both whether a load happened and how many
    // times.
    Form = std::make_unique<TOpenHTMLForm>(Filter, Root,
                                           [this](const QString& path) { Loaded << path; });
    Files = Form->findChild<QListWidget*>("FileListBox1");
    Folders = Form->findChild<QListWidget*>("DirectoryListBox1");
    FileToLoad = Form->findChild<QLineEdit*>("FileToLoad");
    Viewer = Form->findChild<HtmlViewer*>("OpenViewer");
  }

  // Picks a pair in the filter box the way the keyboard does.
  void ChooseFilter(const QString& label) {
    auto* box = Form->findChild<QComboBox*>("FilterComboBox1");
    const int target = box->findText(label);
    ASSERT_GE(target, 0) << label.toStdString();
    // Home followed by target presses of Down moves the box the way the keyboard does, instead of
    // calling setCurrentIndex.
    Key(box, Qt::Key_Home);
    for (int i = 0; i < target; ++i) Key(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), target);
  }

  void ClickFile(const QString& name) {
    const auto found = Files->findItems(name, Qt::MatchExactly);
    // Requires exactly one match and otherwise prints the listed names.
    ASSERT_EQ(found.size(), 1) << name.toStdString() << " not in "
                               << Items(Files).join(", ").toStdString();
    Files->setCurrentItem(found.first());
  }

  void ClickOk() { Form->findChild<QPushButton*>("OKBtn")->click(); }

  QTemporaryDir Dir;
  QString Root;
  QStringList Loaded;
  std::unique_ptr<TOpenHTMLForm> Form;
  QListWidget* Files;
  QListWidget* Folders;
  QLineEdit* FileToLoad;
  HtmlViewer* Viewer;
};

TEST_F(OpenHtmlForm, StartsInTheFolderWithPagesListedAndImagesOff) {
  EXPECT_EQ(Form->windowTitle(), "Open HTML Page");
  EXPECT_EQ(Form->Directory(), Root);
  // The list shows what the filter box names from the start.
  EXPECT_EQ(Form->findChild<QComboBox*>("FilterComboBox1")->currentText(), "Web Documents");
  // notes.txt is filtered out, and files in subfolders are not listed.
  EXPECT_EQ(Items(Files), (QStringList{"index.htm", "page.html", "UPPER.HTM"}));
  EXPECT_EQ(Items(Folders), (QStringList{"..", "sub"}));
  EXPECT_FALSE(Viewer->ImagesEnabled());
  EXPECT_EQ(FileToLoad->text(), "");
}

TEST_F(OpenHtmlForm, FilterBoxChangesTheListedFiles) {
  ChooseFilter("HTML Files");
  // Only the *.html mask applies, so index.htm drops out.
  EXPECT_EQ(Items(Files), QStringList{"page.html"});
  ChooseFilter("Graphics");
  EXPECT_EQ(Items(Files), (QStringList{"photo.JPG", "pic.gif"}));
  ChooseFilter("Web Documents");
  EXPECT_EQ(Items(Files), (QStringList{"index.htm", "page.html", "UPPER.HTM"}));
  // The chosen masks stay when the folder changes.
  Form->SetDirectory(Root + "/sub");
  // sub has only inner.htm; deeper is a folder and appears only in the folder list.
  EXPECT_EQ(Items(Files), QStringList{"inner.htm"});
}

TEST_F(OpenHtmlForm, PictureIsPreviewedButNeverOpened) {
  ChooseFilter("Graphics");
  // For each picture: selecting it fills the path field and turns images on, while OK accepts the
  // dialog without calling the loader.
  for (const QString name : {"pic.gif", "photo.JPG"}) {
    Loaded.clear();
    ClickFile(name);
    EXPECT_EQ(FileToLoad->text(), Root + "/" + name);
    EXPECT_TRUE(Viewer->ImagesEnabled()) << name.toStdString();
    ClickOk();
    EXPECT_EQ(Loaded, QStringList()) << name.toStdString();
    EXPECT_EQ(Form->result(), QDialog::Accepted);
  }
}

TEST_F(OpenHtmlForm, PageIsOpenedByItsFullPath) {
  ChooseFilter("Graphics");
  ClickFile("pic.gif");
  ChooseFilter("Web Documents");
  ClickFile("page.html");
  EXPECT_EQ(FileToLoad->text(), Root + "/page.html");
  // A page previews without its images.
  EXPECT_FALSE(Viewer->ImagesEnabled());
  ClickOk();
  EXPECT_EQ(Loaded, QStringList{Root + "/page.html"});
  EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(OpenHtmlForm, FileThatVanishedIsNotTaken) {
  // The file is removed after the list was filled, so it is still listed, but choosing it leaves
  // the field empty.
  QFile::remove(Root + "/index.htm");
  ClickFile("index.htm");
  EXPECT_EQ(FileToLoad->text(), "");
}

TEST_F(OpenHtmlForm, EmptyFieldGoesToTheLoader) {
  // An empty field is passed to the loader as "", not filtered out.
  ClickOk();
  EXPECT_EQ(Loaded, QStringList{""});
}

TEST_F(OpenHtmlForm, TypedPathIsPassedUnchanged) {
  struct Case {
    QString typed;
    bool opened;
  };
  // The text is passed as typed, with ".." and a trailing space kept. Picture extensions are not
  // loaded in any letter case, even in a backslash path.
  const Case cases[] = {
      {"/nowhere/My Page.HTML", true}, {"relative/../page.htm", true}, {"~/x.htm ", true},
      {"/nowhere/Photo.Jpg", false},   {"C:\\PICS\\LOGO.BMP", false},
  };
  for (const Case& c : cases) {
    Loaded.clear();
    FileToLoad->setText(c.typed);
    ClickOk();
    EXPECT_EQ(Loaded, c.opened ? QStringList{c.typed} : QStringList()) << c.typed.toStdString();
  }
}

TEST_F(OpenHtmlForm, KeyboardAndDoubleClickOpenOnce) {
  Form->show();

  FileToLoad->setText("/typed.htm");
  Key(FileToLoad, Qt::Key_Return);
  EXPECT_EQ(Loaded, QStringList{"/typed.htm"});

  // The dialog is shown again because an accepted QDialog hides itself.
  Form->show();
  Loaded.clear();
  ClickFile("index.htm");
  Key(Files, Qt::Key_Return);
  EXPECT_EQ(Loaded, QStringList{Root + "/index.htm"});

  Form->show();
  Loaded.clear();
  QListWidgetItem* item = Files->findItems("UPPER.HTM", Qt::MatchExactly).first();
  const QPointF at = Files->visualItemRect(item).center();
  // Press, release, double-click, release is the sequence a real double click produces. The loader
  // must still be called once.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, Files->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Files->viewport(), &event);
  }
  EXPECT_EQ(Loaded, QStringList{Root + "/UPPER.HTM"});
}

TEST_F(OpenHtmlForm, FoldersAreEnteredAndLeft) {
  Form->show();
  Folders->setCurrentItem(Folders->findItems("sub", Qt::MatchExactly).first());
  // Enter opens the folder and must not press OK as well.
  Key(Folders, Qt::Key_Return);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Loaded, QStringList());
  EXPECT_EQ(Form->Directory(), Root + "/sub");
  EXPECT_EQ(Items(Folders), (QStringList{"..", "deeper"}));
  EXPECT_EQ(Items(Files), QStringList{"inner.htm"});

  ClickFile("inner.htm");
  EXPECT_EQ(FileToLoad->text(), Root + "/sub/inner.htm");

  // item(0) is ".." and leads back to the start folder.
  emit Folders->itemActivated(Folders->item(0));  // ".." by double click
  EXPECT_EQ(Form->Directory(), Root);
  EXPECT_EQ(Items(Files), (QStringList{"index.htm", "page.html", "UPPER.HTM"}));
}

TEST_F(OpenHtmlForm, DriveBoxStartsAtRootAndShowsTheChosenVolume) {
  auto* drives = Form->findChild<QComboBox*>("DriveComboBox1");
  ASSERT_GT(drives->count(), 0);
  // The first drive entry is the root "/". Activating it lists the root's folders without "..", in
  // case-insensitive order.
  EXPECT_EQ(drives->itemData(0).toString(), "/");
  emit drives->activated(0);
  EXPECT_EQ(Form->Directory(), "/");
  EXPECT_FALSE(Items(Folders).contains(".."));
  EXPECT_EQ(Items(Folders),
            QDir("/").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

TEST_F(OpenHtmlForm, MissingStartFolderFallsBackToTheWorkingFolder) {
  // A start folder that does not exist falls back to QDir::currentPath().
  TOpenHTMLForm form(Filter, Root + "/missing", [](const QString&) {});
  EXPECT_EQ(form.Directory(), QDir::currentPath());
}

}  // namespace

namespace {

using namespace viewer_driver;

TEST_F(OpenHtmlForm, ALinkInThePreviewPicksItsPageAndNeverNavigates) {
  QFile index(Root + "/index.htm");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  // Link a points to a listed page, though in lower case and with a fragment. Link b points to no
  // file.
  index.write("<a id=a href=\"upper.htm#top\">next</a> <a id=b href=\"elsewhere.htm\">gone</a>");
  index.close();
  Form->show();
  QSignalSpy rendered(Viewer, &HtmlViewer::RenderFinished);
  ClickFile("index.htm");
  ASSERT_TRUE(Await(rendered));
  QStringList clicked;  // the links the viewer reported, so a click that missed fails
  QObject::connect(Viewer, &HtmlViewer::LinkClicked,
                   [&](const QString& target, bool*) { clicked << target; });
  Click(*Viewer, "#b");  // not in the list: nothing changes
  ASSERT_TRUE(WaitFor([&] { return !clicked.isEmpty(); }));
  EXPECT_TRUE(clicked.first().endsWith("elsewhere.htm")) << clicked.first().toStdString();
  EXPECT_EQ(Files->currentItem()->text(), "index.htm");
  // The second click waits until the viewer has finished with the first.
  ASSERT_TRUE(WaitFor([&] { return !Viewer->Busy(); }));
  Click(*Viewer, "#a");
  // "upper.htm#top" selects UPPER.HTM: the fragment is dropped and the name is matched ignoring
  // case. The path field is filled, but the loader is not called.
  ASSERT_TRUE(WaitFor([&] { return Files->currentItem()->text() == "UPPER.HTM"; }));
  EXPECT_EQ(FileToLoad->text(), Root + "/UPPER.HTM");
  EXPECT_TRUE(Loaded.isEmpty());
}

}  // namespace
