// The effects notebook against the real main window, page editor and preview: what each
// page adds to the page, the selection it takes over, the files it places beside the
// page and what the user is told.
#include "generators/effects_form.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "platform/drop_down_combo_box.h"
#include "generators/image_map_form.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "shell/page_documents.h"
#include "viewer_driver.h"

namespace {

// Fixture for the effects notebook: each test starts the main window, may open a page written to
// disk, and acts in the notebook through answers queued on Prompts before the notebook is shown.
class EffectsTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }

  // Writes page.htm and loads it as the current page; PagePath is kept so PageFolder can name the
  // folder where copied pictures and classes are expected.
  void OpenPage(const QByteArray& text) {
    PagePath = WritePage("page.htm", text);
    ASSERT_TRUE(Form->Pages().LoadFile(PagePath, false));
  }
  // The notebook the main window owns; the heading test relies on its fields keeping their values
  // between openings.
  TEffectsForm& Fx() { return Form->EffectsForm(); }
  EditorSurface& Editor() { return *Form->WebPage; }
  QString Text() { return Editor().WholeText(); }

  // Opens the notebook on `tab` (or through `launch`) and acts in it as the user; returns
  // whether the window ended with OK.
  bool Run(int tab, const std::function<void(TEffectsForm&)>& steps) {
    // Run shows the notebook on the given tab; Launch lets a test open it another way, such as
    // through a menu command.
    return Launch([this, tab] { Form->ShowEffects(tab); }, steps);
  }
  bool Launch(const std::function<void()>& launch,
              const std::function<void(TEffectsForm&)>& steps) {
    // The queued dialog answer receives the notebook when it is shown, runs the steps in it and
    // returns the notebook's result.
    bool accepted = false;
    Prompts.AnswerDialog([&](QDialog& dialog) {
      EXPECT_EQ(&dialog, &Fx());
      // Reset to Rejected before the steps so a result left by an earlier opening cannot count as
      // OK; only a step that accepts the notebook changes it.
      Fx().setResult(QDialog::Rejected);
      steps(Fx());
      accepted = Fx().result() == QDialog::Accepted;
      return Fx().result();
    });
    launch();
    return accepted;
  }

  // A picture of the given size; `folder` is created when missing.
  static QString WriteImage(const QString& folder, const QString& name, int width, int height,
                            QColor color = Qt::red) {
    // mkpath lets pictures go into subfolders such as images below the page folder.
    QDir().mkpath(folder);
    // A solid fill makes two pictures of equal size differ in bytes when their colours differ,
    // which the same-name cases compare.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return path;
  }
  QString PageFolder() const { return QFileInfo(PagePath).absolutePath(); }

  QString PagePath;
};

// ---------------------------------------------------------------- the frame

TEST_F(EffectsTest, HeadingMenuOpensHeadersAndAddsTheHeadingAsPreviewed) {
  OpenPage("<P>start</P>\n");
  // The caret sits after the 12 characters of <P>start</P>, before the line break; points are line
  // then column, lines counted from 1 and columns from 0.
  Editor().SetSelectionPoints({1, 12, 1, 12});
  const bool accepted = Launch([this] { Form->Command(QStringLiteral("Heading1"))->trigger(); },
                               [this](TEffectsForm& fx) {
                                 EXPECT_EQ(fx.CurrentTab(), TEffectsForm::Headers);
                                 EXPECT_EQ(fx.Notebook->currentWidget()->objectName(), "Headers");
                                 fx.HeaderNumber->setValue(2);
                                 fx.HeaderText->setText(QStringLiteral("Welcome"));
                                 fx.HeadingJustify->buttons()[2]->click();  // center
                                 // Waits until the preview shows the text, so what is added is
                                 // checked against what was previewed.
                                 EXPECT_TRUE(viewer_driver::WaitFor([&] {
                                   return viewer_driver::BodyText(*fx.HTMLTempView) == "Welcome";
                                 }));
                                 fx.BitBtn1->click();
                               });
  EXPECT_TRUE(accepted);
  // Level 2 and the third justify button give H2 with ALIGN="center", placed at the caret before
  // the line break.
  EXPECT_EQ(Text(), "<P>start</P><H2 ALIGN=\"center\">Welcome</H2>\n");
  // Save becomes enabled because the insertion marks the page changed.
  EXPECT_TRUE(Form->Command(QStringLiteral("Save1"))->isEnabled());
  // The fields keep their values for the next opening.
  EXPECT_EQ(Fx().HeaderNumber->value(), 2);
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(EffectsTest, SelectionIsCarriedOverUpTo154Characters) {
  const struct {
    int Length;
    bool Carried;
  } cases[] = {{154, true}, {155, false}, {0, false}};
  const QString line = QString(200, QLatin1Char('x'));
  OpenPage(line.toUtf8() + "\n" + line.toUtf8() + "\n");
  for (const auto& c : cases) {
    // The selection runs over a line break, which the fields do not take.
    Editor().SetSelectionPoints({1, 200 - c.Length / 2, 2, c.Length - c.Length / 2 - 1});
    Run(TEffectsForm::Headers, [&](TEffectsForm& fx) {
      const QString expected = c.Carried ? QString(c.Length - 1, QLatin1Char('x')) : QString();
      EXPECT_EQ(fx.CarriedSelection, expected) << c.Length;
      EXPECT_EQ(fx.HeaderText->text(), expected);
      EXPECT_EQ(fx.Reference->text(), expected);
      EXPECT_EQ(fx.DocText->toPlainText(), expected);
      // Fills the field so the next round shows whether it is emptied or replaced rather than left
      // as typed here.
      fx.HeaderText->setText(QStringLiteral("filled"));  // emptied or replaced next time
      fx.CloseButton->click();
    });
  }
}

TEST_F(EffectsTest, CarriedSelectionGoesToTheClipboardInOneUndoStep) {
  OpenPage("say Welcome now\n");
  Editor().SetSelectionPoints({1, 4, 1, 11});
  Run(TEffectsForm::Headers, [this](TEffectsForm& fx) {
    EXPECT_EQ(fx.HeaderText->text(), "Welcome");
    fx.BitBtn1->click();
  });
  EXPECT_EQ(Text(), "say <H1>Welcome</H1> now\n");
  EXPECT_EQ(QApplication::clipboard()->text(), "Welcome");
  // One undo takes back both the removal of the selection and the inserted heading.
  Editor().undo();
  EXPECT_EQ(Text(), "say Welcome now\n");
}

TEST_F(EffectsTest, DocumentTextInlineJoinsLinesByABlankAndGuideModeAddsLinesInOrder) {
  OpenPage("x\n");
  Editor().SetSelectionPoints({1, 1, 1, 1});
  Run(TEffectsForm::DocumentText, [](TEffectsForm& fx) {
    // Inline, the two typed lines are joined by a blank and wrapped in the Bold tag, after the x
    // at the caret.
    fx.DocText->setPlainText(QStringLiteral("a\nb"));
    fx.TextOption(QStringLiteral("Bold"))->setChecked(true);
    fx.BitBtn1->click();
  });
  EXPECT_EQ(Text(), "x<b>a b</b>\n");

  // Guide mode: the window stays open, inline pages go in as lines, and each Add lands
  // after the one before.
  Editor().SetSelectionPoints({2, 0, 2, 0});
  // GuideMode is set before ShowInGuideMode; Add then leaves the notebook open.
  Fx().GuideMode = true;
  Fx().ShowInGuideMode();
  Fx().SetTab(TEffectsForm::DocumentText);
  Fx().TextOption(QStringLiteral("Bold"))->setChecked(false);
  Fx().DocText->setPlainText(QStringLiteral("a\nb"));
  Fx().BitBtn1->click();
  Fx().SetTab(TEffectsForm::Headers);
  Fx().HeaderText->setText(QStringLiteral("H"));
  Fx().BitBtn1->click();
  EXPECT_TRUE(Fx().isVisible());
  // In guide mode the unbolded text goes in as its two lines, and the heading follows them rather
  // than landing before them.
  EXPECT_EQ(Text(), "x<b>a b</b>\na\nb\n<H1>H</H1>\n\n");
  Fx().CloseButton->click();
  EXPECT_FALSE(Fx().GuideMode);
  EXPECT_TRUE(Fx().TabSet1->isEnabled());
}

// Add with nothing typed and nothing chosen writes nothing, and the program goes on (the
// editor was once handed no text at all, and aborted).
TEST_F(EffectsTest, AddingAnEmptyDocumentTextLeavesThePageAsItWas) {
  OpenPage("x\n");
  Editor().SetSelectionPoints({1, 0, 1, 0});
  EXPECT_TRUE(Run(TEffectsForm::DocumentText, [](TEffectsForm& fx) {
    fx.DocText->clear();
    fx.BitBtn1->click();
  }));
  EXPECT_EQ(Text(), "x\n");
}

TEST_F(EffectsTest, AddWithNoPageOpenInsertsNothing) {
  // With no page open, Add still closes the notebook with OK, but the editor stays empty and no
  // page is opened.
  EXPECT_TRUE(Run(TEffectsForm::Headers, [this](TEffectsForm& fx) {
    fx.HeaderText->setText(QStringLiteral("H"));
    fx.BitBtn1->click();
  }));
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Form->Pages().PageOpen());
}

TEST_F(EffectsTest, QuickChangesRenderTheLastTextWithFewRenders) {
  OpenPage("x\n");
  Run(TEffectsForm::Headers, [](TEffectsForm& fx) {
    // Waits for the preview to be idle so the spy counts only renders caused by the fifty changes.
    EXPECT_TRUE(viewer_driver::WaitFor([&] { return !fx.HTMLTempView->Busy(); }));
    QSignalSpy renders(fx.HTMLTempView, &HtmlViewer::RenderFinished);
    for (int n = 1; n <= 50; ++n) fx.HeaderText->setText(QStringLiteral("Text %1").arg(n));
    EXPECT_TRUE(viewer_driver::WaitFor(
        [&] { return viewer_driver::BodyText(*fx.HTMLTempView) == "Text 50"; }));
    // Fifty quick changes give at most three renders, and the one that counts shows the last text.
    EXPECT_LE(renders.count(), 3);
    fx.CloseButton->click();
  });
}

// ---------------------------------------------------------------- tables and lists

TEST_F(EffectsTest, TablesAndListsGoInAsLinesWithWhatTheFieldsSayNow) {
  OpenPage("x\n");
  Editor().SetSelectionPoints({2, 0, 2, 0});
  Run(TEffectsForm::Tables, [](TEffectsForm& fx) {
    fx.RowValue->setValue(1);
    fx.ColumnValue->setValue(1);
    fx.WidthValue->setValue(80);  // refreshes nothing by itself
    // Add reads the fields when clicked, so the width of 80 is used although setting it refreshed
    // nothing.
    fx.BitBtn1->click();
  });
  EXPECT_EQ(Text(),
            "x\n<table border width=80% align=left cellspacing=2 >\n<tr>\n<td>Cell:1,1</td>\n"
            "</tr>\n</table>\n");

  Run(TEffectsForm::ListTypes, [](TEffectsForm& fx) {
    fx.ListType->setCurrentText(QStringLiteral("UnOrder"));
    // One parent with one child: grid row 0 becomes the outer item and row 1 the nested one.
    fx.Parents->setValue(1);
    fx.ChildValue->setValue(1);
    fx.ListItems->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Fruit")));
    fx.ListItems->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Apple")));
    fx.BitBtn1->click();
  });
  // UnOrder gives the outer <ul>; the child comes out in an <ol> nested under Fruit, after the
  // table added before.
  EXPECT_TRUE(Text().endsWith("</table>\n<ul>\n<li>Fruit\n<ol>\n<li>Apple\n</ol>\n</ul>\n"));
}

// ---------------------------------------------------------------- references

TEST_F(EffectsTest, ReferenceListOffersLinksAnchorsAndPagesOfTheFolder) {
  // other.htm is a page of the folder and is offered; notes.txt is not a page and is not.
  WritePage("other.htm", "<HTML></HTML>");
  WritePage("notes.txt", "not a page");
  // An anchor is an A NAME or any element's id, offered once.
  OpenPage(
      "<A NAME=\"top\"></A><A HREF=\"other.htm\">o</A><A HREF=\"gone.htm\">g</A>\n"
      "<h2 id=\"Intro\">i</h2><p ID=top>t</p>\n");
  Run(TEffectsForm::References, [](TEffectsForm& fx) {
    fx.CurrentURLs->setEditText(QStringLiteral("typed"));
    // Calling the drop-down handler fills the list as opening it would; the typed text stays in
    // the edit field.
    fx.CurrentURLsDropDown();
    QStringList items;
    for (int i = 0; i < fx.CurrentURLs->count(); ++i) items << fx.CurrentURLs->itemText(i);
    // Anchors appear with a # and once each, as top is both an A NAME and an ID; gone.htm, linked
    // but not in the folder, is not offered, and the list is sorted.
    EXPECT_EQ(items, (QStringList{"#Intro", "#top", "other.htm", "page.htm"}));
    EXPECT_EQ(fx.CurrentURLs->currentText(), "typed");
    fx.CloseButton->click();
  });
}

TEST_F(EffectsTest, AnchorLinkWithBrowsedPageIsRelativeAndEncoded) {
  OpenPage("x\n");
  QDir(PageFolder()).mkpath(QStringLiteral("sub dir"));
  const QString chosen = PageFolder() + QStringLiteral("/sub dir/a#b.htm");
  Prompts.AnswerFile(chosen);
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Run(TEffectsForm::References, [](TEffectsForm& fx) {
    fx.SpeedButton2->click();
    fx.Reference->setText(QStringLiteral("Go"));
    fx.LinkJustify->buttons()[1]->click();  // left
    fx.BitBtn1->click();
  });
  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 0);
  // The link is made relative to the page folder with the blank as %20 and # as %23; the second
  // justify button wraps it in a left-aligned DIV, and the browse dialog used filter index 0.
  EXPECT_EQ(Text(), "<DIV ALIGN=\"left\"><a href=\"sub%20dir/a%23b.htm\">Go</a></DIV>x\n");
}

// ---------------------------------------------------------------- images

TEST_F(EffectsTest, ImageFromElsewhereIsMeasuredCopiedAndNamedByItsFileName) {
  OpenPage("x\n");
  QTemporaryDir elsewhere;
  const QString picture = WriteImage(elsewhere.path(), "my pic.png", 40, 30);
  Prompts.AnswerFile(picture);
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Run(TEffectsForm::Images, [](TEffectsForm& fx) {
    fx.SpeedButton1->click();
    // Width and height are read from the picture as soon as it is chosen.
    EXPECT_EQ(fx.ImgWidth->text(), "40");
    EXPECT_EQ(fx.ImgHeight->text(), "30");
    // The preview shows the picture from where it lies.
    EXPECT_TRUE(viewer_driver::WaitFor([&] {
      return viewer_driver::Evaluate(*fx.HTMLTempView,
                                     QStringLiteral("document.images.length ? "
                                                    "document.images[0].naturalWidth : 0"))
                 .toInt() == 40;
    }));
    fx.AlternateText->setText(QStringLiteral("A"));
    fx.BitBtn1->click();
  });
  // SRC is the bare file name with the blank encoded, since the picture is copied beside the page
  // under its own name; the copy matches the source byte for byte and the source stays where it
  // was.
  EXPECT_EQ(Text(), "<IMG SRC=\"my%20pic.png\" ALT=\"A\" WIDTH=\"40\" HEIGHT=\"30\">x\n");
  EXPECT_EQ(ReadBytes(PageFolder() + "/my pic.png"), ReadBytes(picture));
  EXPECT_TRUE(QFileInfo::exists(picture));
}

TEST_F(EffectsTest, ImagePlacementCases) {
  OpenPage("x\n");
  QTemporaryDir elsewhere;
  // b.png lies in images below the page folder; same.png exists both elsewhere and beside the page
  // in different colours, so copying one over the other shows in the bytes.
  const QString below = WriteImage(PageFolder() + "/images", "b.png", 2, 2);
  const QString outside = WriteImage(elsewhere.path(), "same.png", 3, 3, Qt::blue);
  WriteImage(PageFolder(), "same.png", 3, 3, Qt::green);  // a different picture, same name
  const QString link = PageFolder() + "/link.png";
  // link.png beside the page is a link to b.png, and it is inserted by its own name.
  ASSERT_TRUE(QFile::link(below, link));

  const struct {
    const char* Name;
    QString Field;
    std::optional<Prompts::Answer> Answer;  // to the replace question
    QString Inserted;                       // empty: nothing inserted
  } cases[] = {
      {"below the page's folder", below, std::nullopt, "images/b.png"},
      {"typed relative name", "./images/b.png", std::nullopt, "images/b.png"},
      {"link beside the page", link, std::nullopt, "link.png"},
      {"url", "http://example.com/a b.gif", std::nullopt, "http://example.com/a b.gif"},
      {"different file kept", outside, Prompts::Answer::No, ""},
      {"different file replaced", outside, Prompts::Answer::Yes, "same.png"},
  };
  for (const auto& c : cases) {
    // Each round starts from a page holding only x with the caret before it.
    Editor().setText(QStringLiteral("x"));
    Editor().SetSelectionPoints({1, 0, 1, 0});
    const size_t messages = Prompts.Messages.size();
    if (c.Answer) Prompts.Answer(*c.Answer);
    const bool accepted = Run(TEffectsForm::Images, [&](TEffectsForm& fx) {
      fx.ImageFile->setEditText(c.Field);
      // Emptied sizes give WIDTH and HEIGHT with no value in the tag.
      fx.ImgWidth->clear();
      fx.ImgHeight->clear();
      fx.BitBtn1->click();
      if (!c.Inserted.isEmpty()) return;
      EXPECT_TRUE(fx.result() != QDialog::Accepted) << c.Name;  // still open
      fx.CloseButton->click();
    });
    EXPECT_EQ(accepted, !c.Inserted.isEmpty()) << c.Name;
    EXPECT_EQ(Text(), c.Inserted.isEmpty()
                          ? QStringLiteral("x")
                          : "<IMG SRC=\"" + c.Inserted + "\" ALT=\"\" WIDTH=\"\" HEIGHT=\"\">x")
        << c.Name;
    // Only copying a different file over a same-named one asks a question; pictures already below
    // the page folder, links beside it and URLs ask none.
    EXPECT_EQ(Prompts.Messages.size() - messages, c.Answer ? 1u : 0u) << c.Name;
    EXPECT_TRUE(QFileInfo::exists(below)) << c.Name;
  }
  // The Yes round replaced the green same.png with the blue one, and b.png was never copied up to
  // the page folder.
  EXPECT_EQ(ReadBytes(PageFolder() + "/same.png"), ReadBytes(outside));
  EXPECT_FALSE(QFileInfo::exists(PageFolder() + "/b.png"));
}

TEST_F(EffectsTest, FailedImageCopyWarnsAndStillInserts) {
  OpenPage("x\n");
  QTemporaryDir elsewhere;
  // A folder cannot be read as a file, whoever runs the test.
  const QString picture = QDir(elsewhere.path()).filePath(QStringLiteral("p.png"));
  ASSERT_TRUE(QDir().mkpath(picture));
  Editor().SetSelectionPoints({1, 0, 1, 0});
  Run(TEffectsForm::Images, [&](TEffectsForm& fx) {
    fx.ImageFile->setEditText(picture);
    fx.BitBtn1->click();
  });
  // A failed copy gives one warning beginning Could not copy, and the tag still goes in with the
  // bare name.
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith("Could not copy"));
  EXPECT_TRUE(Text().startsWith("<IMG SRC=\"p.png\""));
}

TEST_F(EffectsTest, CreateMapOpensTheMapEditorOnThePictureAndTakesItsMap) {
  OpenPage("x\n");
  WriteImage(PageFolder(), "nav.png", 120, 80);
  QString editorCaption;
  Run(TEffectsForm::Images, [&](TEffectsForm& fx) {
    fx.ImageFile->setEditText(QStringLiteral("nav.png"));
    fx.IsMap->setChecked(true);
    ASSERT_TRUE(fx.CreateMap->isEnabled());
    // Queued for the input prompt; the map ends up named nav.
    Prompts.AnswerInput(QStringLiteral("nav"));
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto* editor = dynamic_cast<TSimpleForm*>(&dialog);
      EXPECT_NE(editor, nullptr);
      if (!editor) return int(QDialog::Rejected);
      editorCaption = editor->windowTitle();
      // Row 1 of the editor's grid: column 0 the shape, 1 the link, and 2 to 5 the coordinates 2,
      // 3, 4 and 5 that appear in COORDS below.
      editor->SetCell(0, 1, QStringLiteral("rect"));
      editor->SetCell(1, 1, QStringLiteral("a.htm"));
      for (int column = 2; column < 6; ++column)
        editor->SetCell(column, 1, QString::number(column));
      QTest::mouseClick(editor->Button2, Qt::LeftButton);  // Map Name
      // SaveReturn ends the editor; the notebook then holds its lines in ImageMap and the name in
      // MapName.
      editor->SaveReturn->trigger();
      return editor->result();
    });
    fx.CreateMap->click();
  });
  EXPECT_EQ(editorCaption, "Image Mapping");
  EXPECT_EQ(Fx().MapName, "nav");
  EXPECT_EQ(Fx().ImageMap,
            QStringList({R"(<MAP NAME="nav">)",
                         R"(<AREA SHAPE=rect  COORDS=" 2, 3, 4, 5" HREF="a.htm">)", "</MAP>"}));
  EXPECT_TRUE(Fx().IsMap->isChecked());
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(EffectsTest, MapSurvivesRefreshesAndGoesInWithTheImage) {
  OpenPage("x\n");
  const QString picture = WriteImage(PageFolder(), "nav.png", 10, 10);
  QStringList opened;
  // A notebook of its own with a scripted editor.
  EffectsSource source{Form->WebPage,
                       &Prompts,
                       &Form->EvaluateForm(),
                       &Form->Settings,
                       [this] { return Form->Pages().PageOpen(); },
                       [this] { return Form->Pages().CurrentFileName(); },
                       [this] { return Form->Pages().CurrentDir(); },
                       [this] { return Form->BuildFileFilter(); },
                       [] {},
                       [] {}};
  // The injected map editor returns these map lines and this name, and the lambda below records
  // each path it is given.
  std::optional<std::pair<QStringList, QString>> answer{
      {{"<MAP NAME=\"nav\">", "<AREA SHAPE=\"rect\" COORDS=\"0,0,5,5\" HREF=\"a.htm\">", "</MAP>"},
       "nav"}};
  // A second notebook built from the main window's parts, with the map editor replaced by the
  // lambda.
  TEffectsForm fx(source, [&](const QString& path) {
    opened << path;
    return answer;
  });
  fx.SetTab(TEffectsForm::Images);
  fx.ImageFile->setEditText(QStringLiteral("missing.png"));
  fx.IsMap->setChecked(true);
  ASSERT_TRUE(fx.CreateMap->isEnabled());
  fx.CreateMap->click();
  EXPECT_EQ(Prompts.Texts(), QStringList{"File specified in Image Filename field does not exist!"});
  EXPECT_TRUE(opened.isEmpty());

  fx.ImageFile->setEditText(QStringLiteral("nav.png"));
  // Changing the file name clears IsMap, so it is checked again here.
  fx.IsMap->setChecked(true);
  fx.CreateMap->click();
  EXPECT_EQ(opened, QStringList{picture});
  fx.AlternateText->setText(QStringLiteral("Menu"));  // refreshes keep the map
  fx.AlignImg->setCurrentText(QStringLiteral("left"));
  fx.SetTab(TEffectsForm::Headers);
  fx.SetTab(TEffectsForm::Images);
  EXPECT_TRUE(fx.IsMap->isChecked());
  ASSERT_EQ(fx.ImageMap.size(), 3);

  Editor().SetSelectionPoints({2, 0, 2, 0});
  fx.GuideMode = true;  // stays open for the next step
  fx.BitBtn1->click();
  // The map lines go in before the IMG tag, which names the map in USEMAP with a leading #.
  EXPECT_EQ(Text(),
            "x\n<MAP NAME=\"nav\">\n<AREA SHAPE=\"rect\" COORDS=\"0,0,5,5\" HREF=\"a.htm\">\n"
            "</MAP>\n<IMG SRC=\"nav.png\" ALT=\"Menu\" ALIGN=\"left\" WIDTH=\"\" HEIGHT=\"\" "
            "USEMAP=\"#nav\">\n");

  // A map name a browser cannot match is refused; another picture drops the map.
  answer->second = QStringLiteral("my map");
  fx.CreateMap->click();
  EXPECT_EQ(fx.MapName, "nav");
  EXPECT_TRUE(Prompts.Texts().last().startsWith("The map name \"my map\" cannot be used"));
  fx.ImageFile->setEditText(QStringLiteral("other.png"));
  EXPECT_FALSE(fx.IsMap->isChecked());
  EXPECT_TRUE(fx.ImageMap.isEmpty());
}

TEST_F(EffectsTest, InvalidSizeIsReportedWhenTheFieldIsLeft) {
  Run(TEffectsForm::Images, [](TEffectsForm& fx) {
    for (const char* text : {"12", "50%", "", "wide"}) {
      fx.ImgWidth->setText(QString::fromLatin1(text));
      // Calls the leave handler directly as if focus left the field; 12, 50% and an empty field
      // pass, and only wide is reported.
      fx.ImgWidthExit(fx.ImgWidth);
    }
    fx.CloseButton->click();
  });
  EXPECT_EQ(Prompts.Texts(), QStringList{"'wide' is not a valid integer value."});
}

// ---------------------------------------------------------------- applets

TEST_F(EffectsTest, RefusedAppletChangesNothingAndKeepsTheWindowOpen) {
  OpenPage("keep me\n");
  // Selects keep, columns 0 to 4, so a refusal can be seen to leave the page text as it was.
  Editor().SetSelectionPoints({1, 0, 1, 4});
  // A known clipboard text shows that a refused Add does not carry the selection to the clipboard.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  const struct {
    const char* Height;
    const char* Message;
  } refusals[] = {{"", "Missing entry in Code, Height or Width field!"},
                  {"tall", "Height and Width must be a number of pixels or a percentage!"}};
  for (const auto& r : refusals) {
    Prompts.Messages.clear();
    const bool accepted = Run(TEffectsForm::Applet, [&](TEffectsForm& fx) {
      fx.JavaClass->setEditText(QStringLiteral("Clock.class"));
      fx.JWidth->setText(QStringLiteral("50%"));
      fx.JHeight->setText(QString::fromLatin1(r.Height));
      fx.BitBtn1->click();
      EXPECT_NE(fx.result(), QDialog::Accepted);
      fx.CloseButton->click();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(Prompts.Texts(), QStringList{QString::fromLatin1(r.Message)});
    EXPECT_EQ(Text(), "keep me\n");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // Save stays disabled because the page was not changed.
    EXPECT_FALSE(Form->Command(QStringLiteral("Save1"))->isEnabled());
  }
}

TEST_F(EffectsTest, AppletCopiesItsClassBesideThePage) {
  OpenPage("x\n");
  QTemporaryDir elsewhere;
  const QString classFile = QDir(elsewhere.path()).filePath(QStringLiteral("Clock.class"));
  {
    QFile file(classFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content only needs to be compared with the copy made beside the page.
    file.write("\xCA\xFE\xBA\xBE");
  }
  Prompts.AnswerFile(classFile);
  Editor().SetSelectionPoints({2, 0, 2, 0});
  Run(TEffectsForm::Applet, [](TEffectsForm& fx) {
    fx.SpeedButton3->click();
    fx.JWidth->setText(QStringLiteral("100"));
    fx.JHeight->setText(QStringLiteral("50%"));
    fx.JName->setText(QStringLiteral("clock"));
    fx.BitBtn1->click();
  });
  // The class browse dialog opens with filter index 5, and the tag puts each attribute on its own
  // line.
  EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 5);
  EXPECT_EQ(Text(),
            "x\n<APPLET CODE=\"Clock.class\" \nNAME=\"clock\" \nWIDTH=\"100\" \n"
            "HEIGHT=\"50%\">\n</APPLET>");
  EXPECT_EQ(ReadBytes(PageFolder() + "/Clock.class"), "\xCA\xFE\xBA\xBE");
}

}  // namespace
