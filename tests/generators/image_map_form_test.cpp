// The image map editor driven as a user drives it: clicks on the picture, the style list
// over the grid, the buttons and the File menu.
#include "generators/image_map_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "generators/map_picture.h"
#include "map_area_printer.h"
#include "scripted_prompts.h"

namespace {

// Each test gets its own temporary folder holding a 200 by 150 picture of one flat colour, and a
// ScriptedPrompts that hands the form its scripted answers and records every message it shows.
class ImageMapFormTest : public ::testing::Test {
 protected:
  // The fill is far from white, so a white pixel found on the canvas later can only come from an
  // outline the form drew.
  ImageMapFormTest() {
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    EXPECT_TRUE(picture.save(Picture));
  }

  // An empty path opens the fixture's picture. Waiting for exposure lets later mouse clicks reach
  // a mapped window; the form lives until the returned pointer is dropped or replaced.
  std::unique_ptr<TSimpleForm> Open(const QString& path = QString()) {
    auto form = std::make_unique<TSimpleForm>(path.isEmpty() ? Picture : path, Prompts);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  // Chooses a shape for a row as the user does: a click on its cell of column 0, then the
  // shape typed into the style list that appears there.
  static void ChooseShape(TSimpleForm& form, int row, const QString& shape) {
    // Grid column 0 is the table's vertical header and grid row 0 its horizontal header, so grid
    // row r is table row r - 1; for row 1 the click lands 10 pixels in, halfway down table row 0.
    QHeaderView* header = form.CoordGrid->verticalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(10, header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2));
    // The style list shows only after that click; typing into its line edit sets the row's shape,
    // and an empty shape types nothing.
    EXPECT_TRUE(form.MapStyle->isVisible());
    QTest::keyClicks(form.MapStyle->lineEdit(), shape);
  }
  // MultiImage1 is as large as the picture, so a widget position is also a picture pixel.
  static void Click(TSimpleForm& form, QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(form.MultiImage1, button, {}, pixel);
  }
  // Picks points on the picture for a row; points are given as the grid shows them.
  static void Pick(TSimpleForm& form, const std::vector<QPoint>& points) {
    // BitBtn1 starts picking. The grid shows positions one higher than the pixel, so each point is
    // clicked one pixel up and left: {10, 20} clicks pixel (9, 19) and the grid records 10 and 20.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    for (const QPoint& p : points) Click(form, p - QPoint(1, 1));
  }
  // Coordinates start at grid column 2, after type and link; empty cells are skipped, so the list
  // holds only what was recorded.
  static QStringList RowCells(const TSimpleForm& form, int row) {
    QStringList cells;
    for (int column = 2; column < MapGridColumns; ++column)
      if (!form.Cell(column, row).isEmpty()) cells << form.Cell(column, row);
    return cells;
  }
  // Writes the cell straight through SetCell, with no keyboard editing.
  static void Type(TSimpleForm& form, int column, int row, const QString& text) {
    form.SetCell(column, row, text);
  }

  // Dir must stay declared before Picture, whose initializer takes its path from it; members
  // initialize in declaration order.
  QTemporaryDir Dir;
  QString Picture = Dir.filePath(QStringLiteral("photo.jpg"));
  ScriptedPrompts Prompts;
};

TEST_F(ImageMapFormTest, ShowsThePictureWithTheGridHeadings) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Image Mapping"));
  EXPECT_EQ(form->MultiImage1->size(), QSize(200, 150));
  EXPECT_EQ(form->Cell(0, 0), QStringLiteral("Map Type"));
  EXPECT_EQ(form->Cell(1, 0), QStringLiteral("Link To:"));
  // The heading row and column are the table's headers, so 19 table rows and 49 columns make a
  // grid of 20 by 50.
  EXPECT_EQ(form->CoordGrid->rowCount() + 1, 20);
  EXPECT_EQ(form->CoordGrid->columnCount() + 1, 50);
  EXPECT_EQ(form->MapName(), QString());
  // Pixel (41, 17) reads as 42 and 18, the one-based positions the grid also records.
  QTest::mouseMove(form->MultiImage1, QPoint(0, 0));
  QTest::mouseMove(form->MultiImage1, QPoint(41, 17));
  EXPECT_EQ(form->XPos->text(), QStringLiteral("42"));
  EXPECT_EQ(form->YPos->text(), QStringLiteral("18"));
  EXPECT_FALSE(form->SavedToPage());
}

// Text that is no image makes loading fail; exactly one error is shown, and it starts with the
// full path.
TEST_F(ImageMapFormTest, PictureThatCannotBeReadIsReportedWithItsPath) {
  const QString broken = Dir.filePath(QStringLiteral("broken.jpg"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  auto form = Open(broken);
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_TRUE(Prompts.Texts()[0].startsWith(QStringLiteral("Could not read the picture ") + broken))
      << Prompts.Texts()[0].toStdString();
}

TEST_F(ImageMapFormTest, RectRowTakesExactlyTwoClicksAndIsDrawnInWhite) {
  auto form = Open();
  ChooseShape(*form, 1, QStringLiteral("rect"));
  EXPECT_EQ(form->Cell(0, 1), QStringLiteral("rect"));
  // Picking begins with the button and keeps ChooseLocation shown until the shape has its points.
  QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(form->Picking());
  EXPECT_TRUE(form->ChooseLocation->isVisible());
  Click(*form, QPoint(9, 19));
  Click(*form, QPoint(29, 39));
  EXPECT_FALSE(form->Picking());
  EXPECT_FALSE(form->ChooseLocation->isVisible());
  // A rect stops picking after its second click, so this third click records nothing and the row
  // keeps four cells.
  Click(*form, QPoint(50, 50));
  EXPECT_EQ(RowCells(*form, 1), QStringList({"10", "20", "30", "40"}));
  const QImage& canvas = form->MultiImage1->Canvas();
  // (9, 19) is a corner and (20, 39) lies on the bottom edge, while (20, 30) is inside: only the
  // outline is painted.
  EXPECT_EQ(canvas.pixelColor(9, 19), QColor(Qt::white));
  EXPECT_EQ(canvas.pixelColor(20, 39), QColor(Qt::white));
  EXPECT_NE(canvas.pixelColor(20, 30), QColor(Qt::white));

  // Setting positions again starts the row afresh: the old rectangle goes.
  Pick(*form, {{100, 100}});
  // Only the new point remains in the row.
  EXPECT_EQ(RowCells(*form, 1), QStringList({"100", "100"}));
  EXPECT_NE(form->MultiImage1->Canvas().pixelColor(9, 19), QColor(Qt::white));
}

TEST_F(ImageMapFormTest, PolyRowTakesPointsUntilRightClickOrTwentyFour) {
  auto form = Open();
  // Pixel (30, 9) lies on the first edge, from (9, 9) to (59, 9), so its colour is read before
  // anything is drawn.
  const QRgb clean = form->MultiImage1->Canvas().pixel(30, 9);
  ChooseShape(*form, 2, QStringLiteral("poly"));
  Pick(*form, {{10, 10}, {60, 10}, {60, 60}});
  EXPECT_TRUE(form->Picking());
  // A right click ends picking without adding its point, and the left click at (80, 80) that
  // follows is ignored.
  Click(*form, QPoint(5, 5), Qt::RightButton);
  EXPECT_FALSE(form->Picking());
  Click(*form, QPoint(80, 80));
  EXPECT_EQ(RowCells(*form, 2), QStringList({"10", "10", "60", "10", "60", "60"}));
  // The outline is drawn by inverting the pixels beneath.
  EXPECT_EQ(form->MultiImage1->Canvas().pixel(30, 9) & RGB_MASK, ~clean & RGB_MASK);

  std::vector<QPoint> many;
  for (int i = 1; i <= 30; ++i) many.push_back({i * 5, i * 4});
  // Thirty points are offered but picking stops by itself at 24: 24 pairs fill grid columns 2 to
  // 49, the last of the 50, and the 24th point is (24 * 5, 24 * 4) = (120, 96).
  Pick(*form, many);
  EXPECT_FALSE(form->Picking());
  EXPECT_EQ(RowCells(*form, 2).size(), 48);
  EXPECT_EQ(form->Cell(48, 2), QStringLiteral("120"));
  EXPECT_EQ(form->Cell(49, 2), QStringLiteral("96"));
}

TEST_F(ImageMapFormTest, SetPositionsOnDefaultOrEmptyRowRecordsNothing) {
  // An empty shape and default both refuse picking: the button neither starts it nor shows
  // ChooseLocation, and the typed 7 stays alone in the row.
  for (const QString& shape : {QString(), QStringLiteral("default")}) {
    auto form = Open();
    if (!shape.isEmpty()) ChooseShape(*form, 3, shape);
    // Table cell (2, 0) lies in grid row 3, which makes that row current even when no shape was
    // chosen by a header click.
    form->CoordGrid->setCurrentCell(2, 0);
    Type(*form, 2, 3, QStringLiteral("7"));
    Pick(*form, {{10, 10}, {20, 20}});
    EXPECT_FALSE(form->Picking()) << shape.toStdString();
    EXPECT_FALSE(form->ChooseLocation->isVisible());
    EXPECT_EQ(RowCells(*form, 3), QStringList{"7"}) << shape.toStdString();
  }
}

TEST_F(ImageMapFormTest, SavesTheMapToThePageOnlyWithAValidName) {
  auto form = Open();
  ChooseShape(*form, 1, QStringLiteral("rect"));
  Pick(*form, {{10, 20}, {30, 40}});
  Type(*form, 1, 1, QStringLiteral("page.htm"));
  Type(*form, 1, 2, QStringLiteral("nowhere.htm"));  // no shape: not an area
  ChooseShape(*form, 3, QStringLiteral("circle"));
  // The second point lies 3 across and 4 down from the centre, so the saved radius is 5.
  Pick(*form, {{100, 100}, {103, 104}});
  Type(*form, 1, 3, QStringLiteral("say\"so\".htm"));
  // Table row 2 is grid row 3, the circle, so the alt text typed next belongs to that area.
  form->CoordGrid->setCurrentCell(2, 1);
  QTest::keyClicks(form->AltText, QStringLiteral("Round"));

  // Saving without a name shows a single message and leaves the form open and unsaved.
  form->SaveReturn->trigger();
  EXPECT_EQ(Prompts.Texts(),
            QStringList{"You must give your map a name first.  Click the button \"Map Name\" to "
                        "assign it a name."});
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->SavedToPage());

  // A name with a blank is refused and MapName stays empty; the next answer, nav, is taken.
  Prompts.AnswerInput(QStringLiteral("my map"));
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  EXPECT_EQ(Prompts.Texts().last(), QStringLiteral("A map name cannot contain blanks or quotes."));
  EXPECT_EQ(form->MapName(), QString());
  Prompts.AnswerInput(QStringLiteral("nav"));
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  form->SaveReturn->trigger();
  EXPECT_TRUE(form->SavedToPage());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->MapName(), QStringLiteral("nav"));
  // Only rows with a shape become areas, so row 2's link is dropped; quotes in row 3's link are
  // written as &quot;, and ALT appears only where alt text was given.
  EXPECT_EQ(
      form->MapLines(),
      QStringList(
          {R"(<MAP NAME="nav">)", R"(<AREA SHAPE=rect  COORDS=" 10, 20, 30, 40" HREF="page.htm">)",
           R"(<AREA SHAPE=circle  COORDS=" 100, 100, 5" HREF="say&quot;so&quot;.htm" ALT="Round">)",
           "</MAP>"}));
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(ImageMapFormTest, CoordinateFileRoundTripsAndRefusesOtherFiles) {
  const QString cor = Dir.filePath(QStringLiteral("areas.cor"));
  QList<MapArea> saved;
  {
    auto form = Open();
    ChooseShape(*form, 1, QStringLiteral("poly"));
    Pick(*form, {{5, 5}, {50, 5}, {25, 40}});
    // A right click closes the triangle at three points.
    Click(*form, QPoint(0, 0), Qt::RightButton);
    ChooseShape(*form, 2, QStringLiteral("circle"));
    Pick(*form, {{100, 100}, {110, 100}});
    Type(*form, 1, 2, QStringLiteral("c.htm"));
    ChooseShape(*form, 3, QStringLiteral("default"));
    Type(*form, 1, 3, QStringLiteral("home.htm"));
    // Kept to compare with what a later load brings back.
    saved = form->Areas();
    Prompts.AnswerFile(cor);
    form->SaveCoord->trigger();
    EXPECT_EQ(Prompts.LastFileRequest.filter,
              QStringLiteral("External Map Files|*.MAP|Quorvane Coordinate Files *.cor|*.COR"));
    // SaveCoord asks with filter index 1, whereas SaveFile asks with index 0.
    EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 1);
    // Saved areas close without a question.
    form->Exit1->trigger();
    EXPECT_FALSE(form->isVisible());
  }
  EXPECT_TRUE(QFile(cor).exists());
  auto form = Open();
  // Areas not saved yet are replaced only on the user's word.
  ChooseShape(*form, 5, QStringLiteral("rect"));
  // Row 5 now holds a rect without points; the load below asks before replacing, and No keeps
  // exactly these areas.
  const QList<MapArea> own = form->Areas();
  Prompts.AnswerFile(cor);
  Prompts.Answer(Prompts::Answer::No);
  form->LoadCoord->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.filter,
            QStringLiteral("Graphics|*.JPG;*.GIF;*.PNG|Quorvane Coordinate Files: *.cor|*.COR"));
  EXPECT_EQ(Prompts.Texts().last(),
            QStringLiteral("Replace the areas of this map with those in %1?").arg(cor));
  EXPECT_EQ(form->Areas(), own);
  Prompts.AnswerFile(cor);
  Prompts.Answer(Prompts::Answer::Yes);
  form->LoadCoord->trigger();
  // Yes replaces every row with the saved ones, shapes and points included.
  EXPECT_EQ(form->Areas(), saved);
  EXPECT_EQ(form->Cell(0, 1), QStringLiteral("poly"));
  EXPECT_EQ(RowCells(*form, 2), QStringList({"100", "100", "110", "100"}));

  // The picture is not a coordinate file: the grid stays as it was.
  Prompts.AnswerFile(Picture);
  // A picture chosen as a coordinate file is refused by name, and a missing file is reported as
  // unreadable; neither touches the areas.
  form->LoadCoord->trigger();
  EXPECT_EQ(Prompts.Texts().last(),
            Picture + QStringLiteral(" is not a Quorvane coordinate file."));
  EXPECT_EQ(form->Areas(), saved);
  const QString missing = Dir.filePath(QStringLiteral("gone.cor"));
  Prompts.AnswerFile(missing);
  form->LoadCoord->trigger();
  EXPECT_TRUE(Prompts.Texts().last().startsWith(QStringLiteral("Could not read ") + missing));
  EXPECT_EQ(form->Areas(), saved);
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(ImageMapFormTest, ServerMapFileIsWrittenWithTheUsersWordAndErrorsNameThePath) {
  auto form = Open();
  ChooseShape(*form, 1, QStringLiteral("rect"));
  Pick(*form, {{10, 20}, {30, 40}});
  Type(*form, 1, 1, QStringLiteral("page.htm"));
  const QString map = Dir.filePath(QStringLiteral("nav.map"));
  Prompts.AnswerFile(map);
  form->SaveFile->trigger();
  // SaveFile asks with filter index 0.
  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 0);
  QFile file(map);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  // Twenty line ends: one comment line and one line for each of the 19 area rows, empty rows
  // written as three blanks, as row 2 shows.
  EXPECT_EQ(bytes.count("\r\n"), 20);
  EXPECT_TRUE(
      bytes.startsWith("#This file should be pointed to by an entry in IMAGEMAP.CNF\r\n"
                       "rect  page.htm  10,20 30,40\r\n   \r\n"));

  // An existing file is replaced only on the user's word.
  Type(*form, 1, 1, QStringLiteral("other.htm"));
  // Cancel at the overwrite question leaves the earlier bytes as they were.
  Prompts.AnswerFile(map);
  Prompts.Answer(Prompts::Answer::Cancel);
  form->SaveFile->trigger();
  EXPECT_EQ(Prompts.Texts().last(), QStringLiteral("Overwrite existing file?"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  // A folder that does not exist makes the write fail, and the error names the full path.
  const QString nowhere = Dir.filePath(QStringLiteral("missing/nav.map"));
  Prompts.AnswerFile(nowhere);
  form->SaveFile->trigger();
  EXPECT_TRUE(Prompts.Texts().last().contains(nowhere)) << Prompts.Texts().last().toStdString();
  EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error);
}

TEST_F(ImageMapFormTest, AsksBeforeDiscardingAreas) {
  auto form = Open();
  form->Exit1->trigger();  // nothing to lose
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(Prompts.Messages.empty());

  // Reassigning destroys the first form before the second is shown.
  form = Open();
  ChooseShape(*form, 1, QStringLiteral("rect"));
  Pick(*form, {{10, 20}, {30, 40}});
  // No keeps the form open; closing the window itself asks the same question, and Yes lets it go.
  Prompts.Answer(Prompts::Answer::No);
  form->Exit1->trigger();
  EXPECT_TRUE(form->isVisible());
  Prompts.Answer(Prompts::Answer::Yes);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Discard the areas of this map?", "Discard the areas of this map?"}));
  // Leaving discards the areas; nothing reaches the page.
  EXPECT_FALSE(form->SavedToPage());
}

TEST_F(ImageMapFormTest, GridEditsRefreshDeleteAndAltText) {
  auto form = Open();
  ChooseShape(*form, 1, QStringLiteral("rect"));
  Pick(*form, {{10, 10}, {20, 20}});
  ChooseShape(*form, 2, QStringLiteral("rect"));
  Pick(*form, {{50, 50}, {70, 70}});
  // ChooseShape left row 2 current, so the alt text belongs to its area.
  QTest::keyClicks(form->AltText, QStringLiteral("Second"));
  // The style list sits over its cell and goes when the grid scrolls.
  ChooseShape(*form, 2, QString());
  // Scrolling the grid by three rows hides the style list that the header click just before had
  // shown.
  form->CoordGrid->verticalScrollBar()->setValue(3);
  EXPECT_FALSE(form->MapStyle->isVisible());
  form->CoordGrid->verticalScrollBar()->setValue(0);

  // The letter O makes the cell no integer: Button1 reports it, keeps the text and leaves row 1's
  // outline on the canvas.
  Type(*form, 3, 2, QStringLiteral("5O"));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(Prompts.Texts().last(), QStringLiteral("'5O' is not a valid integer value"));
  EXPECT_EQ(form->Cell(3, 2), QStringLiteral("5O"));
  EXPECT_EQ(form->MultiImage1->Canvas().pixelColor(9, 9), QColor(Qt::white));
  Type(*form, 3, 2, QStringLiteral("50"));

  // Table cell (0, 0) lies in grid row 1, so DeleteRow removes the first rectangle; row 2 moves up
  // with its alt text and the row behind it is left empty.
  form->CoordGrid->setCurrentCell(0, 0);
  QTest::mouseClick(form->DeleteRow, Qt::LeftButton);
  EXPECT_EQ(RowCells(*form, 1), QStringList({"50", "50", "70", "70"}));
  EXPECT_EQ(form->Areas()[0].Alt, QStringLiteral("Second"));
  EXPECT_EQ(form->AltText->text(), QStringLiteral("Second"));
  EXPECT_TRUE(form->Areas()[1].IsEmpty());
  // The deleted rectangle is gone from the picture, the other one stays.
  EXPECT_NE(form->MultiImage1->Canvas().pixelColor(9, 9), QColor(Qt::white));
  EXPECT_EQ(form->MultiImage1->Canvas().pixelColor(49, 49), QColor(Qt::white));
}

TEST_F(ImageMapFormTest, LargePictureFitsTheScreenAndKeepsImageCoordinates) {
  const QString large = Dir.filePath(QStringLiteral("large.jpg"));
  QImage picture(6000, 4000, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  // Quality 10 keeps the file of a flat 6000 by 4000 picture small.
  ASSERT_TRUE(picture.save(large, "JPG", 10));
  auto form = Open(large);
  EXPECT_EQ(form->MultiImage1->size(), QSize(6000, 4000));
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  // The picture widget keeps its full size while the window stays within the screen, so the
  // picture scrolls.
  EXPECT_LE(form->frameGeometry().width(), screen.width());
  EXPECT_LE(form->frameGeometry().height(), screen.height());
  EXPECT_GT(form->PictureBox->horizontalScrollBar()->maximum(), 0);
  ChooseShape(*form, 1, QStringLiteral("rect"));
  // Scrolling first brings the target pixels into view so the clicks reach them; the grid still
  // records picture positions, not positions in the view.
  form->PictureBox->ensureVisible(5510, 3510);
  Pick(*form, {{5500, 3500}, {5520, 3530}});
  EXPECT_EQ(RowCells(*form, 1), QStringList({"5500", "3500", "5520", "3530"}));
}

TEST_F(ImageMapFormTest, TurnedPictureIsMeasuredAsShown) {
  QImage picture(300, 100, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  const QString turned = Dir.filePath(QStringLiteral("turned.jpg"));
  QImageWriter writer(turned);
  // Without orientation support no turned file can be made, so the test is skipped.
  if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
    GTEST_SKIP() << "this JPEG writer cannot store an orientation";
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(picture));
  auto form = Open(turned);
  // A 300 by 100 picture turned a quarter is shown as 100 by 300, and the map widget takes that
  // size.
  EXPECT_EQ(form->MultiImage1->size(), QSize(100, 300));
}

}  // namespace
