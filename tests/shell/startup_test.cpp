// Start-up from the settings store, and what shutdown writes back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/settings_store.h"
#include "platform/three_way_splitter.h"
#include "shell/page_documents.h"
#include "platform/tip_of_the_day.h"

namespace {

using StartupTest = MainWindowTest;

// With no settings file, Start reads an empty store and every value takes its default.
TEST_F(StartupTest, FirstStartOnAnEmptyStore) {
  QFile::remove(SettingsPath());
  QString headingShown;
  QString tipShown;
  // The tip dialog comes up on a first start; the answer reads the two labels by their object
  // names and accepts the dialog.
  Prompts.AnswerDialog([&](QDialog& dialog) {
    headingShown = dialog.findChild<QLabel*>("lTitle")->text();
    tipShown = dialog.findChild<QLabel*>("lTip")->text();
    return int(QDialog::Accepted);
  });
  TForm1& form = Start();

  EXPECT_FALSE(form.Pages().PageOpen());
  EXPECT_EQ(form.FileTabs->tabText(form.FileTabs->currentIndex()), "File List");
  EXPECT_FALSE(form.Command("ShowHints1")->isChecked());
  EXPECT_TRUE(form.Command("Viewinlineimages1")->isChecked());
  EXPECT_TRUE(form.HTMLSplit->ImagesEnabled());
  EXPECT_TRUE(form.HTMLFull->ImagesEnabled());
  // Tabs 10 to 13 of PowerBook are hidden by default; StoredValuesAreAppliedAndKept shows
  // ShowCustom2 making tab 11 visible.
  for (int tab = 10; tab < 14; ++tab) EXPECT_FALSE(form.PowerBook->isTabVisible(tab));
  // Line 10 of the shipped tips file, and not a word of complaint about it.
  EXPECT_EQ(headingShown, "Today's tip...");
  EXPECT_EQ(tipShown,
            "Close every tag you open.\nBrowsers forgive a missing </p>, but the next person to "
            "edit the page may not.");
  // An empty message list means the first start warned about nothing, not even about the missing
  // store.
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join('|').toStdString();
  // After the first tip is shown, the stored tip number is 12.
  EXPECT_EQ(form.Settings.TipNumber, 12);

  ASSERT_TRUE(Close());
  // Every value is written with its own type.
  SettingsStore stored;
  EXPECT_EQ(stored.ReadInteger("Helpers", "TipNumber", 0), 12);
  EXPECT_EQ(stored.ReadInteger("Defaults", "FontSizeChange", 0), 2);
  EXPECT_EQ(stored.ReadString("Defaults", "Extension", ""), "html,htm,shtm,shtml");
  EXPECT_EQ(stored.ReadString("Defaults", "FileTabs", ""), "File List");
  EXPECT_TRUE(stored.ReadBool("Defaults", "ShowImages", false));
  EXPECT_FALSE(stored.ReadBool("Defaults", "ShowHints", true));
  EXPECT_GT(stored.ReadInteger("WindowAttributes", "Width", 0), 0);
  EXPECT_FALSE(stored.ReadString("Defaults", "FontName", "").isEmpty());
  const QByteArray file = ReadBytes(SettingsPath());
  // The settings, and the first ten special characters with their "Setup" flag.
  EXPECT_EQ(file.count("=dword:"), 46 + 1);
  EXPECT_EQ(file.count("=\""), 29 + 10);
}

TEST_F(StartupTest, AWrongTypedValueCostsThatValueOnlyAndIsWrittenBackWithItsType) {
  // Values are written to the store before Start so that the start reads them.
  Store([](SettingsStore& store) {
    store.WriteInteger("Helpers", "TipNumber", 30);       // read before the fault
    store.WriteString("Defaults", "TabSize", "abc");      // the fault
    store.WriteInteger("Defaults", "FontSizeChange", 5);  // after it, read all the same
    store.WriteBool("Defaults", "ShowImages", false);
  });
  TForm1& form = Start();
  // A single warning names the key as section\key, and it names only the faulty one.
  ASSERT_EQ(Prompts.Messages.size(), 1u) << Prompts.Texts().join('|').toStdString();
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_TRUE(Prompts.Messages[0].text.contains("Defaults\\TabSize"))
      << Prompts.Messages[0].text.toStdString();
  // TipNumber, read before the fault, and FontSizeChange, read after it, both keep their stored
  // values.
  EXPECT_EQ(form.Settings.TipNumber, 30);
  EXPECT_EQ(form.Settings.FontSizeChange, 5);
  EXPECT_FALSE(form.Command("Viewinlineimages1")->isChecked());
  EXPECT_FALSE(form.HTMLSplit->ImagesEnabled());

  ASSERT_TRUE(Close());
  SettingsStore stored;
  // ReadInteger is expected not to throw, which shows that Close wrote TabSize back as an integer.
  EXPECT_NO_THROW(stored.ReadInteger("Defaults", "TabSize", -1));
  EXPECT_EQ(stored.ReadInteger("Defaults", "FontSizeChange", 0), 5);
  EXPECT_FALSE(stored.ReadBool("Defaults", "ShowImages", true));
}

// The special characters live under their own key: a wrong type there costs one slot,
// and never the user's own characters.
TEST_F(StartupTest, AWrongTypedSpecialCharacterCostsThatSlotOnly) {
  // Setup is stored as a string and Spec2 as an integer, both the wrong type; Spec1 and Spec3 are
  // well formed.
  Store([](SettingsStore& store) {
    store.WriteString("SpecialCharacters", "Setup", "yes");
    store.WriteString("SpecialCharacters", "Spec1", "\u00e9|&eacute;");
    store.WriteInteger("SpecialCharacters", "Spec2", 7);
    store.WriteString("SpecialCharacters", "Spec3", "\u00df|&szlig;");
  });
  TForm1& form = Start();
  // Both faulty keys are named in the one warning, and the good Spec3 is not mentioned.
  ASSERT_EQ(Prompts.Messages.size(), 1u) << Prompts.Texts().join('|').toStdString();
  EXPECT_TRUE(Prompts.Messages[0].text.contains("SpecialCharacters\\Setup"));
  EXPECT_TRUE(Prompts.Messages[0].text.contains("SpecialCharacters\\Spec2"));
  EXPECT_FALSE(Prompts.Messages[0].text.contains("Spec3"));
  const auto* first = form.findChild<QToolButton*>("SpecialChar1");
  const auto* third = form.findChild<QToolButton*>("SpecialChar3");
  ASSERT_TRUE(first && third);
  // A slot's Code is the entity after the '|', so slots 1 and 3 keep theirs.
  EXPECT_EQ(first->property("Code").toString(), "&eacute;");
  EXPECT_EQ(third->property("Code").toString(), "&szlig;");
  // The faulty slot 2 is left with an empty code, and its neighbours are not affected.
  EXPECT_TRUE(form.findChild<QToolButton*>("SpecialChar2")->property("Code").toString().isEmpty());
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsReportedOnceAndRewrittenWhole) {
  {
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length is needed because the data begins with a NUL byte.
    file.write("\x00\x01 not a settings file", 21);
  }
  // The store could not be read, so tips are on again by default and the tip dialog needs an
  // answer.
  Prompts.AnswerDialog([](QDialog&) { return int(QDialog::Accepted); });  // tips are on again
  Start();
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_TRUE(Prompts.Messages[0].text.contains(SettingsPath()));
  ASSERT_TRUE(Close());
  SettingsStore stored;
  // Close rewrites the whole file: it now loads without error and holds the default FontSizeChange
  // of 2.
  EXPECT_TRUE(stored.LoadError().isEmpty());
  EXPECT_EQ(stored.ReadInteger("Defaults", "FontSizeChange", 0), 2);
}

TEST_F(StartupTest, StoredValuesAreAppliedAndKept) {
  Store([](SettingsStore& store) {
    store.WriteInteger("Defaults", "FontSizeChange", 5);
    store.WriteBool("Defaults", "ShowImages", false);
    store.WriteBool("Defaults", "ShowCustom2", true);
    store.WriteString("Defaults", "Custom2caption", "Mine");
    store.WriteInteger("WindowAttributes", "SplitDirection", 1);
    store.WriteBool("Helpers", "ImageDisplaying", false);
  });
  TForm1& form = Start();
  EXPECT_FALSE(form.Command("Viewinlineimages1")->isChecked());
  EXPECT_FALSE(form.HTMLSplit->ImagesEnabled());
  // ShowCustom2 makes tab 11 visible, and Custom2caption becomes its tab text.
  EXPECT_TRUE(form.PowerBook->isTabVisible(11));
  EXPECT_EQ(form.PowerBook->tabText(11), "Mine");
  // A stored SplitDirection of 1 gives a horizontal splitter.
  EXPECT_EQ(form.SplitScreen->orientation(), Qt::Horizontal);

  // A page is loaded first, then the command turns images on again in both viewers.
  ASSERT_TRUE(form.Pages().LoadFile(WritePage("page.htm", "<P>page</P>"), false));
  form.Command("Viewinlineimages1")->trigger();
  EXPECT_TRUE(form.HTMLSplit->ImagesEnabled());
  EXPECT_TRUE(form.HTMLFull->ImagesEnabled());

  ASSERT_TRUE(Close());
  SettingsStore stored;
  EXPECT_EQ(stored.ReadInteger("Defaults", "FontSizeChange", 0), 5);
  EXPECT_EQ(stored.ReadString("Defaults", "Custom2caption", ""), "Mine");
}

TEST_F(StartupTest, OnlyTheExactFileListCaptionSelectsThatTab) {
  // Only the exact caption selects File List; a different case or any other text falls back to
  // Projects.
  for (const char* value : {"Projects", "file list", "anything", "File List"}) {
    Store([&](SettingsStore& store) { store.WriteString("Defaults", "FileTabs", value); });
    TForm1& form = Start();
    const QString active = form.FileTabs->tabText(form.FileTabs->currentIndex());
    EXPECT_EQ(active, QString(value) == "File List" ? "File List" : "Projects") << value;
    // The form is reset at the end of each pass so that the next Start reads the newly stored
    // value.
    Form.reset();
  }
}

TEST_F(StartupTest, WindowBoundsApplyOnlyWithAStoredWidth) {
  Store([](SettingsStore& store) {
    // A width of 0 makes the stored bounds and Maximized be ignored, so the height is the default
    // one and not the stored 300.
    store.WriteInteger("WindowAttributes", "Width", 0);
    store.WriteInteger("WindowAttributes", "Height", 300);
    store.WriteBool("WindowAttributes", "Maximized", true);
  });
  TForm1& form = Start();
  EXPECT_FALSE(form.isMaximized());
  EXPECT_EQ(form.height(), 456);
}

// A window left maximized comes back maximized, and un-maximizing gives the size it had
// before it was maximized; that size is what is stored again.
TEST_F(StartupTest, AMaximizedWindowComesBackMaximizedOverItsNormalBounds) {
  const QRect normal(30, 40, 900, 500);
  Store([&](SettingsStore& store) {
    store.WriteBool("WindowAttributes", "Maximized", true);
    store.WriteInteger("WindowAttributes", "Left", normal.left());
    store.WriteInteger("WindowAttributes", "Top", normal.top());
    store.WriteInteger("WindowAttributes", "Width", normal.width());
    store.WriteInteger("WindowAttributes", "Height", normal.height());
  });
  TForm1& form = Start();
  EXPECT_TRUE(form.isMaximized());
  // Maximized means the frame fills the screen's available area, not its full geometry.
  const QSize full = form.screen()->availableGeometry().size();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().size() == full; }))
      << form.width() << "x" << form.height();
  // Un-maximized, it takes its normal bounds again.
  form.showNormal();
  // Un-maximizing restores the stored normal size, not some size derived from the maximized frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == normal.size(); }))
      << form.width() << "x" << form.height();
  form.showMaximized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().size() == full; }));

  ASSERT_TRUE(Close());
  SettingsStore stored;
  EXPECT_TRUE(stored.ReadBool("WindowAttributes", "Maximized", false));
  // The normal bounds, not the maximized size, are what Close stores.
  EXPECT_EQ(stored.ReadInteger("WindowAttributes", "Width", 0), normal.width());
  EXPECT_EQ(stored.ReadInteger("WindowAttributes", "Height", 0), normal.height());
}

TEST_F(StartupTest, AutoLoadReopensTheLastPageAndSaysNothingWhenItIsGone) {
  const QString page = WritePage("last.htm", "<P>last</P>");
  Store([&](SettingsStore& store) {
    store.WriteBool("LastFiles", "AutoLoad", true);
    store.WriteString("LastFiles", "File1", page);
  });
  // With AutoLoad on, Start reopens the File1 path.
  EXPECT_EQ(Start().Pages().CurrentFileName(), page);
  ASSERT_TRUE(Close());
  Form.reset();

  // With the page gone, Start opens nothing and stays silent about it.
  QFile::remove(page);
  EXPECT_FALSE(Start().Pages().PageOpen());
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(StartupTest, AutoLoadOpensAPageOfALongPathAndTypingGoesIntoIt) {
  const QString folder = QString("a-folder-name-long-enough-to-matter/").repeated(4);
  ASSERT_TRUE(QDir().mkpath(Pages(folder)));
  const QString page = WritePage(folder + "last.htm", "<P>last</P>");
  // The page's path is over 150 characters long.
  ASSERT_GT(page.size(), 150);
  Store([&](SettingsStore& store) {
    store.WriteBool("LastFiles", "AutoLoad", true);
    store.WriteString("LastFiles", "File1", page);
  });
  TForm1& form = Start();
  ASSERT_EQ(form.Pages().CurrentFileName(), page);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // The keys go to whatever widget has focus, which must be the page editor; they are inserted at
  // the start of the text.
  QTest::keyClicks(focus, "typed");
  EXPECT_EQ(form.WebPage->WholeText(), "typed<P>last</P>");
  EXPECT_TRUE(Prompts.Messages.empty());

  // No answers the save question for the page that was typed into.
  Prompts.Answer(Prompts::Answer::No);
  ASSERT_TRUE(Close());
  // File1 keeps the long path in full.
  EXPECT_EQ(SettingsStore().ReadString("LastFiles", "File1", ""), page);
}

// Launch puts the window on screen first; the web engine starts after, with Start.
TEST_F(StartupTest, TheWindowShowsBeforeTheWebEngineAndHoldsClicksUntilStarted) {
  // Create builds the form without starting it, and ShowBeforeStart puts it on screen before any
  // engine starts.
  TForm1& form = Create();
  form.ShowBeforeStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const HtmlViewer* viewer : form.findChildren<HtmlViewer*>())
    EXPECT_FALSE(viewer->EngineStarted()) << viewer->objectName().toStdString();

  QToolButton* split = form.ToolButton("Toggle split screen style");
  const Qt::Orientation before = form.SplitScreen->orientation();
  // A click before Start must leave the orientation as it was.
  QTest::mouseClick(split, Qt::LeftButton);
  EXPECT_EQ(form.SplitScreen->orientation(), before);

  // After Start the same click toggles the orientation.
  form.Start();
  EXPECT_TRUE(form.HTMLSplit->EngineStarted());
  QTest::mouseClick(split, Qt::LeftButton);
  EXPECT_NE(form.SplitScreen->orientation(), before);
}

TEST_F(StartupTest, HelperNoteUntickedIsNotShownAgain) {
  TForm1& form = Start();
  // Unticking cbShowTips in the note is what turns NewFile off.
  Prompts.AnswerDialog([](QDialog& dialog) {
    dialog.findChild<QCheckBox*>("cbShowTips")->setChecked(false);
    return int(QDialog::Accepted);
  });
  // The answers are queued in the order the prompts appear: first the note, then the question
  // about the empty newpage.htm.
  Prompts.Answer(Prompts::Answer::No);  // the empty newpage.htm question
  form.Pages().New1Click();
  EXPECT_FALSE(form.Settings.NewFile);
  // No declines saving the new page so that it closes.
  Prompts.Answer(Prompts::Answer::No);
  ASSERT_TRUE(form.Pages().CloseActivePage());
  form.Pages().New1Click();  // no dialog queued: a second note would fail the test
  ASSERT_TRUE(Close());
  // The unticked choice survives Close as a stored false.
  EXPECT_FALSE(SettingsStore().ReadBool("Helpers", "NewFile", true));
}

}  // namespace
