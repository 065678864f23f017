/*
 * Exercises the insert palette against an open page: quick lists and tables, images taken from
 * type folders under the program directory or from a shared folder, the thumbnail box, links, form
 * fields and the launcher commands. The fixture copies shipped image folders into the program
 * directory before a page is opened, so that the palette's folder lists can find them. Each test
 * drives the palette widgets, clicks a button by name and then checks the editor's whole text.
 * Where an insertion should be a single edit, one undo must bring back the earlier text.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "generators/effects_form.h"
#include "platform/html_viewer.h"
#include "tag_page_fixture.h"
#include "tags/insert_palette.h"

namespace {

// Adds palette access and image-folder setup to the tag-page fixture.
class InsertPaletteTest : public TagPageTest {
 protected:
  InsertPalette& Palette() { return Form->Palette(); }
  // One of the shipped image folders, in the program directory as the user's copy has it.
  void CopyImageFolder(const QString& type) {
    // The data directory is a compile-time string joined with the folder name, such as Bullets.
    const QDir from(QStringLiteral(QUORVANE_DATA_DIR "/") + type);
    // ProgramDir ends in a separator, since names are appended to it directly; an ASSERT that
    // fails here returns from this helper only, not from the test.
    ASSERT_TRUE(QDir(ProgramDir()).mkpath(type));
    for (const QString& name : from.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(from.filePath(name), ProgramDir() + type + "/" + name));
  }
  void Undo() { Editor().undo(); }
};

TEST_F(InsertPaletteTest, QuickListAndTableAreOneUndoStepEach) {
  OpenPage("");
  // Choosing Ordered shows the ordered type box and hides the unordered one.
  Palette().ListType->setCurrentText("Ordered");
  EXPECT_FALSE(Palette().OLTypes->isHidden());
  EXPECT_TRUE(Palette().ULTypes->isHidden());
  Palette().OLTypes->setCurrentText("a (Lower)");
  // A count of 2 writes two LI lines, numbered from 1.
  Palette().ListCount->setValue(2);
  Click("AddListSB");
  // Splitting on any line ending makes the check independent of the ending the editor writes; the
  // trailing empty string shows that the list ends with a line break.
  EXPECT_EQ(Editor().WholeText().split(QRegularExpression("\r\n|\r|\n")),
            (QStringList{"<OL TYPE=\"a\" >", "<LI> Line:1", "<LI> Line:2", "</OL>", ""}));
  Undo();
  EXPECT_EQ(Editor().WholeText(), "");

  // With 1000 rows and 30 columns the last cell reads Cell:1000,30, so the whole grid is written
  // and is still undone in one step.
  Palette().Rows->setValue(1000);
  Palette().Cols->setValue(30);
  Click("QuickTableBtn");
  EXPECT_TRUE(Editor().WholeText().startsWith("<TABLE BORDER >"));
  EXPECT_TRUE(Editor().WholeText().contains("<TD>Cell:1000,30</TD>"));
  // The insertion marks the page as changed.
  EXPECT_TRUE(SaveEnabled());
  Undo();
  EXPECT_EQ(Editor().WholeText(), "");
}

TEST_F(InsertPaletteTest, ImageFromATypeFolderIsCopiedBesideThePageWithItsSize) {
  CopyImageFolder("Bullets");
  CopyImageFolder("Buttons");
  OpenPage("");
  Palette().ImageTypeDir->setCurrentText("Bullets");
  // The drop-down fills the image list from the chosen type folder.
  Palette().ImageListDropDown();
  EXPECT_GE(Form->ImageList->findText("ball_red.gif"), 0);
  Form->ImageList->setEditText("ball_red.gif");
  Palette().ImageAlignment->setCurrentText("none");
  Palette().HotLink->setEditText("next.htm");
  // A hot link wraps the IMG in an A tag, and WIDTH and HEIGHT come from the picture itself, 12 by
  // 12; the file is copied beside the page byte for byte, with no message.
  Click("InsertImageTabBtn");
  EXPECT_EQ(Editor().WholeText(),
            "<A HREF=\"next.htm\"><IMG SRC=\"ball_red.gif\" ALIGN=\"none\" ALT=\"\" WIDTH=\"12\" "
            "HEIGHT=\"12\"></A>");
  EXPECT_EQ(ReadBytes(Pages("ball_red.gif")), ReadBytes(ProgramDir() + "Bullets/ball_red.gif"));
  EXPECT_TRUE(Prompts.Messages.empty());

  // A different picture of that name beside the page stays, and the tag gets its size.
  const QByteArray other = ReadBytes(ProgramDir() + "Buttons/next.gif");
  // A different picture is placed beside the page under a name the Bullets folder also uses, so
  // inserting that name meets a file that is already there.
  ASSERT_TRUE(QFile::copy(ProgramDir() + "Buttons/next.gif", Pages("ball_blue.gif")));
  Editor().ClearAll();
  // Changing the type folder resets the alignment to empty, and an empty alignment writes no ALIGN
  // attribute.
  Palette().ImageTypeDirChange();
  EXPECT_EQ(Palette().ImageAlignment->currentText(), "");
  Palette().HotLink->setEditText("");
  Form->ImageList->setEditText("ball_blue.gif");
  // The file beside the page is kept as it is, one message names it, and the size comes from that
  // kept file, 32 by 32.
  Click("InsertImageTabBtn");
  EXPECT_EQ(Editor().WholeText(),
            "<IMG SRC=\"ball_blue.gif\" ALT=\"\" WIDTH=\"32\" HEIGHT=\"32\">");
  EXPECT_EQ(ReadBytes(Pages("ball_blue.gif")), other);
  ASSERT_EQ(Prompts.Texts().size(), 1);
  EXPECT_TRUE(Prompts.Texts()[0].contains("ball_blue.gif"));

  // A name that is no file: the tag without a size.
  Editor().ClearAll();
  // A name with no file behind it still writes the tag, only without a size.
  Form->ImageList->setEditText("missing.gif");
  Click("InsertImageTabBtn");
  EXPECT_EQ(Editor().WholeText(), "<IMG SRC=\"missing.gif\" ALT=\"\">");
  // Nothing named: nothing inserted.
  Form->ImageList->setEditText("");
  // An empty name inserts nothing.
  Click("InsertImageTabBtn");
  EXPECT_EQ(Editor().WholeText(), "<IMG SRC=\"missing.gif\" ALT=\"\">");
}

// The image box shows the chosen picture small, from the folder the list is filled from;
// a large picture fits the box, a name that is no picture shows nothing.
TEST_F(InsertPaletteTest, ImageBoxShowsAThumbnailOfTheChosenPicture) {
  OpenPage("");
  // An 800 by 200 picture is wider than the box, so it shrinks to 48 wide and keeps its 4:1 shape,
  // giving 48 by 12; its middle pixel stays red.
  QImage wide(800, 200, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(Pages("wide.png")));
  auto* thumbnail = Form->findChild<QLabel*>("ImageThumbnail");
  ASSERT_NE(thumbnail, nullptr);
  const auto shown = [&] { return thumbnail->pixmap().size(); };
  Form->ImageList->setEditText("wide.png");
  // The thumbnail loads asynchronously, so the test waits for the pixmap.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !thumbnail->pixmap().isNull(); }));
  EXPECT_EQ(shown(), QSize(48, 12));
  EXPECT_EQ(thumbnail->pixmap().toImage().pixelColor(24, 6), QColor(Qt::red));
  Form->ImageList->setEditText("missing.png");
  // A name that is no picture clears the box at once; the 100 ms wait shows that no late load
  // fills it again.
  EXPECT_TRUE(shown().isEmpty());  // cleared at once, nothing comes later
  QTest::qWait(100);
  EXPECT_TRUE(shown().isEmpty());

  CopyImageFolder("Bullets");
  Palette().ImageTypeDir->setCurrentText("Bullets");
  Form->ImageList->setEditText("ball_red.gif");
  // The 12 by 12 bullet is smaller than the box and is shown at its own size.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QSize(12, 12); }));
}

TEST_F(InsertPaletteTest, SharedFolderWithoutItsSlashAndNamesInAnyCase) {
  // The shared folder has a dot in its name, and its Stars subfolder holds extensions in mixed
  // case, a name with quotes and a hash, and a text file.
  QTemporaryDir shared;
  ASSERT_TRUE(QDir(shared.path()).mkpath("my.art/Stars"));
  for (const char* name : {"Big.GIF", "small.gif", "odd \"#1\".Gif", "notes.txt"})
    QFile(shared.path() + "/my.art/Stars/" + name).open(QIODevice::WriteOnly);
  OpenPage("");
  // Pushed down with no shared folder set: refused, and the button is up again.
  Palette().UseSharedImagesBtn->click();
  EXPECT_EQ(Prompts.Texts(),
            QStringList{"You must specify a shared image directory in the General Preferences "
                        "dialog box."});
  EXPECT_FALSE(Palette().UseSharedImagesBtn->isChecked());

  // The palette has to add the missing separator itself.
  Form->Settings.SharedImageDir = shared.path() + "/my.art";  // no "/" at its end
  Palette().UseSharedImagesBtn->click();
  ASSERT_TRUE(Palette().UseSharedImagesBtn->isChecked());
  // Default comes first, followed by the subfolders.
  EXPECT_EQ(Palette().ImageTypeDir->itemText(0), "Default");
  EXPECT_EQ(Palette().ImageTypeDir->itemText(1), "Stars");
  Palette().ImageTypeDir->setCurrentText("Stars");
  Form->ImageList->setEditText("typed");
  // Refilling the list clears the typed text; the text file is left out and the pictures are
  // listed in alphabetical order.
  Palette().ImageListDropDown();
  QStringList listed;
  for (int i = 0; i < Form->ImageList->count(); ++i) listed << Form->ImageList->itemText(i);
  EXPECT_EQ(listed, (QStringList{"Big.GIF", "odd \"#1\".Gif", "small.gif"}));
  EXPECT_EQ(Form->ImageList->currentText(), "");

  // The overview shows them from that folder; a click on one fills the image box.
  Palette().ImageOverviewClick();
  bool handled = false;
  emit Form->HTMLSplit->LinkClicked("odd%20%22%231%22.Gif", &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(Form->ImageList->currentText(), "odd \"#1\".Gif");
}

// The picture goes beside the page in the editor, not beside the page opened last.
TEST_F(InsertPaletteTest, AfterATabChangeThePictureGoesBesideThePageInTheEditor) {
  CopyImageFolder("Bullets");
  OpenPage("<P>");
  QDir(Pages("")).mkdir("other");
  // Loading a second page from a subfolder makes its tab current; switching back to tab 0 makes
  // page.htm current again.
  ASSERT_TRUE(Form->Pages().LoadFile(WritePage("other/b.htm", "<P>"), false));
  Form->WebPageTabs->setCurrentIndex(0);
  ASSERT_EQ(Form->Pages().CurrentFileName(), Pages("page.htm"));
  Palette().ImageTypeDir->setCurrentText("Bullets");
  Form->ImageList->setEditText("ball_red.gif");
  // The copy goes into the current page's folder and not into the folder of the page loaded last.
  Click("InsertImageTabBtn");
  EXPECT_TRUE(QFile::exists(Pages("ball_red.gif")));
  EXPECT_FALSE(QFile::exists(Pages("other/ball_red.gif")));
  Palette().ImageTypeDir->setCurrentText("Default");
  Palette().ImageListDropDown();
  // The Default entry lists the page's own folder, which now holds the copied picture.
  EXPECT_GE(Form->ImageList->findText("ball_red.gif"), 0) << "the page's own folder is listed";
}

TEST_F(InsertPaletteTest, LinksAndFormFields) {
  OpenPage("see here now");
  Editor().SetSelectionPoints({1, 4, 1, 8});
  Palette().URLLink->setEditText("example.org");
  Click("LinkBtn");
  EXPECT_EQ(Editor().WholeText(), "see <A HREF=\"http://example.org\">here</A> now");

  Editor().ClearAll();
  // A URL that already has a scheme is kept, and with no selection URLText gives the link text.
  Palette().URLLink->setEditText("https://example.org/a");
  Palette().URLText->setText("A");
  Click("LinkBtn");
  EXPECT_EQ(Editor().WholeText(), "<A HREF=\"https://example.org/a\">A</A>");

  const struct {
    const char* Button;
    const char* Text;
  } fields[] = {
      {"CheckboxBtn", "<INPUT TYPE=\"checkbox\" NAME=\"cb1\" VALUE=\"value1\"><BR>"},
      {"RadioBtn", "<INPUT TYPE=\"radio\" NAME=\"radio1\" VALUE=\"value1\" CHECKED><BR>"},
      {"TextFieldBtn", "<INPUT TYPE=\"text\" NAME=\"text1\" SIZE=25>"},
      {"TextAreaBtn", "<TEXTAREA NAME=\"textarea\" ROWS=5 COLS=25></TEXTAREA>"},
      {"HiddenBtn", "<INPUT TYPE=\"hidden\" NAME=\"name1\" VALUE=\"value1\">"},
      {"ListboxBtn", "<SELECT NAME=\"listbox\" Size=\"0\">\n</SELECT>"},
      {"OptionBtn", "<OPTION>"},
  };
  for (const auto& f : fields) {
    Editor().ClearAll();
    Click(f.Button);
    // Line endings are normalised to plain newlines, so the listbox case can compare against a
    // single \n.
    EXPECT_EQ(Editor().WholeText().replace("\r\n", "\n").replace('\r', '\n'), f.Text) << f.Button;
  }
  Editor().setText("x");
  // The form tags are inserted around the page text, and one undo restores the bare x.
  Click("FormTagsBtn");
  const QString form = Editor().WholeText();
  EXPECT_TRUE(form.contains("<FORM METHOD=\"POST\" ACTION=\"mailto:"));
  EXPECT_TRUE(form.contains("</FORM>"));
  Undo();
  EXPECT_EQ(Editor().WholeText(), "x");
}

TEST_F(InsertPaletteTest, LaunchersOpenTheirNotebookPageOrTheirWindow) {
  // The launchers stay disabled until a page is open.
  EXPECT_FALSE(Form->Command("ListType1")->isEnabled());
  OpenPage("x");
  const struct {
    const char* Command;
    int Tab;
  } launchers[] = {{"ListType1", TEffectsForm::ListTypes},
                   {"Image1", TEffectsForm::Images},
                   {"Text1", TEffectsForm::DocumentText},
                   {"URLReferencePageAnchor1", TEffectsForm::References},
                   {"Applet1", TEffectsForm::Applet}};
  for (const auto& l : launchers) {
    ASSERT_TRUE(Form->Command(l.Command)->isEnabled()) << l.Command;
    int shown = -1;
    // The answer reads which notebook tab the effects window opened on and then rejects it, so
    // nothing is inserted.
    Prompts.AnswerDialog([&](QDialog& dialog) {
      shown = static_cast<TEffectsForm&>(dialog).CurrentTab();
      return int(QDialog::Rejected);
    });
    Trigger(l.Command);
    EXPECT_EQ(shown, l.Tab) << l.Command;
  }
  // These commands open their own windows, so only their enabled state is checked.
  for (const char* window : {"TableZodaRuv1", "TableZodaRuv2", "TableCellAttributes1",
                             "DataFormZodaRuv1", "FormZodaRuv1"})
    EXPECT_TRUE(Form->Command(window)->isEnabled()) << window;
  EXPECT_TRUE(Form->Command("DataFormZodaRuv1")->shortcut().isEmpty());
  EXPECT_EQ(Form->Command("TableZodaRuv1")->shortcut(), QKeySequence("Ctrl+T"));
  // The palette's launcher buttons follow their commands.
  QToolButton* wizard = nullptr;
  // The palette's launcher buttons live on page 7 of the notebook; the wizard button is found
  // there by its tooltip.
  for (auto* button : Form->PowerBook->widget(7)->findChildren<QToolButton*>())
    if (button->toolTip() == "Data Entry Form Zoda Ruv") wizard = button;
  ASSERT_NE(wizard, nullptr);
  EXPECT_TRUE(wizard->isEnabled());
  QString opened;
  Prompts.AnswerDialog([&](QDialog& dialog) {
    opened = dialog.windowTitle();
    return int(QDialog::Rejected);
  });
  wizard->click();
  // The button's tooltip and the title of the window it opens differ.
  EXPECT_EQ(opened, "Form Zoda Ruv");
}

}  // namespace
