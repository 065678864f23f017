// The form generator and its field dialog against the real main window, editor and
// viewer: the fields the user makes, the definition files, the submission preview and
// the form put into the page.
#include "generators/form_generator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "generators/form_field_dialog.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "shell/page_documents.h"
#include "shell/preview.h"
#include "generators/submit_form.h"
#include "viewer_driver.h"

namespace {

using Answer = Prompts::Answer;
using Fill = std::function<void(TFormEntry&)>;

// Fixture for the form generator: Wize is the main window's generator, Entry its field dialog, and
// each field is held as a |-separated entry string whose first part names its kind.
class FormGeneratorTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }

  TFormWizeForm& Wize() { return Form->FormWizeForm(); }
  TFormEntry& Entry() { return *Wize().FormEntry; }
  QStringList Entries() { return Wize().Entries(); }
  // Commands of the generator's own menu, looked up by name.
  QAction* Command(const char* name) { return Wize().Command(QString::fromLatin1(name)); }

  void OpenPage() { ASSERT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", "<P>x</P>"), false)); }

  // Queues what the user does in the field dialog, ending with OK; `shown` learns the
  // dialog's caption.
  void Script(const Fill& fill, QString* shown = nullptr) {
    Prompts.AnswerDialog([fill, shown](QDialog& dialog) {
      auto& entry = static_cast<TFormEntry&>(dialog);
      if (shown) *shown = entry.windowTitle();
      entry.setResult(QDialog::Rejected);
      fill(entry);
      entry.OKBtn->click();
      return entry.result();
    });
  }
  void Add(int page, const Fill& fill) {
    Script(fill);
    // OpenDefinition shows the field dialog on the given page, which takes the answer queued just
    // before.
    Wize().OpenDefinition(page);
  }
  void Select(int row) {
    // The click handler is called after the row is set, as a mouse click would run it.
    Wize().FormItems->setCurrentRow(row);
    Wize().FormItemsClick();
  }
  void AddListItems(TFormEntry& e, const QStringList& items) {
    for (const QString& item : items) {
      e.LBEntry->setText(item);
      e.LBAdd->click();
    }
  }
  QString Frm(const QString& name) const { return Pages(name); }
};

TEST_F(FormGeneratorTest, ButtonsAndMenuItemsOpenTheirPageAndAddTheEntry) {
  const struct {
    const char* Hint;
    const char* Menu;
    const char* Caption;
  } kinds[] = {
      {"Add Checkbox", "AddCheckbox1", "Check Box Definition"},
      {"Add Radio Button", "AddRadioButton1", "Radio Group Definition"},
      {"Add Text or Password field", "AddEntryField1", "Data Entry Definition"},
      {"Add Listbox", "AddListBox1", "List Box Definition"},
      {"Add Text Area", "AddTextArea1", "Text Area Definition"},
      {"Add Plain Text", "AddPageText1", "Page Text Definition"},
      {"Add Hidden Field", nullptr, "Hidden Definition"},
  };
  for (const auto& k : kinds) {
    QToolButton* button = nullptr;
    // Buttons are found by tooltip, and each must carry the same accessible name.
    for (auto* b : Wize().findChildren<QToolButton*>())
      if (b->toolTip() == k.Hint) button = b;
    ASSERT_NE(button, nullptr) << k.Hint;
    EXPECT_EQ(button->accessibleName(), k.Hint);
    QString shown;
    Script([](TFormEntry&) {}, &shown);
    button->click();
    EXPECT_EQ(shown, k.Caption) << k.Hint;
    // Hidden fields have a button but no menu item.
    if (!k.Menu) continue;
    Script([](TFormEntry&) {}, &shown);
    Command(k.Menu)->trigger();
    EXPECT_EQ(shown, k.Caption) << k.Menu;
  }
  // Nothing selected: each new entry goes to the top.
  EXPECT_EQ(Entries().size(), 13);
  // Seven buttons and six menu items add 13 entries; the hidden field was added last, with nothing
  // selected, so it is first and empty.
  EXPECT_EQ(Entries().first(), "HD||");
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(FormGeneratorTest, EveryKindIsStoredAsTheDialogSaysAndBuildsTheForm) {
  Add(TFormEntry::HiddenPage, [](TFormEntry& e) {
    e.HDVar->setText("subject");
    e.HDValue->setText("Order");
  });
  Select(0);
  // Each new field goes right after the selected one; the selection stays where it was.
  Add(TFormEntry::PageTextPage, [](TFormEntry& e) {
    e.PTCaption->setText("Welcome");
    e.PTBold->setChecked(true);
    e.PTFontSize->setValue(3);
  });
  EXPECT_EQ(Wize().FormItems->currentRow(), 0);
  Select(1);
  Add(TFormEntry::TextAreaPage, [](TFormEntry& e) {
    e.TAVar->setText("note");
    e.TACaption->setText("Comments:");
    e.TACols->setValue(40);
    e.TARows->setValue(5);
  });
  Select(2);
  Add(TFormEntry::ListBoxPage, [this](TFormEntry& e) {
    e.LBVar->setText("color");
    e.LBCaption->setText("Colour:");
    AddListItems(e, {"red", "blue"});
    e.SortList->click();
  });
  Select(3);
  Add(TFormEntry::DataEntryPage, [](TFormEntry& e) {
    e.DEVar->setText("my name");  // a blank is only refused for check boxes
    e.DECaption->setText("Name:");
    e.Password->setChecked(true);
  });
  Select(4);
  Add(TFormEntry::RadioGroupPage, [](TFormEntry& e) {
    e.RGVar->setEditText("size");
    e.RGCaption->setText("Large");
    e.RGValue->setText("L");
    e.RGChecked->setChecked(true);
  });
  // Row 5, the radio button, stays selected, so afterwards FormLines holds its line alone.
  Select(5);
  // The stored parts, as the expectations show: hidden is name and value; page text is bold, three
  // other values, font size and caption; a text area is name, caption, columns and rows; a list
  // box is name, caption, sorted, multiple and visible rows, then its items each ended by |; a
  // data entry is name, caption, length and the password flag; a radio button is name, value,
  // caption and checked; a check box is name, value, caption and a last value.
  Add(TFormEntry::CheckBoxPage, [](TFormEntry& e) {
    e.CBVar->setText("news");
    e.CBCaption->setText("Send me news");
    e.CBValue->setText("yes");
  });
  EXPECT_EQ(Entries(),
            QStringList({"HD|subject|Order", "PT|1|0|0|0|3|Welcome", "TA|note|Comments:|40|5",
                         "LB|color|Colour:|1|0|0|blue|red|", "DE|my name|Name:|20|1",
                         "RG|size|L|Large|1", "CB|news|yes|Send me news|0"}));
  // Adding with a selection shows the selected field alone.
  EXPECT_EQ(Wize().FormLines,
            QStringList({"<INPUT TYPE=\"radio\" NAME=\"size\" VALUE=\"L\" CHECKED> Large<BR>"}));
  Wize().MailToText->setText("me@example.com");
  Wize().BuildButton->click();
  // Build gives the same lines as FormEntries::FormLines on the entries and the window's options.
  EXPECT_EQ(Wize().FormLines, FormEntries::FormLines(Entries(), Wize().Options()));
  // The mail address fills the mailto ACTION of a POST form.
  EXPECT_EQ(Wize().FormLines.first(), "<FORM METHOD=\"POST\" ACTION=\"mailto:me@example.com\" >");
  // The table check box rebuilds at once.
  Wize().UseTable->click();
  EXPECT_EQ(Wize().FormLines[1], "<TABLE >");
}

TEST_F(FormGeneratorTest, TheFieldDialogInAddAndEditMode) {
  Add(TFormEntry::RadioGroupPage, [](TFormEntry& e) {
    e.RGVar->setEditText("size");
    e.RGValue->setText("S");
  });
  Add(TFormEntry::RadioGroupPage, [](TFormEntry& e) {
    // Add mode starts empty; the names already used are offered, once per button.
    EXPECT_EQ(e.RGVar->currentText(), "");
    EXPECT_EQ(e.RGValue->text(), "");
    // One radio button named size gives one offered name.
    ASSERT_EQ(e.RGVar->count(), 1);
    e.RGVar->setCurrentIndex(0);
    e.RGValue->setText("L");
  });
  Add(TFormEntry::DataEntryPage, [](TFormEntry& e) {
    EXPECT_EQ(e.DELength->value(), 20);
    e.DEVar->setText("a");
    e.DELength->setValue(33);
  });
  Add(TFormEntry::DataEntryPage, [](TFormEntry& e) {
    EXPECT_EQ(e.DEVar->text(), "");
    EXPECT_EQ(e.DELength->value(), 33);  // spin fields keep their last values
  });
  // Nothing is selected, so each field went in at the top and the list below reads newest first;
  // the empty name of the second data entry was accepted.
  Add(TFormEntry::RadioGroupPage, [](TFormEntry& e) {
    // Two buttons named size now give two offered items.
    EXPECT_EQ(e.RGVar->count(), 2);
    EXPECT_EQ(e.RGVar->itemText(1), "size");
    e.RGVar->setEditText("other");
  });
  EXPECT_EQ(Entries(), QStringList({"RG|other|||0", "DE|||33|0", "DE|a||33|0", "RG|size|L||0",
                                    "RG|size|S||0"}));

  // Editing fills the page from the entry and replaces it in place, still selected.
  Select(3);
  // Row 3 is RG|size|L||0; the dialog opens on its page filled from it.
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& e = static_cast<TFormEntry&>(dialog);
    EXPECT_EQ(e.windowTitle(), "Radio Group Definition");
    EXPECT_EQ(e.RGVar->currentText(), "size");
    EXPECT_EQ(e.RGValue->text(), "L");
    e.RGChecked->setChecked(true);
    e.OKBtn->click();
    return e.result();
  });
  Command("EditSelected1")->trigger();
  EXPECT_EQ(Entries()[3], "RG|size|L||1");
  EXPECT_EQ(Wize().FormItems->currentRow(), 3);
  // Cancel changes nothing.
  Prompts.AnswerDialog([](QDialog& dialog) {
    static_cast<TFormEntry&>(dialog).RGValue->setText("changed");
    return int(QDialog::Rejected);
  });
  // A double click also edits the selected entry; the rejected dialog leaves it unchanged.
  Wize().FormItemsDblClick();
  EXPECT_EQ(Entries()[3], "RG|size|L||1");
}

TEST_F(FormGeneratorTest, ListBoxItemsAddRemoveAndSort) {
  Add(TFormEntry::ListBoxPage, [this](TFormEntry& e) {
    e.LBVar->setText("c");
    AddListItems(e, {"red", "", "blue", "Green"});
    EXPECT_EQ(e.LBItems->count(), 3);  // an empty entry adds nothing
    EXPECT_EQ(e.LBEntry->text(), "");
    e.SortList->click();
    EXPECT_EQ(e.LBItems->item(0)->text(), "blue");
    e.SortList->click();  // back to the order they were added in
    EXPECT_EQ(e.LBItems->item(0)->text(), "red");
    // Clicking an item copies its text to the entry field; Remove then drops that item and clears
    // the field.
    e.LBItemsClick(e.LBItems->item(2));
    EXPECT_EQ(e.LBEntry->text(), "Green");
    e.LBRemove->click();
    EXPECT_EQ(e.LBEntry->text(), "");
    e.LBMultiple->setChecked(true);
    e.LBVisible->setValue(2);
  });
  // Stored with sort off, multiple on, two visible rows and the remaining items red and blue.
  EXPECT_EQ(Entries(), QStringList({"LB|c||0|1|2|red|blue|"}));
  Select(0);
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& e = static_cast<TFormEntry&>(dialog);
    // Reopened for editing, the dialog shows the stored items, visible rows and multiple choice.
    EXPECT_EQ(e.LBItems->count(), 2);
    EXPECT_EQ(e.LBVisible->value(), 2);
    EXPECT_TRUE(e.LBMultiple->isChecked());
    return int(QDialog::Rejected);
  });
  Wize().FormItemsDblClick();
  // A new list box starts with no items.
  Add(TFormEntry::ListBoxPage, [](TFormEntry& e) { EXPECT_EQ(e.LBItems->count(), 0); });
}

TEST_F(FormGeneratorTest, RefusedValuesKeepTheDialogOpenAndStoreNothing) {
  const struct {
    int Page;
    Fill Typing;
    const char* Message;
  } cases[] = {
      {TFormEntry::CheckBoxPage, [](TFormEntry& e) { e.CBVar->setText("my name"); },
       "No spaces allowed in variable name!"},
      {TFormEntry::HiddenPage, [](TFormEntry& e) { e.HDValue->setText("a|b"); },
       "A form field cannot hold the character \"|\" or a line break."},
      {TFormEntry::RadioGroupPage, [](TFormEntry& e) { e.RGVar->setEditText("x|y"); },
       "A form field cannot hold the character \"|\" or a line break."},
      {TFormEntry::ListBoxPage,
       [this](TFormEntry& e) {
         AddListItems(e, {"one", "two|three"});
       },
       "A form field cannot hold the character \"|\" or a line break."},
      {TFormEntry::PageTextPage, [](TFormEntry& e) { e.PTCaption->setText("|"); },
       "A form field cannot hold the character \"|\" or a line break."},
  };
  // Each case types one bad value and presses OK; the dialog must stay at Rejected with exactly
  // the one message, and no entry is stored.
  for (const auto& c : cases) {
    Prompts.Messages.clear();
    bool stayed = false;
    Prompts.AnswerDialog([&](QDialog& dialog) {
      auto& e = static_cast<TFormEntry&>(dialog);
      e.setResult(QDialog::Rejected);
      c.Typing(e);
      e.OKBtn->click();
      stayed = e.result() == QDialog::Rejected;
      return e.result();
    });
    Wize().OpenDefinition(c.Page);
    EXPECT_TRUE(stayed) << c.Message;
    EXPECT_EQ(Prompts.Texts(), QStringList({c.Message}));
  }
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(FormGeneratorTest, MovingDeletingAndRemovingAll) {
  Wize().SetEntries({"HD|a|1", "HD|b|2", "HD|c|3"});
  Select(0);
  Wize().ItemUp->click();  // first entry up: nothing moves, the form is rebuilt
  EXPECT_EQ(Entries(), QStringList({"HD|a|1", "HD|b|2", "HD|c|3"}));
  EXPECT_EQ(Wize().FormLines.first().left(5), "<FORM");
  // Down swaps with the next entry and the selection follows to row 1.
  Wize().ItemDown->click();
  EXPECT_EQ(Entries(), QStringList({"HD|b|2", "HD|a|1", "HD|c|3"}));
  EXPECT_EQ(Wize().FormItems->currentRow(), 1);
  Wize().ItemDown->click();
  Wize().ItemDown->click();  // the last entry down: nothing moves
  EXPECT_EQ(Entries(), QStringList({"HD|b|2", "HD|c|3", "HD|a|1"}));
  EXPECT_EQ(Wize().FormItems->currentRow(), 2);
  Wize().ItemUp->click();
  EXPECT_EQ(Entries(), QStringList({"HD|b|2", "HD|a|1", "HD|c|3"}));

  Select(0);
  // Trash removes the selected row 0, which is b, and the rebuilt form no longer names it.
  Wize().TrashButton->click();
  EXPECT_EQ(Entries(), QStringList({"HD|a|1", "HD|c|3"}));
  EXPECT_FALSE(Wize().FormLines.join("").contains("\"b\""));
  Wize().FormItems->clearSelection();
  Command("RemoveSelectedField1")->trigger();  // nothing selected: nothing removed
  EXPECT_EQ(Entries().size(), 2);

  // The warning asks Yes or No; No keeps both entries.
  Prompts.Answer(Answer::No);
  Command("RemoveAllFields1")->trigger();
  EXPECT_EQ(Entries().size(), 2);
  Prompts.Answer(Answer::Yes);
  Command("RemoveAllFields1")->trigger();
  EXPECT_TRUE(Entries().isEmpty());
  // Removing all also empties the built form.
  EXPECT_TRUE(Wize().FormLines.isEmpty());
  ASSERT_EQ(Prompts.Messages.size(), 2u);
  EXPECT_EQ(Prompts.Messages[0].text, "Delete all the fields in this form?");
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Warning);
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::YesNo);
}

TEST_F(FormGeneratorTest, SaveAndCopyNeedFields) {
  // Save and Copy are enabled only while there is at least one entry; deleting the last one
  // disables them again.
  EXPECT_FALSE(Command("SaveFormDefinition1")->isEnabled());
  EXPECT_FALSE(Command("CopyFormToClipboard1")->isEnabled());
  Add(TFormEntry::HiddenPage, [](TFormEntry& e) { e.HDVar->setText("h"); });
  EXPECT_TRUE(Command("SaveFormDefinition1")->isEnabled());
  EXPECT_TRUE(Command("CopyFormToClipboard1")->isEnabled());
  Command("CopyFormToClipboard1")->trigger();
  // The clipboard gets the built lines joined by line feeds.
  EXPECT_EQ(QApplication::clipboard()->text(), Wize().FormLines.join('\n'));
  EXPECT_TRUE(QApplication::clipboard()->text().contains("NAME=\"h\""));
  Select(0);
  Command("DeleteSelected1")->trigger();
  EXPECT_FALSE(Command("SaveFormDefinition1")->isEnabled());
  EXPECT_FALSE(Command("CopyFormToClipboard1")->isEnabled());
}

TEST_F(FormGeneratorTest, DefinitionsSaveWithCrLfAndOpenBack) {
  const QStringList entries = {"CB|news|yes|Send me news|1", "LB|c|C:|1|0|0|blue|red|",
                               "PT|0|0|0|0|0|Caf\u00e9"};
  Wize().SetEntries(entries);
  Prompts.AnswerFile(Frm("order"));  // used as typed: no extension added
  Command("SaveFormDefinition1")->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.filter, "Form Definition Files|*.frm");
  // Each entry is written as one line ended by CR LF, with é in UTF-8.
  EXPECT_EQ(ReadBytes(Frm("order")),
            "CB|news|yes|Send me news|1\r\nLB|c|C:|1|0|0|blue|red|\r\n"
            "PT|0|0|0|0|0|Caf\xc3\xa9\r\n");

  Wize().SetEntries({"HD|x|y"});
  Prompts.AnswerFile(Frm("order"));
  Command("OpenFormDefinition1")->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.filter, "Form Definitions|*.frm");
  // Opening replaces the entries held before and rebuilds the form from them.
  EXPECT_EQ(Entries(), entries);
  EXPECT_EQ(Wize().FormLines, FormEntries::FormLines(entries, Wize().Options()));
  // The save dialog proposes the file opened last.
  Prompts.AnswerFile(std::nullopt);
  Command("SaveFormDefinition1")->trigger();
  EXPECT_EQ(Prompts.LastFileRequest.fileName, Frm("order"));
  // A cancelled save dialog writes nothing and reports nothing.
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(FormGeneratorTest, BadDefinitionsAreReportedAndLeaveTheFormAsItWas) {
  Wize().SetEntries({"HD|keep|me"});
  {
    QFile file(Frm("page.frm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML><BODY>not a form</BODY></HTML>\r\n");
  }
  // A page rather than a definition: the whole file is refused with one message and the entries
  // stay.
  Prompts.AnswerFile(Frm("page.frm"));
  Command("OpenFormDefinition1")->trigger();
  EXPECT_EQ(Entries(), QStringList({"HD|keep|me"}));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"page.frm is not a form definition; the form is left as it was."}));

  Prompts.Messages.clear();
  Prompts.AnswerFile(Frm("missing.frm"));
  Command("OpenFormDefinition1")->trigger();
  EXPECT_EQ(Entries(), QStringList({"HD|keep|me"}));
  ASSERT_EQ(Prompts.Messages.size(), 1u);
  // A file that cannot be opened gives an error message and keeps the entries.
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);

  Prompts.Messages.clear();
  {
    QFile file(Frm("mixed.frm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("HD|a|b\nDE|n|N|twenty|0\nTA|t|T|4\nHD|c|d\n");
  }
  Prompts.AnswerFile(Frm("mixed.frm"));
  Command("OpenFormDefinition1")->trigger();
  EXPECT_EQ(Entries(), QStringList({"HD|a|b", "HD|c|d"}));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"These lines of mixed.frm are not form fields and were left out: 2, 3"}));
}

TEST_F(FormGeneratorTest, InsertAsksToSaveThenPutsTheFormInThePage) {
  OpenPage();
  Form->WebPage->selectAll();
  Wize().SetEntries({"DE|name|Name:|20|0"});
  // Cancel stays; a save that fails or is cancelled stays too, and nothing is inserted.
  Prompts.Answer(Answer::Cancel);
  Prompts.Answer(Answer::Yes);
  Prompts.AnswerFile(std::nullopt);
  Prompts.Answer(Answer::Yes);
  Prompts.AnswerFile(Frm("no/such/folder/x.frm"));
  // Three tries use the queued answers in order: Cancel; Yes with the file dialog cancelled; Yes
  // with a path in a folder that does not exist, so the save fails. result stays -1 each time, so
  // the window was not closed.
  for (int n = 0; n < 3; ++n) {
    Wize().setResult(-1);
    Command("Insertandreturn1")->trigger();
    EXPECT_EQ(Wize().result(), -1) << n;
  }
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>x</P>");
  // Four messages: the save question three times and the error from the failed save.
  ASSERT_EQ(Prompts.Messages.size(), 4u);
  EXPECT_EQ(Prompts.Messages[0].text,
            "Would you like to save the Form Definition before proceeding?");
  EXPECT_EQ(Prompts.Messages[0].buttons, Prompts::Buttons::YesNoCancel);
  EXPECT_EQ(Prompts.Messages[3].kind, Prompts::Kind::Error);

  // A save that works leads on to insertion: the window closes with OK, the definition is written
  // first, and the page now starts with the form.
  Prompts.Answer(Answer::Yes);
  Prompts.AnswerFile(Frm("name.frm"));
  Command("Insertandreturn1")->trigger();
  EXPECT_EQ(Wize().result(), QDialog::Accepted);
  EXPECT_EQ(ReadBytes(Frm("name.frm")), "DE|name|Name:|20|0\r\n");
  const QString text = Form->WebPage->WholeText();
  EXPECT_TRUE(text.startsWith("<FORM METHOD=\"POST\" ACTION=\"mailto:")) << text.toStdString();
  // The data entry comes out as its caption, two blanks and a text input of size 20.
  EXPECT_TRUE(text.contains("Name:  <INPUT TYPE=\"text\" NAME=\"name\" SIZE=20><BR>"));
  EXPECT_TRUE(text.trimmed().endsWith("</FORM>"));
  EXPECT_TRUE(Form->WebPage->Modified());
  EXPECT_TRUE(Prompts.AllAnswersUsed());
}

TEST_F(FormGeneratorTest, InsertWithoutFieldsOrWithoutAPage) {
  Wize().SetEntries({"HD|a|b"});
  Command("Insertandreturn1")->trigger();  // no page: refused before any question
  EXPECT_EQ(Prompts.Texts(), QStringList({"There is no page open to insert the form into."}));
  EXPECT_EQ(Entries(), QStringList({"HD|a|b"}));

  OpenPage();
  Wize().SetEntries({});
  // -1 marks the result, so the change to Rejected shows Insert closed the window without
  // inserting.
  Wize().setResult(-1);
  Command("Insertandreturn1")->trigger();  // nothing to save and nothing to insert
  EXPECT_EQ(Wize().result(), QDialog::Rejected);
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>x</P>");
  EXPECT_FALSE(Form->WebPage->Modified());

  Wize().SetEntries({"HD|a|b"});
  // No answers the question Abandon asks; the window closes and the entries stay.
  Prompts.Answer(Answer::No);
  Command("Abandonandreturn1")->trigger();
  EXPECT_EQ(Wize().result(), QDialog::Rejected);
  EXPECT_EQ(Form->WebPage->WholeText(), "<P>x</P>");
  EXPECT_EQ(Entries(), QStringList({"HD|a|b"}));  // kept for the next opening
}

TEST_F(FormGeneratorTest, TheLaunchersOpenTheSameWindowWithItsFields) {
  // The data form command needs an open page and has no shortcut.
  EXPECT_FALSE(Form->Command("DataFormZodaRuv1")->isEnabled());
  OpenPage();
  EXPECT_TRUE(Form->Command("DataFormZodaRuv1")->isEnabled());
  EXPECT_TRUE(Form->Command("FormZodaRuv1")->isEnabled());
  EXPECT_TRUE(Form->Command("DataFormZodaRuv1")->shortcut().isEmpty());
  Prompts.AnswerDialog([this](QDialog& dialog) {
    EXPECT_EQ(&dialog, &Wize());
    Wize().SetEntries({"HD|a|b"});
    return int(QDialog::Rejected);
  });
  Form->Command("DataFormZodaRuv1")->trigger();
  // Both launchers open the same window: the second sees the entry the first one set.
  QStringList seen;
  Prompts.AnswerDialog([&](QDialog& dialog) {
    seen = static_cast<TFormWizeForm&>(dialog).Entries();
    return int(QDialog::Rejected);
  });
  Form->Command("FormZodaRuv1")->trigger();
  EXPECT_EQ(seen, QStringList({"HD|a|b"}));
}

TEST_F(FormGeneratorTest, AFormInThePageReopensFromTheCaretAndIsReplacedByInsert) {
  FormEntries::FormOptions o;
  o.MailTo = "shop@example.com";
  o.UseTable = true;
  o.Labels = true;
  const QStringList entries = {"DE|name|Name:|20|0", "LB|c|Colour:|0|0|1|red|blue|"};
  // The form text as the generator writes it, with table and label options and CR LF line ends,
  // placed between two paragraphs.
  const QString form = FormEntries::FormLines(entries, o).join("\r\n");
  ASSERT_TRUE(Form->Pages().LoadFile(
      WritePage("page.htm", ("<P>before</P>\r\n" + form + "\r\n<P>after</P>\r\n").toUtf8()),
      false));
  Command("OpenFormAtCaret1")->trigger();  // the caret is at the top, outside the form
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"There is no form at the caret as the Form Zoda Ruv writes it."}));
  EXPECT_TRUE(Entries().isEmpty());

  Form->WebPage->SetSelectionPoints({5, 3, 5, 3});  // inside the list box
  Command("OpenFormAtCaret1")->trigger();
  // Opening at the caret restores the entries and the options, and selects the form text with its
  // line end so Insert can replace it.
  EXPECT_EQ(Entries(), entries);
  EXPECT_EQ(Wize().Options().MailTo, "shop@example.com");
  EXPECT_TRUE(Wize().UseTable->isChecked());
  EXPECT_TRUE(Wize().LabelCaptions->isChecked());
  EXPECT_FALSE(Wize().PreformatText->isChecked());
  EXPECT_EQ(Form->WebPage->SelectedText(), form + "\r\n");

  Select(0);
  Wize().TrashButton->click();
  // No declines saving; Insert then puts the rebuilt form, without the deleted name field, in
  // place of the selected one.
  Prompts.Answer(Answer::No);
  Command("Insertandreturn1")->trigger();
  const QString text = Form->WebPage->WholeText();
  EXPECT_TRUE(text.startsWith("<P>before</P>\r\n<FORM METHOD=\"POST\" ACTION=\"mailto:shop@"))
      << text.toStdString();
  // Exactly one form remains, between the two paragraphs.
  EXPECT_EQ(text.count("<FORM"), 1);
  EXPECT_FALSE(text.contains("NAME=\"name\""));
  EXPECT_TRUE(text.contains("</FORM>\r\n<P>after</P>"));
}

// As the user meets it: the generator opened by its command, modal, its rendering
// clicked with the mouse.
TEST_F(FormGeneratorTest, SubmittingTheRenderedFormFillsSubmitResults) {
  OpenPage();
  Wize().SetEntries({"DE|name|Name:|20|0", "CB|news|yes|News|1", "HD|subject|Order"});
  Wize().MailToText->setText("me@example.com");
  TSubmitForm& results = Form->Previewer().SubmitForm();
  bool shownModal = false, submitted = false;
  QString action, method;
  QStringList lines;
  Prompts.AnswerDialog([&](QDialog& dialog) {
    // Deferred to the event loop so it runs once exec has shown the dialog, which is then visible
    // and modal.
    QTimer::singleShot(0, &dialog, [&] {
      shownModal = dialog.isVisible() && dialog.isModal();
      HtmlViewer& viewer = *Wize().HTMLViewer1;
      // The spy is made before Build so the render it starts is not missed.
      QSignalSpy rendered(&viewer, &HtmlViewer::RenderFinished);
      Wize().BuildButton->click();
      if (viewer_driver::Await(rendered)) {
        viewer_driver::Evaluate(viewer, "document.querySelector('input[name=name]').value = 'Ann'");
        // The typed name is set in the page by script and the rendered Submit is clicked, which
        // shows the Submit Results window.
        viewer_driver::Click(viewer, "input[type=submit]");
        submitted = viewer_driver::WaitFor([&] { return results.isVisible(); });
        action = results.Action();
        method = results.Method();
        lines = results.Results();
        // The results window is shown without being modal.
        EXPECT_FALSE(results.isModal());
      }
      // Rejecting ends exec, so the launching command returns.
      dialog.reject();
    });
    return dialog.exec();
  });
  Form->Command(QStringLiteral("DataFormZodaRuv1"))->trigger();
  EXPECT_TRUE(shownModal);
  ASSERT_TRUE(submitted) << "no Submit Results";
  EXPECT_EQ(action, "mailto:me@example.com");
  EXPECT_EQ(method, "POST");
  // One line per field as name=value, in the order of the entries, the hidden field included.
  EXPECT_EQ(lines, QStringList({"name=Ann", "news=yes", "subject=Order"}));
  // Leaving the generator gives the results window back to the main window.
  EXPECT_EQ(results.parentWidget(), Form.get());
}

}  // namespace
