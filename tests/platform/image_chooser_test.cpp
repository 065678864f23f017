// The program's image chooser: the real dialog shows the pixel size of the picture under
// the cursor, as a browser shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/image_size.h"
#include "platform/prompts.h"
#include "qt_printers.h"

namespace {

// Thumbnails fit the box keeping their proportions, are never enlarged, and a picture
// stored turned is fitted as it is shown.
TEST(ImageChooser, ThumbnailsFitTheirBoxAsShown) {
  QTemporaryDir folder;
  const auto save = [&](const char* name, QSize size, bool turned = false) {
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QImageWriter writer(path);
    if (turned) writer.setTransformation(QImageIOHandler::TransformationRotate90);
    EXPECT_TRUE(writer.write(image)) << name;
    return path;
  };
  const struct {
    QString Path;
    QSize Box;
    QSize Expected;
  } cases[] = {
      {save("wide.png", {400, 100}), {48, 48}, {48, 12}},
      {save("tall.png", {30, 300}), {48, 48}, {4, 48}},
      {save("small.png", {16, 8}), {48, 48}, {16, 8}},
      {save("turned.jpg", {300, 100}, true), {60, 60}, {20, 60}},
      {folder.path(), {48, 48}, {0, 0}},  // no picture: a null image
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThumbnailImage(c.Path, c.Box).size(), c.Expected) << c.Path.toStdString();
}

TEST(ImageChooser, PreviewShowsThePixelSizeOfThePictureUnderTheCursor) {
  QTemporaryDir folder;
  const QString picture = QDir(folder.path()).filePath(QStringLiteral("wide.png"));
  QImage image(64, 24, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));
  EXPECT_EQ(ImagePixelSize(picture), QSize(64, 24));
  EXPECT_FALSE(ImagePixelSize(folder.path()).isValid());

  QString shown;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ran = true;
    if (!dialog) return;
    auto* size = dialog->findChild<QLabel*>(QStringLiteral("ImagePixelSize"));
    if (size) {
      // The folder is read in the background; the cursor is put on the file, as the user
      // does, once it is in.
      auto* model = dialog->findChild<QFileSystemModel*>();
      auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
      ASSERT_TRUE(model && list);
      EXPECT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex file = model->index(picture);
        if (file.isValid()) list->setCurrentIndex(file);
        return !size->text().isEmpty();
      }));
      shown = size->text();
      EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("ImagePreview"))->pixmap().isNull());
    }
    dialog->reject();
  });
  DialogPrompts prompts;
  Prompts::FileRequest request;
  request.directory = folder.path();
  request.filter = QStringLiteral("Graphics|*.png;*.PNG;");
  EXPECT_EQ(prompts.OpenImage(request), std::nullopt);
  EXPECT_TRUE(ran);
  EXPECT_EQ(shown, "64 x 24 pixels");
}

// Patterns of the program's filters find files in either letter case, whichever dialog
// the desktop supplies: each is offered as written, lower- and upper-cased.
TEST(ImageChooser, FilterPatternsMatchBothLetterCases) {
  EXPECT_EQ(Prompts::QtNameFilters(QStringLiteral(
                "Graphics|*.JPG;*.GIF;*.PNG|Quorvane Coordinate Files: *.cor|*.COR|All|*")),
            QStringList({QStringLiteral("Graphics (*.JPG *.jpg *.GIF *.gif *.PNG *.png)"),
                         QStringLiteral("Quorvane Coordinate Files: *.cor (*.COR *.cor)"),
                         QStringLiteral("All (*)")}));
  EXPECT_EQ(Prompts::QtNameFilters(QStringLiteral("Web Documents|*.htm;*.Html;")),
            QStringList({QStringLiteral("Web Documents (*.htm *.HTM *.Html *.html *.HTML)")}));
}

}  // namespace
