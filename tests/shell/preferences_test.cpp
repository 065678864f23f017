// The general preferences, the editor options with their sample page and the browser
// search: what they show, what "Ok" stores and applies, and what they leave alone.
#include <Qsci/qscilexerhtml.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/settings_store.h"
#include "shell/browser_search_form.h"
#include "shell/font_form.h"
#include "shell/gen_set_form.h"
#include "shell/page_documents.h"

namespace {

// PowerBook tab index that ShowCustom[0] controls: the tests expect ShowCustom[i] to show or hide
// tab FirstCustomTab + i.
constexpr int FirstCustomTab = 10;

// Creates the parent folders and an empty file, then gives it owner read, write and execute
// permissions; the browser search tests need only the file and its permissions, not any content.
// An ASSERT failure returns from this helper only, and the calling test goes on.
void MakeExecutable(const QString& path) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Looks up a child of the dialog by object name; a missing child is recorded as a non-fatal
// failure naming it, and null is returned.
template <typename T>
T* Find(QDialog& dialog, const char* name) {
  T* widget = dialog.findChild<T*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Each helper queues a script for the next modal dialog, triggers the menu command that opens it,
// and then checks that the queued answer was used, so a dialog that never appeared fails the test.
class PreferencesTest : public MainWindowTest {
 protected:
  // Runs "&General Preferences..." with `script` playing the user in the window.
  void GeneralPreferences(const std::function<int(TGenSetForm&)>& script) {
    // The script is captured by reference, so the dialog has to come up and be answered before
    // trigger() returns and this call ends.
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto* form = qobject_cast<TGenSetForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      EXPECT_EQ(dialog.windowTitle(), "General Settings");
      // If the dialog is of the wrong class, it is rejected so that nothing is stored.
      return form ? script(*form) : int(QDialog::Rejected);
    });
    Form->Command("GeneralPreferences1")->trigger();
    // Fails if the command opened no dialog and the queued script is still waiting.
    EXPECT_TRUE(Prompts.AllAnswersUsed());
  }
  void EditorOptions(const std::function<int(TFontForm&)>& script) {
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto* form = qobject_cast<TFontForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      EXPECT_EQ(dialog.windowTitle(), "Default Editor Settings");
      return form ? script(*form) : int(QDialog::Rejected);
    });
    Form->Command("EditorFontOptions1")->trigger();
    EXPECT_TRUE(Prompts.AllAnswersUsed());
  }
  // The dialog's own button is clicked so its accept path runs, and the result it set is returned.
  // BitBtn2 is Ok in the general form but Cancel in the editor options, which use OKChanges.
  static int Ok(TGenSetForm& form) {
    form.findChild<QPushButton*>("BitBtn2")->click();
    return form.result();
  }
  static int Ok(TFontForm& form) {
    form.findChild<QPushButton*>("OKChanges")->click();
    return form.result();
  }
};

TEST_F(PreferencesTest, OkStoresEverySettingAndShowsTheCustomTabsAtOnce) {
  // Stored as 30000 milliseconds, so the field should show 30 seconds and Ok should store 45 as
  // 45000.
  Store([](SettingsStore& store) { store.WriteInteger("FTP", "TimeOut", 30000); });
  Start();
  EXPECT_FALSE(Form->PowerBook->isTabVisible(FirstCustomTab + 2));
  GeneralPreferences([](TGenSetForm& form) {
    EXPECT_EQ(form.Tabs->currentIndex(), 0);
    EXPECT_EQ(form.FTPTimeOut->value(), 30);  // stored in milliseconds, shown in seconds
    EXPECT_EQ(form.LanguageChoice->count(), 9);
    EXPECT_EQ(form.LanguageChoice->itemText(8), "Medical");
    EXPECT_FALSE(form.DialogStyle->isVisibleTo(&form));
    form.ShowCustom[2]->setChecked(true);
    form.FontAdj->setValue(5);
    form.UseBR->setChecked(true);
    form.FTPTimeOut->setValue(45);
    form.LanguageChoice->setCurrentIndex(3);
    form.SuggestCount->setValue(25);
    form.ConfirmAdd->setChecked(true);
    form.SkipHTML->setChecked(false);
    QTest::keyClicks(form.ValidExtensions, ",xhtml");
    form.FTPBinaryExt->setText("gif,zip");
    // QLineEdit::setText clears the modified flag. Setting it again makes the change look as
    // though the user typed it, and the form uses that flag to decide whether the field is taken.
    form.FTPBinaryExt->setModified(true);
    form.Browser2->setText("/opt/browser/run");
    form.UseBrowserPrefix2->setChecked(true);
    return Ok(form);
  });
  EXPECT_TRUE(Form->PowerBook->isTabVisible(FirstCustomTab + 2));
  const AppSettings& s = Form->Settings;
  EXPECT_EQ(s.ShowCustom, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(s.FontSizeChange, 5);
  EXPECT_TRUE(s.UseBR);
  EXPECT_EQ(s.TimeOut, 45000);
  EXPECT_EQ(s.Language, 3);
  EXPECT_EQ(s.SuggestCount, 25);
  EXPECT_TRUE(s.AutoAdd);
  EXPECT_FALSE(s.SkipHTML);
  EXPECT_EQ(s.Extension, "html,htm,shtm,shtml,xhtml");
  EXPECT_EQ(s.SmartBinary, "gif,zip");
  EXPECT_EQ(s.Browser2, "/opt/browser/run");
  EXPECT_TRUE(s.Browser2Prefix);

  // Written at shutdown, read again at the next start.
  ASSERT_TRUE(Close());
  Form.reset();
  Start();
  EXPECT_EQ(Form->Settings.TimeOut, 45000);
  EXPECT_EQ(Form->Settings.Extension, "html,htm,shtm,shtml,xhtml");
  EXPECT_TRUE(Form->PowerBook->isTabVisible(FirstCustomTab + 2));
}

TEST_F(PreferencesTest, ValuesAFieldCannotShowAreKeptUnlessChanged) {
  // Each stored value below is one its field cannot show exactly: 30500 ms is no whole number of
  // seconds, and language 12 lies past the nine entries. After an untouched Ok, each must come
  // back as stored.
  const QString longPath = "/opt/" + QString(300, 'b') + "/browser";
  const QString longExtension = QString(49, 'x') + "," + QString(50, 'y');  // 100 characters
  Store([&](SettingsStore& store) {
    store.WriteInteger("FTP", "TimeOut", 30500);
    store.WriteInteger("Spelling", "SuggestCount", 500);
    store.WriteInteger("Spelling", "Language", 12);
    store.WriteInteger("Defaults", "FontSizeChange", 9);
    store.WriteString("Defaults", "Extension", longExtension);
    store.WriteString("Defaults", "Browser1", longPath);
  });
  Start();
  GeneralPreferences([](TGenSetForm& form) {
    // An index out of range leaves the combo box empty, so Ok must keep 12 rather than store
    // whatever entry would be shown.
    EXPECT_EQ(form.LanguageChoice->currentIndex(), -1);  // no language rather than a wrong one
    return Ok(form);
  });
  const AppSettings& s = Form->Settings;
  EXPECT_EQ(s.TimeOut, 30500);
  EXPECT_EQ(s.SuggestCount, 500);
  EXPECT_EQ(s.Language, 12);
  EXPECT_EQ(s.FontSizeChange, 9);
  EXPECT_EQ(s.Extension, longExtension);
  EXPECT_EQ(s.Browser1, longPath);

  // Changed by the user, they take what the field shows.
  GeneralPreferences([](TGenSetForm& form) {
    form.LanguageChoice->setCurrentIndex(1);
    form.SuggestCount->setValue(20);
    return Ok(form);
  });
  EXPECT_EQ(Form->Settings.Language, 1);
  EXPECT_EQ(Form->Settings.SuggestCount, 20);
  // The time-out field was left alone, so the value it cannot show survives a second Ok.
  EXPECT_EQ(Form->Settings.TimeOut, 30500);
}

TEST_F(PreferencesTest, CancelChangesNothingAndAutoUpdateWarnsOncePerTick) {
  Store([](SettingsStore& store) { store.WriteBool("Defaults", "AutoUpdate", true); });
  Start();
  // A copy taken before the dialog, to show that Cancel leaves the settings as they were.
  const AppSettings before = Form->Settings;
  GeneralPreferences([](TGenSetForm& form) {
    EXPECT_TRUE(form.UseAutoUpdate->isChecked());  // shown without a warning
    form.UseAutoUpdate->click();                   // off: nothing said
    form.UseAutoUpdate->click();                   // on: the warning
    form.ShowCustom[0]->setChecked(true);
    form.FTPTimeOut->setValue(1);
    // Returned without pressing Ok, like closing the window, so neither the custom tab nor the
    // time-out may change.
    return int(QDialog::Rejected);
  });
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_TRUE(Prompts.Messages[0].text.startsWith(
      "Please note that on slower machines this feature may cause General Protection Faults!  "));
  EXPECT_FALSE(Form->PowerBook->isTabVisible(FirstCustomTab));
  EXPECT_EQ(Form->Settings.TimeOut, before.TimeOut);
  EXPECT_EQ(Form->Settings.ShowCustom, before.ShowCustom);
}

// Closing a note gives the focus back to the field; that is no new entry, or the note
// could never be closed.
TEST_F(PreferencesTest, AHelperNoteShowsOncePerEntryIntoItsField) {
  Start();
  int notes = 0;
  const auto note = [&](QDialog& dialog) {
    ++notes;
    // As a real note does: it takes the focus and gives it back when closed.
    QWidget* owner = QApplication::activeWindow();
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    // There may be no active window; in that case no focus is handed back.
    if (owner) {
      owner->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
    }
    return int(QDialog::Accepted);
  };
  GeneralPreferences([&](TGenSetForm& form) {
    // Focus and window activation work only on a shown, active window, so the form is shown here
    // and not only executed.
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Tabs->setCurrentIndex(1);  // "Defaults"
    Prompts.AnswerDialog(note);
    // A real click gives the field focus, which brings up the first note; the queued answer must
    // already be waiting.
    QTest::mouseClick(form.ValidExtensions, Qt::LeftButton);
    EXPECT_TRUE(form.ValidExtensions->hasFocus());
    // Lets any late focus event arrive. The count stays 1 because getting the focus back from the
    // note is no new entry.
    QTest::qWait(50);
    EXPECT_EQ(notes, 1);
    // Out of the field and back in is a new entry.
    QTest::keyClick(form.ValidExtensions, Qt::Key_Tab);
    EXPECT_FALSE(form.ValidExtensions->hasFocus());
    Prompts.AnswerDialog(note);
    // Backtab is sent to whichever widget now has the focus, which returns the focus to the field
    // as a real second entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(form.ValidExtensions->hasFocus());
    QTest::qWait(50);
    EXPECT_EQ(notes, 2);
    return Ok(form);
  });
  // The notes here left their checkbox ticked, so this setting stays on. In the next test,
  // clearing the checkbox turns it off.
  EXPECT_TRUE(Form->Settings.DefaultExtension);
}

TEST_F(PreferencesTest, HelperNotesComeWhenTheirFieldsAreFirstUsed) {
  Start();
  QStringList titles;
  const auto note = [&](QDialog& dialog) {
    titles << dialog.windowTitle();
    if (auto* again = dialog.findChild<QCheckBox*>()) again->setChecked(false);
    return int(QDialog::Accepted);
  };
  GeneralPreferences([&](TGenSetForm& form) {
    Prompts.AnswerDialog(note);
    QFocusEvent enter(QEvent::FocusIn);
    QCoreApplication::sendEvent(form.ValidExtensions, &enter);
    // A second focus-in brings no note, because the note's checkbox was cleared the first time.
    QCoreApplication::sendEvent(form.ValidExtensions, &enter);  // not to be shown again
    return Ok(form);
  });
  EditorOptions([&](TFontForm& form) {
    Prompts.AnswerDialog(note);
    // Two notes are queued, one for each option clicked below. The editor options are then
    // cancelled, yet the note settings stay off.
    Prompts.AnswerDialog(note);
    form.UseWordwrap->click();
    form.ExpandtoHTML->click();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(titles, (QStringList{"Setting a Default Extension", "Wordwrap and Line Numbers",
                                 "Character Conversions"}));
  EXPECT_FALSE(Form->Settings.DefaultExtension);
  EXPECT_FALSE(Form->Settings.Wordwrap);
  EXPECT_FALSE(Form->Settings.ExpandingChars);
}

TEST_F(PreferencesTest, BrowseButtonsFillTheirFields) {
  QTemporaryDir drive;
  MakeExecutable(drive.filePath("apps/opera"));
  Start();
  GeneralPreferences([&](TGenSetForm& form) {
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto* search = qobject_cast<TSearchForm*>(&dialog);
      EXPECT_NE(search, nullptr);
      if (!search) return int(QDialog::Rejected);
      EXPECT_EQ(dialog.windowTitle(), "Search ");
      search->AdditionalName->setText("opera");
      search->DriveBox->setEditText(drive.path());
      search->Search->click();
      // Accepted makes the general form take the path selected in the search list.
      return int(QDialog::Accepted);
    });
    form.findChild<QToolButton*>("OpenBrowser1")->click();
    EXPECT_EQ(form.Browser1->text(), drive.filePath("apps/opera"));

    // Queues the path to be returned by the next file request. The form keeps only the picked
    // file's folder, with a trailing slash.
    Prompts.AnswerFile(drive.filePath("pictures/logo.gif"));
    form.findChild<QToolButton*>("SpeedButton1")->click();
    EXPECT_EQ(Prompts.LastFileRequest.filterIndex, 2);
    EXPECT_EQ(form.SharedGraphicsDir->text(), drive.filePath("pictures") + "/");
    return Ok(form);
  });
  EXPECT_EQ(Form->Settings.Browser1, drive.filePath("apps/opera"));
  EXPECT_EQ(Form->Settings.SharedImageDir, drive.filePath("pictures") + "/");
}

TEST(BrowserSearchForm, OffersPathBrowsersFirstStopsOnRequestAndSaysWhenNothingIsFound) {
  QTemporaryDir drive;
  MakeExecutable(drive.filePath("bin/chromium"));
  MakeExecutable(drive.filePath("deep/zz/firefox"));
  // Six hundred files make the walk long enough for the queued Stop to run during it, before the
  // walk reaches deep/zz.
  for (int i = 0; i < 600; ++i) {
    QFile file(drive.filePath("deep/page%1.htm").arg(i));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ScriptedPrompts prompts;
  // The second argument is a search path. The folder holding chromium gives exactly one entry
  // before any walk is made.
  TSearchForm form(prompts, drive.filePath("bin"));
  ASSERT_EQ(form.FileList->count(), 1);
  EXPECT_EQ(form.SelectedPath(), drive.filePath("bin/chromium"));
  form.DriveBox->setEditText(drive.filePath("deep"));

  // Stop, pressed while the walk runs, ends it; what the PATH gave stays.
  QTimer::singleShot(0, form.Stop, [&] {
    EXPECT_TRUE(form.Searching());
    form.Stop->click();
  });
  // Returns only after the walk ends, either stopped or complete, so the checks below see the
  // final state.
  form.SearchClick();
  EXPECT_FALSE(form.Searching());
  EXPECT_TRUE(form.Search->isEnabled());
  EXPECT_EQ(form.FileList->count(), 1);  // the walk never reached deep/zz
  EXPECT_EQ(form.FileList->item(0)->text(), drive.filePath("bin/chromium"));
  EXPECT_TRUE(prompts.Messages.empty());

  // A search path that does not exist lists nothing. The walk of a missing folder then reports the
  // one message that no files were found.
  TSearchForm empty(prompts, drive.filePath("nothing"));
  empty.DriveBox->setEditText(drive.filePath("bin/missing"));
  empty.SearchClick();
  EXPECT_EQ(prompts.Texts(), QStringList{"No files matching the mask were found!"});
}

// ------------------------------------------------------------------ editor options

TEST_F(PreferencesTest, TheSamplePageShowsTheDialogsColours) {
  Start();
  EditorOptions([](TFontForm& form) {
    // The sample uses lone carriage returns as line ends.
    EXPECT_EQ(form.SamplePage->WholeText(),
              "<HTML>\r<TITLE>Your Web Page</TITLE>\r<BODY BACKGROUND=\"back.gif\"\r"
              "TEXT=\"#FF00FF\">\rThis is the contents of your web\rpage.\r</BODY>\r</HTML>");
    EXPECT_EQ(form.SyntaxFore->count(), 18);
    EXPECT_EQ(form.SyntaxFore->itemText(3), "DkGray");
    form.SyntaxFore->setCurrentIndex(form.SyntaxFore->findText("Red"));
    form.WindowColor->setCurrentIndex(form.WindowColor->findText("Yellow"));
    EXPECT_EQ(form.SamplePage->TagTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(form.SamplePage->BackgroundColor(), QColor(255, 255, 0));
    return int(QDialog::Rejected);
  });
  // Only the sample changed.
  EXPECT_EQ(Form->WebPage->TagTextColor(), QColor(0, 0, 255));
  EXPECT_NE(Form->WebPage->BackgroundColor(), QColor(255, 255, 0));
}

TEST_F(PreferencesTest, ApplyThenCancelPutsTheStoredLookBack) {
  Start();
  const QFont font = Form->WebPage->EditorFont();
  const QColor background = Form->WebPage->BackgroundColor();
  const int previewSize = Form->HTMLSplit->DefaultFontSize();
  // Comments and scripts keep their own colours whatever the text colour is.
  const QsciLexer& lexer = *Form->WebPage->lexer();
  const QColor comment = lexer.color(QsciLexerHTML::HTMLComment);
  const QColor keyword = lexer.color(QsciLexerHTML::JavaScriptKeyword);
  const QColor text = Form->WebPage->TextColor();
  ASSERT_NE(comment, text);
  ASSERT_NE(keyword, text);
  EditorOptions([&](TFontForm& form) {
    form.FontSizeEdit->setValue(font.pointSize() == 20 ? 21 : 20);
    form.WindowColor->setCurrentIndex(form.WindowColor->findText("Navy"));
    form.TextColor->setCurrentIndex(form.TextColor->findText("Yellow"));
    form.HTMLFontSize->setValue(previewSize == 22 ? 23 : 22);
    form.TabSize->setValue(3);
    // Apply changes the live editor and both previews while the dialog stays open, so Cancel has
    // something to undo.
    form.findChild<QPushButton*>("BitBtn3")->click();  // Apply
    EXPECT_NE(Form->WebPage->EditorFont().pointSize(), font.pointSize());
    EXPECT_EQ(Form->WebPage->BackgroundColor(), QColor(0, 0, 128));
    EXPECT_EQ(Form->WebPage->tabWidth(), 3);
    EXPECT_NE(Form->HTMLFull->DefaultFontSize(), previewSize);
    EXPECT_EQ(Form->WebPage->TextColor(), QColor(255, 255, 0));
    EXPECT_EQ(lexer.color(QsciLexerHTML::Default), QColor(255, 255, 0));
    EXPECT_EQ(lexer.color(QsciLexerHTML::HTMLComment), comment);
    form.findChild<QPushButton*>("BitBtn2")->click();  // Cancel
    return form.result();
  });
  EXPECT_EQ(Form->WebPage->EditorFont().pointSize(), font.pointSize());
  EXPECT_EQ(Form->WebPage->BackgroundColor(), background);
  EXPECT_EQ(Form->WebPage->TextColor(), text);
  EXPECT_EQ(lexer.color(QsciLexerHTML::Default), text);
  EXPECT_EQ(lexer.color(QsciLexerHTML::HTMLComment), comment);
  EXPECT_EQ(lexer.color(QsciLexerHTML::JavaScriptKeyword), keyword);
  EXPECT_EQ(Form->HTMLSplit->DefaultFontSize(), previewSize);
  EXPECT_EQ(Form->HTMLFull->DefaultFontSize(), previewSize);
}

TEST_F(PreferencesTest, OkStoresTheEditorSettingsAndKeepsColoursOutsideTheList) {
  Store([](SettingsStore& store) {
    store.WriteString("Defaults", "SyntaxFGColor", "1193046");  // #563412: none of the 18
    store.WriteInteger("Defaults", "FileFormat", 7);            // no such item
  });
  Start();
  EXPECT_EQ(Form->SyntaxColors.Text, QColor(0x56, 0x34, 0x12));
  EditorOptions([](TFontForm& form) {
    EXPECT_EQ(form.SaveTypeAs->currentIndex(), -1);
    form.SelectedBack->setCurrentIndex(form.SelectedBack->findText("Lime"));
    form.UseEWS->setChecked(false);
    form.TabSize->setValue(4);
    return Ok(form);
  });
  const AppSettings& s = Form->Settings;
  EXPECT_EQ(s.SyntaxFGColor, "1193046");
  EXPECT_EQ(Form->SyntaxColors.Text, QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(s.FileFormat, 7);
  // Lime is stored as the decimal string 65280 and is shown as the selection background (0, 255,
  // 0).
  EXPECT_EQ(s.HighlightBGColor, "65280");
  EXPECT_EQ(Form->WebPage->SelectionBackground(), QColor(0, 255, 0));
  EXPECT_EQ(s.TabSize, 4);
  EXPECT_FALSE(s.UseEWS);
  // Unticking UseEWS hides the EWS panel as soon as Ok is pressed.
  EXPECT_FALSE(Form->EWSPanel->isVisibleTo(Form.get()));
}

TEST_F(PreferencesTest, FileTypeSetsTheLineEndsOfEnterPastesAndSaves) {
  const QString path = WritePage("page.htm", "<P>one</P>\r\n<P>two</P>\r\n");
  Start();
  ASSERT_TRUE(Form->Pages().LoadFile(path, false));
  EditorOptions([](TFontForm& form) {
    form.SaveTypeAs->setCurrentIndex(2);  // "Unix Style"
    return Ok(form);
  });
  EXPECT_EQ(Form->Settings.FileFormat, 2);
  EditorSurface& editor = *Form->WebPage;
  EXPECT_EQ(editor.eolMode(), QsciScintilla::EolUnix);
  editor.SetSelectionPoints({3, 0, 3, 0});
  // The clipboard holds both CRLF and a lone CR; pasting must turn each of them into LF.
  QApplication::clipboard()->setText("<B>a</B>\r\n<I>b</I>\r");
  editor.paste();
  EXPECT_FALSE(editor.WholeText().contains("<B>a</B>\r"));
  Form->Command("Save1")->trigger();
  // All line ends come out as LF, both the ones loaded and the ones pasted.
  EXPECT_EQ(ReadBytes(path), "<P>one</P>\n<P>two</P>\n<B>a</B>\n<I>b</I>\n");

  // Another page opened afterwards takes the same line ends.
  const QString other = WritePage("other.htm", "<P>x</P>\r\n");
  // A page loaded after the change takes LF line ends from the stored file type, not from its own
  // CRLF lines.
  ASSERT_TRUE(Form->Pages().LoadFile(other, false));
  EXPECT_EQ(editor.eolMode(), QsciScintilla::EolUnix);
}

}  // namespace
