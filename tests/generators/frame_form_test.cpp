// The frame creator driven as a user drives it: bars dragged, frames stepped through and
// edited, settings saved and opened again.
#include "generators/frame_form.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/html_viewer.h"
#include "platform/three_way_splitter.h"
#include "qt_printers.h"
#include "scripted_prompts.h"
#include "viewer_driver.h"

namespace {

class FrameFormTest : public ::testing::Test {
 protected:
  std::unique_ptr<TFrameForm> Open(std::optional<FrameSetPage> pageFrames = std::nullopt) {
    TFrameForm::Setup setup{Folder.path(), QStringLiteral("Web Documents|*.htm;*.html"),
                            std::move(pageFrames)};
    auto form = std::make_unique<TFrameForm>(Prompts, setup, LastSettings);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  QString Path(const QString& name) const { return Folder.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Edits the current frame's fields and leaves them, as the user does.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    field->insert(text);
    emit field->editingFinished();
  }
  // The text cell `frame` shows once the cells are drawn.
  static QString CellText(TFrameForm& form, int frame) {
    if (!viewer_driver::WaitFor([&] { return !form.CellsBusy(); })) return "(still drawing)";
    return viewer_driver::Evaluate(*form.CellViewer,
                                   QString("document.getElementById('f%1').contentDocument"
                                           ".body.innerText")
                                       .arg(frame))
        .toString()
        .trimmed();
  }
  static QStringList Visible(const TFrameForm& form) {
    QStringList shown;
    for (int frame = 1; frame <= FrameCount; ++frame)
      if (form.Cell(frame)->isVisibleTo(const_cast<TFrameForm*>(&form)))
        shown << QString::number(frame);
    return shown;
  }

  QTemporaryDir Folder;
  ScriptedPrompts Prompts;
  QString LastSettings;
};

TEST_F(FrameFormTest, BarsShapeTheGridAndNextStepsThroughTheFramesInUse) {
  auto form = Open();
  EXPECT_EQ(form->BarLabel(1, 1)->text(), "33");
  EXPECT_EQ(form->ScrollBar(1, 2)->value(), 67);
  // A bar dragged past its scroll bar's range springs back to its end.
  form->SplitMove(1, 1, 80);
  EXPECT_EQ(form->Splitter(1)->Bar(1), 66);
  // One frame left in row 1: bar 2 fully right, then bar 1.
  form->SplitMove(1, 2, 100);
  form->SplitMove(1, 1, 99);
  EXPECT_EQ(form->BarLabel(1, 1)->text(), "99");
  EXPECT_EQ(form->ScrollBar(1, 1)->maximum(), 100);
  // Row 3 removed through its scroll bar.
  form->ScrollBar(0, 2)->setValue(100);
  EXPECT_EQ(form->BarLabel(0, 2)->text(), "100");
  EXPECT_EQ(Visible(*form), QStringList({"1", "4", "5", "6"}));

  form->NextClick();
  EXPECT_EQ(form->CurrentStep(), TFrameForm::SettingsStep);
  EXPECT_FALSE(form->ScrollBar(0, 1)->isEnabled());  // the layout is locked
  EXPECT_FALSE(form->Splitter(2)->handle(1)->isEnabled());
  std::vector<int> visited{form->CurrentFrame()};
  for (int i = 0; i < 4; ++i) {
    form->NextClick();
    visited.push_back(form->CurrentFrame());
  }
  EXPECT_EQ(visited, std::vector<int>({1, 4, 5, 6, 6}));
  EXPECT_EQ(form->FrameName->text(), "Frame: 6");
  EXPECT_TRUE(form->Finished->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Next->isVisibleTo(form.get()));

  form->PrevClick();
  EXPECT_EQ(form->CurrentFrame(), 5);
  EXPECT_FALSE(form->Finished->isVisibleTo(form.get()));
  form->PrevClick();
  form->PrevClick();
  EXPECT_EQ(form->CurrentFrame(), 1);
  form->PrevClick();
  EXPECT_EQ(form->CurrentStep(), TFrameForm::LayoutStep);
  EXPECT_TRUE(form->ScrollBar(0, 1)->isEnabled());
  EXPECT_FALSE(form->Prev->isEnabled());

  form->FramesOkClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const QStringList lines = form->Lines();
  EXPECT_EQ(lines.mid(4, 8),
            QStringList({R"(<FRAMESET ROWS="33%,*">)", R"(<FRAME SRC="" NAME="Frame: 1">)",
                         R"(<FRAMESET COLS="33%,*,34%">)", R"(<FRAME SRC="" NAME="Frame: 4">)",
                         R"(<FRAME SRC="" NAME="Frame: 5">)", R"(<FRAME SRC="" NAME="Frame: 6">)",
                         "</FRAMESET>", "</FRAMESET>"}));
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(FrameFormTest, EditingAFrameStoresItsSettingsAndShowsItsPage) {
  QDir(Folder.path()).mkdir("sub");
  Write("sub/menu.htm", "<BODY>The menu page</BODY>");
  auto form = Open();
  form->NextClick();

  // A browsed page is named from the page's folder and shown in its cell.
  Prompts.AnswerFile(Path("sub/menu.htm"));
  form->SpeedButton1->click();
  EXPECT_EQ(form->SrcName->text(), "sub/menu.htm");
  EXPECT_EQ(CellText(*form, 1), "The menu page");

  Type(form->FrameName, R"(main "left")");
  form->MarginWidth->setValue(0);
  form->Scrolling->setCurrentIndex(2);
  form->AllowResize->setChecked(false);
  EXPECT_EQ(form->FrameCaption->text(), R"(main "left")");
  // A source that is not there shows the name instead.
  Type(form->SrcName, "gone.htm");
  EXPECT_EQ(CellText(*form, 1), R"(main "left")");

  // A blank name is refused and the old one kept.
  Type(form->FrameName, "");
  EXPECT_EQ(Prompts.Texts(), QStringList({"Frame name cannot be blank."}));
  form->NextClick();
  EXPECT_EQ(form->CurrentFrame(), 1);
  EXPECT_EQ(form->Frames()[0].Name, R"(main "left")");
  Type(form->FrameName, "main");

  // The fields take only what a frame file can keep.
  form->FrameName->insert(QStringLiteral("\u6f22"));
  form->SrcName->setFocus();
  form->SrcName->selectAll();
  form->SrcName->insert(QString(100, 'a'));
  emit form->SrcName->editingFinished();
  EXPECT_EQ(form->Frames()[0].Source, QString(80, 'a'));
  EXPECT_EQ(form->Frames()[0].Name, "main");

  form->FramesOkClick();
  EXPECT_TRUE(form->Lines().contains(QStringLiteral(R"(<FRAME SRC=")") + QString(80, 'a') +
                                     R"(" NAME="main" MARGINWIDTH="0" NORESIZE SCROLLING="NO">)"));
}

TEST_F(FrameFormTest, SavedSettingsOpenAgainByteForByte) {
  auto form = Open();
  form->ByColumns->click();
  form->SplitMove(0, 2, 100);
  form->ScrollBar(2, 1)->setValue(20);
  form->ScrollBar(2, 2)->setValue(45);
  form->NextClick();
  form->NextClick();
  Type(form->FrameName, QStringLiteral("Caf\u00e9"));
  form->MarginHeight->setValue(4);
  Prompts.AnswerFile(Path("a.set"));
  form->Save1->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 1);
  EXPECT_EQ(Read(Path("a.set")), "1\r\n100\r\n33\r\n66\r\n33\r\n45\r\n20\r\n66\r\n33\r\n");
  const QByteArray par = Read(Path("a.par"));
  ASSERT_EQ(par.size(), 1728);
  EXPECT_EQ(par.mid(192 + 102, 5).toHex(), "04436166e9");  // "Café" in Windows-1252
  const FrameLayout layout = form->Layout();
  const FrameRecords frames = form->Frames();

  // Saving over them asks first; Cancel leaves them.
  Prompts.AnswerFile(Path("a.set"));
  Prompts.Answer(Prompts::Answer::Cancel);
  form->Save1->trigger();
  EXPECT_EQ(Prompts.Texts(), QStringList({"Overwrite existing file?"}));

  auto again = Open();
  Prompts.AnswerFile(Path("a.set"));
  again->Open1->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 4);
  EXPECT_EQ(again->Layout(), layout);
  EXPECT_EQ(again->Frames(), frames);
  EXPECT_EQ(Visible(*again), QStringList({"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(LastSettings, Path("a.set"));
  Prompts.AnswerFile(Path("b.set"));
  again->Save1->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.fileName, Path("a.set"));
  EXPECT_EQ(Read(Path("b.set")), Read(Path("a.set")));
  EXPECT_EQ(Read(Path("b.par")), par);
}

TEST_F(FrameFormTest, ASaveThatCannotWriteBothFilesLeavesTheOldPairAsItWas) {
  auto form = Open();
  // The settings file cannot be written (a folder holds its name); its frame file is put
  // back, or taken away when there was none.
  QDir(Folder.path()).mkdir("new.set");
  QDir(Folder.path()).mkdir("old.set");
  Write("old.par", "the old frames");
  // The frame file cannot be written: the settings beside it stay as they were.
  Write("kept.set", "the old layout");
  QDir(Folder.path()).mkdir("kept.par");
  for (const QString& name :
       {QStringLiteral("new"), QStringLiteral("old"), QStringLiteral("kept")}) {
    Prompts.AnswerFile(Path(name + ".set"));
    Prompts.Answer(Prompts::Answer::Ok);
    form->Save1->trigger();
  }
  EXPECT_FALSE(QFileInfo::exists(Path("new.par")));
  EXPECT_EQ(Read(Path("old.par")), "the old frames");
  EXPECT_TRUE(LastSettings.isEmpty());
  const QStringList texts = Prompts.Texts();
  EXPECT_EQ(Read(Path("kept.set")), "the old layout");
  ASSERT_EQ(texts.size(), 6) << texts.join('|').toStdString();  // asked, then failed, each time
  EXPECT_EQ(texts[0], "Overwrite existing file?");
  EXPECT_TRUE(texts[1].contains(Path("new.set"))) << texts[1].toStdString();
  EXPECT_TRUE(texts[3].contains(Path("old.set"))) << texts[3].toStdString();
  EXPECT_TRUE(texts[5].contains(Path("kept.par"))) << texts[5].toStdString();
}

TEST_F(FrameFormTest, OpenAppliesNothingUnlessBothFilesAreSound) {
  Write("good.set", "1\r\n90\r\n20\r\n50\r\n40\r\n66\r\n33\r\n66\r\n33\r\n");
  QByteArray par;
  QString reason;
  FrameRecords frames;
  frames[0].Name = "loaded";
  ASSERT_TRUE(FrameFileBytes(frames, &par, &reason));
  const struct {
    const char* name;
    QByteArray set;
    QByteArray par;
  } cases[] = {
      {"short frame file", Read(Path("good.set")), par.left(1000)},
      {"length byte over 80", Read(Path("good.set")), QByteArray(par).replace(102, 1, "\x51")},
      {"settings not numeric", "1\r\n90\r\nx\r\n", par},
  };
  auto form = Open();
  form->NextClick();
  const FrameRecords before = form->Frames();
  for (const auto& c : cases) {
    Write("bad.set", c.set);
    Write("bad.par", c.par);
    Prompts.Messages.clear();
    Prompts.AnswerFile(Path("bad.set"));
    form->Open1->trigger();
    ASSERT_EQ(Prompts.Messages.size(), 1u) << c.name;
    EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
    EXPECT_EQ(form->Layout(), FrameLayout()) << c.name;
    EXPECT_EQ(form->Frames(), before) << c.name;
    EXPECT_EQ(form->CurrentStep(), TFrameForm::SettingsStep) << c.name;
  }
  Prompts.AnswerFile(Path("bad.set"));  // its frame file is missing
  Write("bad.set", Read(Path("good.set")));
  QFile::remove(Path("bad.par"));
  Prompts.Messages.clear();
  form->Open1->trigger();
  EXPECT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(form->Layout(), FrameLayout());
}

TEST_F(FrameFormTest, ReopensThePagesFrameSet) {
  EXPECT_FALSE(Open()->ReopenPageFrameSet1->isEnabled());
  FrameLayout layout;
  layout.Main = {50, 100};
  layout.Rows[0] = {100, 100};
  FrameRecords frames;
  frames[0] = {"top.htm", 2, -1, "top", FrameScrolling::Yes, true};
  frames[3] = {"left.htm", -1, -1, "left", FrameScrolling::Auto, false};
  frames[4].Name = "right";
  const QStringList page = FrameSetLines(layout, frames, "Site", false);
  auto form = Open(ReadFrameSetPage(page.join("\r\n")));
  form->ReopenPageFrameSet1->trigger();
  EXPECT_EQ(form->PageTitle->text(), "Site");
  EXPECT_FALSE(form->NoFrame->isChecked());
  EXPECT_EQ(Visible(*form), QStringList({"1", "4", "5", "6"}));
  form->FramesOkClick();
  EXPECT_EQ(form->Lines(), page);
}

// The cells' pages, each in a document of its own drawn at its cell's place.
TEST_F(FrameFormTest, EachCellShowsItsOwnPageAtItsPlace) {
  QDir(Folder.path()).mkdir("sub dir");
  Write("sub dir/style.css", "p { color: rgb(0, 128, 0) }");
  Write("sub dir/menu.htm",
        "<HTML><HEAD><LINK REL=stylesheet HREF=\"style.css\"></HEAD>"
        "<BODY BGCOLOR=\"#FFFF00\"><P ID=m>Menu</P></BODY></HTML>");
  // Windows-1252, and taller than its cell.
  Write("old.htm", "<BODY>caf\xe9<DIV STYLE=\"height: 3000px\"></DIV></BODY>");
  Write("tricky.htm",
        "<BODY><P>before</SCRIPT><!-- <SCRIPT> -->after</P>"
        "<SCRIPT>document.body.innerText = 'ran';</SCRIPT></BODY>");
  FrameLayout layout;
  layout.Main = {50, 100};      // two rows, of which
  layout.Rows[1] = {100, 100};  // the second is one cell
  FrameRecords frames;
  frames[0] = {"sub dir/menu.htm", -1, -1, "menu", FrameScrolling::Auto, true};
  frames[1] = {"old.htm", -1, -1, "old", FrameScrolling::Auto, true};
  frames[2] = {"tricky.htm", -1, -1, "tricky", FrameScrolling::Auto, true};
  frames[3] = {"gone.htm", -1, -1, "missing", FrameScrolling::Auto, true};
  auto form = Open(ReadFrameSetPage(FrameSetLines(layout, frames, "Site", false).join("\r\n")));
  form->ReopenPageFrameSet1->trigger();

  EXPECT_EQ(CellText(*form, 1), "Menu");
  EXPECT_EQ(CellText(*form, 2), QString::fromUtf8("caf\u00e9"));
  // A page's text can neither end the drawing script nor run scripts of its own.
  EXPECT_EQ(CellText(*form, 3), "beforeafter");
  EXPECT_EQ(CellText(*form, 4), "missing");  // a source that is not there shows the name
  auto cellScript = [&](int frame, const QString& script) {
    return viewer_driver::Evaluate(
        *form->CellViewer,
        QString("(function (cell) { return %2; })(document.getElementById('f%1'))")
            .arg(frame)
            .arg(script));
  };
  // The page's style sheet is read from its own folder, and its body keeps its colour.
  EXPECT_EQ(cellScript(1, "getComputedStyle(cell.contentDocument.getElementById('m')).color"),
            "rgb(0, 128, 0)");
  EXPECT_EQ(cellScript(1, "getComputedStyle(cell.contentDocument.body).backgroundColor"),
            "rgb(255, 255, 0)");

  // Where a place lies in the viewer behind the splitters.
  auto inViewer = [&](QWidget* place) {
    return place->mapTo(form.get(), QPoint(0, 0)) -
           form->CellViewer->mapTo(form.get(), QPoint(0, 0));
  };
  // Each cell stands where its place is, and cells not in use are not drawn.
  for (int frame = 1; frame <= FrameCount; ++frame) {
    QWidget* place = form->Cell(frame);
    const bool shown = place->isVisibleTo(form.get());
    EXPECT_EQ(cellScript(frame, "cell.style.display").toString(), shown ? "block" : "none")
        << frame;
    if (!shown) continue;
    const QPoint at = inViewer(place);
    EXPECT_EQ(
        cellScript(frame,
                   "[cell.offsetLeft, cell.offsetTop, cell.offsetWidth, "
                   "cell.offsetHeight].join()")
            .toString(),
        QString("%1,%2,%3,%4").arg(at.x()).arg(at.y()).arg(place->width()).arg(place->height()))
        << frame;
  }
  // A bar dragged moves the cells without drawing their pages again: the viewer loads
  // nothing, neither at once nor a little later.
  ASSERT_FALSE(form->CellsBusy());
  int loads = 0;
  const QMetaObject::Connection counting =
      QObject::connect(form->CellViewer, &QWebEngineView::loadStarted, [&] { ++loads; });
  form->Splitter(1)->SetBar(1, 60);
  form->SplitMove(1, 1, 60);
  const QPoint second = inViewer(form->Cell(2));
  EXPECT_TRUE(viewer_driver::WaitFor(
      [&] { return cellScript(2, "cell.offsetLeft").toInt() == second.x(); }));
  EXPECT_FALSE(viewer_driver::WaitFor([&] { return loads > 0; }, 1000));
  EXPECT_EQ(loads, 0);
  QObject::disconnect(counting);

  // The wheel over a cell scrolls that cell's page.
  QWheelEvent wheel(QPointF(5, 5), form->Cell(2)->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form->Cell(2), &wheel);
  EXPECT_TRUE(viewer_driver::WaitFor(
      [&] { return cellScript(2, "cell.contentWindow.scrollY").toInt() == 120; }));
  EXPECT_EQ(cellScript(1, "cell.contentWindow.scrollY").toInt(), 0);
}

}  // namespace
