/*
 * Tests the rainbow and calendar windows, each opened by a command, scripted through a queued
 * dialog answer and checked by what it writes into the editor. The rainbow form's Seed is replaced
 * by a fixed value, and the launchers' Today by a fixed day, so that output is repeatable. A
 * written result must be a single edit that one undo takes back, and a rejected dialog must leave
 * the page as it was.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "tag_page_fixture.h"
#include "tags/calendar_form.h"
#include "generators/generator_launchers.h"
#include "tags/rainbow_form.h"

namespace {

class RainbowCalendarTest : public TagPageTest {};

TEST_F(RainbowCalendarTest, RainbowizeReplacesTheSelectionAsOneEdit) {
  OpenPage("say Hi<BR>\r\nnext line");
  // Columns 4 to 10 select "Hi<BR>"; only H and i are wrapped, and the BR tag is kept as it is.
  Editor().SetSelectionPoints({1, 4, 1, 10});
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TRainbowForm&>(dialog);
    // A fixed seed makes the colours repeatable.
    form.Seed = [] { return 5u; };
    form.OkClick();
    return dialog.result();
  });
  Trigger("Rainbowize1");
  EXPECT_EQ(
      Editor().WholeText(),
      "say <FONT COLOR=\"#210022\">H</FONT><FONT COLOR=\"#430043\">i</FONT><BR>\r\nnext line");
  EXPECT_TRUE(SaveEnabled());
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "say Hi<BR>\r\nnext line");
}

TEST_F(RainbowCalendarTest, RainbowizeWithoutSelectionTakesTheRestOfTheLineAndCancelKeepsIt) {
  // The emoji is one character made of two UTF-16 units; the test checks that it is never split.
  OpenPage(QString::fromUtf8("ab \U0001F600\r\nrest").toUtf8());
  // With the caret at column 1 and nothing selected, the window takes the rest of the line, "b", a
  // space and the emoji.
  Editor().SetSelectionPoints({1, 1, 1, 1});
  QString preview;
  Prompts.AnswerDialog([&](QDialog& dialog) {
    auto& form = static_cast<TRainbowForm&>(dialog);
    form.UseRandom->click();
    form.SixteenColorOnly->click();
    // The preview is read from the form before the dialog is rejected, so the editor stays
    // unchanged.
    preview = form.Result();
    return int(QDialog::Rejected);
  });
  // The menu item waits for a selection (see the command states); the window itself
  // takes the rest of the line.
  EXPECT_FALSE(Form->Command("Rainbowize1")->isEnabled());
  // The launcher is called directly because the menu command is disabled without a selection.
  Form->Launchers().Rainbowize1Click();
  // "b", " " and the face, each whole in its own element.
  EXPECT_EQ(preview.count("<FONT COLOR="), 3);
  EXPECT_TRUE(preview.contains(QString::fromUtf8("\">\U0001F600</FONT>")));
  EXPECT_FALSE(preview.contains("White"));
  EXPECT_EQ(Editor().WholeText(), QString::fromUtf8("ab \U0001F600\r\nrest"));
}

TEST_F(RainbowCalendarTest, CalendarInsertsTheMonthShownFirst) {
  OpenPage("");
  // The injected Today fixes which month the calendar opens on.
  Form->Launchers().Today = [] { return QDate(2026, 2, 10); };
  // The week starts on Sunday whatever day the desktop's language starts it on.
  const QLocale saved;
  // A German default locale would start the week on Monday, and the saved locale is restored after
  // the trigger, which is where the dialog runs.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TCalendarForm&>(dialog);
    EXPECT_EQ(form.MonthLabel->text(), "February");
    EXPECT_EQ(form.ComboBox1->currentText(), "Sunday");
    form.UseLinks->setChecked(true);
    // Stepping forward and then back leaves the first month shown, and that month is what is
    // inserted.
    form.MonthStep(1);
    EXPECT_EQ(form.MonthLabel->text(), "March");
    form.MonthStep(-1);
    dialog.accept();
    return dialog.result();
  });
  Trigger("Calendar1");
  QLocale::setDefault(saved);
  const QString text = Editor().WholeText().replace("\r\n", "\n");
  EXPECT_TRUE(text.startsWith("<A NAME=\"TOP_OF_CALENDAR\"></A>\n<TABLE BORDER >"))
      << text.left(80).toStdString();
  EXPECT_TRUE(text.contains("    February 2026"));
  // The month shown starts on a Sunday and has 28 days, so it fills exactly four week rows besides
  // the row of day names.
  EXPECT_EQ(text.count("<TR VALIGN=\"top\"> "), 5);  // day names and four weeks
  // With links on, each of the 28 days carries a Go Back link.
  EXPECT_EQ(text.count("Go Back"), 28);
  Editor().undo();
  EXPECT_EQ(Editor().WholeText(), "");
}

TEST_F(RainbowCalendarTest, CalendarStopsAtTheLastYear) {
  OpenPage("");
  Form->Launchers().Today = [] { return QDate(9999, 12, 1); };
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TCalendarForm&>(dialog);
    // A step past the last month of year 9999 stays on it, and the lines are still produced for
    // that month.
    form.MonthStep(1);
    EXPECT_EQ(form.MonthLabel->text(), "December");
    EXPECT_EQ(form.YearSpinner->value(), 9999);
    EXPECT_TRUE(form.Lines().contains("    December 9999"));
    return int(QDialog::Rejected);
  });
  Trigger("Calendar1");
  EXPECT_EQ(Editor().WholeText(), "");
}

}  // namespace
