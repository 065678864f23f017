// The table generator driven as a user drives it: Build, clicks on the cell markers in the
// real rendering, the cell controls, the File and Table Funcitons menus, Esc and the close
// box; and its launchers in the main window.
#include "generators/table_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "generators/cell_attr_form.h"
#include "main_window_fixture.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "shell/page_documents.h"
#include "viewer_driver.h"

namespace {

using Answer = Prompts::Answer;

class TableFormTest : public ::testing::Test {
 protected:
  // Each form gets the shared scripted prompts, a callback that reads PageIsOpen at call time, and
  // the temporary folder. The window must be exposed before a test continues, because the
  // rendering checks run scripts in a viewer that is really shown.
  std::unique_ptr<TTblCreateForm> Open() {
    auto form = std::make_unique<TTblCreateForm>(
        Prompts, [this] { return PageIsOpen; }, Dir.path());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  // Sets the size spin boxes and then clicks Build, as a user would. With the defaults this gives
  // the 2 by 2 grid that most tests use.
  static void Build(TTblCreateForm& form, int rows = 2, int columns = 2) {
    form.TblRows->setValue(rows);
    form.TblCols->setValue(columns);
    QTest::mouseClick(form.TblBuild, Qt::LeftButton);
  }
  // Returns false if the form's rendering never becomes idle within viewer_driver's wait.
  static bool Idle(TTblCreateForm& form) {
    return viewer_driver::WaitFor([&] { return form.RenderIdle(); });
  }
  // Types into a field and leaves it, as the user does.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    // Selecting everything first makes the typed text replace the field's contents instead of
    // adding to them.
    field->selectAll();
    QTest::keyClicks(field, text);
    // The field never really loses focus in a test, so the signal that commits an edit is emitted
    // by hand.
    emit field->editingFinished();
  }
  static QString Line(const TTblCreateForm& form, int index) { return form.Model().Lines()[index]; }
  // A file that cannot be opened fails the current test and gives an empty array, so later byte
  // comparisons fail as well instead of crashing.
  QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  // Removed with the fixture. It holds every definition file the tests save or open.
  QTemporaryDir Dir;
  ScriptedPrompts Prompts;
  // The Open callback reads this each time it is called. A test can clear it before opening a form
  // to check the refusal to insert when no page is open.
  bool PageIsOpen = true;
};

TEST_F(TableFormTest, ClickingACellMarkerInTheRenderingSelectsThatCell) {
  auto form = Open();
  // Before Build, the commands that need a table and the cell controls start disabled.
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Table Zoda Ruv"));
  EXPECT_FALSE(form->NextPageBtn->isEnabled());
  EXPECT_FALSE(form->View1->isEnabled());
  EXPECT_FALSE(form->CellText->isEnabled());
  Build(*form);
  ASSERT_TRUE(Idle(*form));
  EXPECT_TRUE(form->NextPageBtn->isEnabled());
  HtmlViewer& viewer = *form->HTMLViewer;
  // The rendering must not be text-selectable, so a click on it reaches the cell markers.
  EXPECT_EQ(
      viewer_driver::Evaluate(viewer, "getComputedStyle(document.body).userSelect").toString(),
      QStringLiteral("none"));
  // Markers number cells from zero, while the default cell text counts from one. Marker Cell:2. is
  // the third cell and shows "Cell:3".
  viewer_driver::Click(viewer, QStringLiteral("a[href=\"Cell:2.\"]"));
  ASSERT_TRUE(viewer_driver::WaitFor([&] { return form->SelectedCell() >= 0; }));
  EXPECT_EQ(form->SelectedCell(), 7);
  EXPECT_EQ(form->CurrentPage(), 2);
  EXPECT_EQ(form->CellText->text(), QStringLiteral("Cell:3"));
  for (QWidget* control : std::initializer_list<QWidget*>{
           form->DeleteCell, form->AddCell, form->AddRow, form->CellText, form->RowSpan,
           form->valign, form->CellColor})
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  // The click was the program's: the rendering stayed where it was, with the selected
  // cell outlined.
  ASSERT_TRUE(Idle(*form));
  // The selection must not reload the page. The other cells' text is still there after the click.
  EXPECT_TRUE(viewer_driver::BodyText(viewer).contains(QStringLiteral("Cell:4")));
  EXPECT_EQ(
      viewer_driver::Evaluate(viewer, "document.querySelectorAll('td[style]').length").toInt(), 1);
  EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(TableFormTest, CellControlsRewriteTheSelectedCellAndRefuseQuotes) {
  auto form = Open();
  Build(*form);
  // A lowercase marker still finds the cell, so the marker lookup ignores case.
  form->HTMLViewerHotSpotClick(QStringLiteral("cell:1."));
  ASSERT_EQ(form->SelectedCell(), 4);
  form->CellHeader->setChecked(true);
  form->RowSpan->setValue(2);
  form->valign->lineEdit()->clear();
  // The quote typed into the alignment is dropped from the attribute, giving VALIGN="middle".
  QTest::keyClicks(form->valign->lineEdit(), QStringLiteral("mid\"dle"));
  form->halign->setCurrentIndex(2);
  // The quote and the letters that are not hex digits are dropped. What is left, 1234ab, is
  // written with a leading #.
  Type(form->CellColor, QStringLiteral("\"12zz34ab"));
  // Cell text may contain quotes. Only attribute values lose them.
  Type(form->CellText, QStringLiteral("Say \"hi\""));
  // The header box turns TD into TH, and the marker anchor keeps its "*" before the text.
  EXPECT_EQ(Line(*form, 4),
            R"(<TH ROWSPAN="2" COLSPAN="1" VALIGN="middle" ALIGN="Center" BGCOLOR="#1234ab">)"
            R"(<A HREF="Cell:1.">*</A>Say "hi"</TH>)");
  // A header cell keeps its text and closing tag through a span change, and is found
  // again by its marker.
  form->ColSpan->setValue(3);
  // Selecting another cell and coming back reloads every control from the model's line. This shows
  // the span change left the header, the text and </TH> intact.
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:0."));
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:1."));
  EXPECT_TRUE(form->CellHeader->isChecked());
  EXPECT_EQ(form->CellText->text(), QStringLiteral("Say \"hi\""));
  EXPECT_TRUE(Line(*form, 4).endsWith(QLatin1String(">Say \"hi\"</TH>")));
  EXPECT_EQ(form->Model().Cell(4).ColSpan, 3);
  EXPECT_TRUE(form->Changed());
  // Three columns wide from the second column leaves the 2 by 2 grid; so does the cell
  // of the second row pushed out beside it.
  EXPECT_FALSE(form->SpanWarning->isHidden());
  // Cells are named by what the rendering shows in them.
  EXPECT_EQ(form->SpanWarning->text(),
            QStringLiteral("Spans run past the table: \"Say \"hi\"\" in row 1 (columns), "
                           "\"Cell:4\" in row 2 (columns)"));
  // Setting both spans back to 1 fits the grid again and hides the warning at once.
  form->RowSpan->setValue(1);
  form->ColSpan->setValue(1);
  EXPECT_TRUE(form->SpanWarning->isHidden());
}

TEST_F(TableFormTest, CellCommandsRunOnlyOnASelectedCell) {
  // Each case is a step that must drop the selection. The cases cover a rebuild, a switch to the
  // view, and deleting the selected cell.
  struct Case {
    const char* name;
    std::function<void(TTblCreateForm&)> after;
  };
  const Case cases[] = {
      {"Build",
       [](TTblCreateForm& f) {
         // With confirmation off, the rebuild runs without a question, so no scripted answer is
         // needed.
         f.Confirm->setChecked(false);
         Build(f);
       }},
      {"View", [](TTblCreateForm& f) { f.View1->trigger(); }},
      {"Delete Cell", [](TTblCreateForm& f) { QTest::mouseClick(f.DeleteCell, Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    auto form = Open();
    Build(*form);
    form->HTMLViewerHotSpotClick(QStringLiteral("Cell:3."));
    c.after(*form);
    EXPECT_EQ(form->SelectedCell(), -1) << c.name;
    // The design is taken as it stands after the step, so any later change comes only from the
    // direct calls below.
    const QStringList before = form->Model().Lines();
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->DeleteCell, form->AddCell, form->AddRow, form->CellText, form->CellHeader,
             form->RowSpan, form->ColSpan, form->valign, form->halign, form->CellColor,
             form->BitBtn2})
      EXPECT_FALSE(control->isEnabled()) << c.name << " " << control->objectName().toStdString();
    EXPECT_TRUE(form->CellText->text().isEmpty()) << c.name;
    // These are called directly, bypassing the disabled controls. They must still do nothing while
    // no cell is selected.
    form->AddCellClick();
    form->AddRowClick();
    form->DeleteCellClick();
    form->CellHeader->setChecked(true);
    EXPECT_EQ(form->Model().Lines(), before) << c.name;
  }
}

TEST_F(TableFormTest, EditsAfterCopyHtmlAreKept) {
  auto form = Open();
  PageIsOpen = true;
  Build(*form, 1, 2);
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:1."));
  // Copy must not clear the selection or the cell controls. The checks below rely on both staying
  // in place.
  form->CopyHTMLtoClipboard1->trigger();
  const QString copied = QApplication::clipboard()->text();
  // The copied HTML has no cell markers and keeps the empty BGCOLOR="" attribute as the model
  // holds it.
  EXPECT_EQ(copied.split(u'\n').value(4),
            R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" BGCOLOR="">Cell:2</TD>)");
  EXPECT_FALSE(copied.contains(QLatin1String("Cell:1.")));
  EXPECT_EQ(form->SelectedCell(), 4);
  EXPECT_TRUE(form->CellText->isEnabled());
  // setText emits no editingFinished. Insert must still take the text as it stands in the field.
  form->CellText->setText(QStringLiteral("after copy"));  // not yet confirmed by leaving
  // Answers the question that Insert asks before returning, so the dialog can close.
  Prompts.Answer(Answer::No);
  form->InsertReturn1->trigger();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->InsertedLines().value(4),
            R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >after copy</TD>)");
}

TEST_F(TableFormTest, RebuildAsksUnlessConfirmationIsOff) {
  auto form = Open();
  Build(*form);
  // Refusing the rebuild keeps the 2 by 2 design of 3 + 2×4 = 11 lines.
  Prompts.Answer(Answer::No);
  Build(*form, 3, 3);
  EXPECT_EQ(form->Model().Lines().size(), 11);
  EXPECT_EQ(Prompts.Texts(), QStringList({"If you select to rebuild a table your current settings "
                                          "will be reset.  Build anyway?"}));
  form->TblPadding->setValue(7);
  form->Confirm->setChecked(false);
  // No question this time. The 3 by 3 table has 3 + 3×5 = 18 lines, and Build resets the padding
  // the user changed to 1.
  Build(*form, 3, 3);
  EXPECT_EQ(Prompts.Messages.size(), 1u);
  EXPECT_EQ(form->Model().Lines().size(), 18);
  EXPECT_EQ(form->TblPadding->value(), 1);
  // The counter matches the nine cells that were just made.
  EXPECT_EQ(form->Model().CellCounter(), 9);
}

TEST_F(TableFormTest, SizesStayInRange) {
  auto form = Open();
  EXPECT_EQ(form->TblCols->minimum(), 1);
  EXPECT_EQ(form->TblCols->maximum(), 30);
  EXPECT_EQ(form->TblRows->minimum(), 1);
  for (QSpinBox* box : {form->TblPadding, form->TblSpacing, form->TblBorder, form->TblWidth})
    EXPECT_EQ(box->minimum(), 0) << box->objectName().toStdString();
  EXPECT_EQ(form->TblWidth->maximum(), 100);
  EXPECT_EQ(form->TblCaptionSize->minimum(), 1);
  EXPECT_EQ(form->TblCaptionSize->maximum(), 7);
}

TEST_F(TableFormTest, ColourFieldsTakeOnlyAWholeColour) {
  auto form = Open();
  Build(*form);
  // A full six-digit colour is accepted and becomes the table's border colour.
  Type(form->BorderColor, QStringLiteral("a0b0c0"));
  // The refusal messages below are each closed with OK without a scripted answer.
  Prompts.AutoOk = true;
  // A part of a colour is refused with a message, and the colour written stays.
  Type(form->BorderColor, QStringLiteral("0033"));
  Type(form->OriginalColor, QStringLiteral("12"));
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:0."));
  Type(form->CellColor, QStringLiteral("fff"));
  EXPECT_EQ(Prompts.Texts(),
            QStringList({QStringLiteral("'0033' is not a colour: type six hexadecimal digits "
                                        "(red, green and blue, such as FF0000), or leave the "
                                        "field empty."),
                         QStringLiteral("'12' is not a colour: type six hexadecimal digits "
                                        "(red, green and blue, such as FF0000), or leave the "
                                        "field empty."),
                         QStringLiteral("'fff' is not a colour: type six hexadecimal digits "
                                        "(red, green and blue, such as FF0000), or leave the "
                                        "field empty.")}));
  EXPECT_EQ(form->BorderColor->text(), QStringLiteral("a0b0c0"));
  EXPECT_EQ(form->OriginalColor->text(), QString());
  EXPECT_EQ(form->CellColor->text(), QString());
  EXPECT_TRUE(Line(*form, 0).endsWith(QLatin1String(" BORDERCOLOR=\"#a0b0c0\">")))
      << Line(*form, 0).toStdString();
  // With no table colour, the table line has no BGCOLOR at all, while each cell line keeps
  // BGCOLOR="".
  EXPECT_FALSE(Line(*form, 0).contains(QLatin1String("BGCOLOR")));
  EXPECT_TRUE(Line(*form, 3).contains(QLatin1String("BGCOLOR=\"\"")));
  // A Build with a refused colour still standing takes the colour the table has.
  form->BorderColor->setText(QStringLiteral("0033"));
  form->Confirm->setChecked(false);
  QTest::mouseClick(form->TblBuild, Qt::LeftButton);
  EXPECT_TRUE(Line(*form, 0).endsWith(QLatin1String(" BORDERCOLOR=\"#a0b0c0\">")));
}

TEST_F(TableFormTest, DefinitionSavedFromTheViewFormReopensByteForByte) {
  auto form = Open();
  Build(*form, 2, 3);
  Type(form->TblCaption, QStringLiteral("Prices"));
  // The colour dialog is answered with 112233. Below, that becomes the table's BGCOLOR and the
  // reopened form's OriginalColor.
  Prompts.AnswerColor(QColor(0x11, 0x22, 0x33));
  QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
  Type(form->BorderColor, QStringLiteral("a0b0c0"));
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:0."));
  QTest::mouseClick(form->DeleteCell, Qt::LeftButton);
  form->HTMLViewerHotSpotClick(QStringLiteral("Cell:5."));
  form->WhereToAdd->setCurrentIndex(0);
  QTest::mouseClick(form->AddRow, Qt::LeftButton);  // cell 6, in the table colour
  form->RowSpan->setValue(2);                       // of cell 5
  // Saving is done from the view, whose menu item then reads &Edit. Saving switches back to the
  // design.
  form->View1->trigger();
  EXPECT_EQ(form->View1->text(), QStringLiteral("&Edit"));
  const QString path = Dir.filePath("prices.tbl");
  // A .txt name is answered, but the file appears as prices.tbl. The saved name always takes the
  // definition's extension.
  Prompts.AnswerFile(Dir.filePath("prices.txt"));
  ASSERT_TRUE(form->SaveTableDefinition1Click());
  EXPECT_EQ(Prompts.LastFileRequest.filter, QStringLiteral("Table Definition|*.tbl"));
  EXPECT_FALSE(form->Changed());
  EXPECT_EQ(form->View1->text(), QStringLiteral("&View"));
  const QByteArray saved = Bytes(path);
  // Each model line ends with CRLF, and no blank lines are written.
  EXPECT_EQ(saved.count("\r\n"), form->Model().Lines().size());
  EXPECT_FALSE(saved.contains("\r\n\r\n"));
  EXPECT_TRUE(saved.contains("BGCOLOR=\"#112233\" BORDERCOLOR=\"#a0b0c0\">\r\n"));
  // The saved definition keeps the cell markers, so a reopened design can be clicked again.
  EXPECT_TRUE(saved.contains("<A HREF=\"Cell:1.\">"));

  auto again = Open();
  Prompts.AnswerFile(path);
  // Opening a definition restores the model and the table fields it names, and leaves the form
  // marked as unchanged.
  again->Open1->trigger();
  EXPECT_EQ(again->Model().Lines(), form->Model().Lines());
  EXPECT_EQ(again->OriginalColor->text(), QStringLiteral("112233"));
  EXPECT_EQ(again->BorderColor->text(), QStringLiteral("a0b0c0"));
  EXPECT_EQ(again->TblCaption->text(), QStringLiteral("Prices"));
  EXPECT_TRUE(again->NextPageBtn->isEnabled());
  EXPECT_FALSE(again->Changed());
  // Hot spots work (numbered afresh by the switch back from the view form), and new cells
  // take numbers no cell has.
  again->HTMLViewerHotSpotClick(QStringLiteral("Cell:5."));
  EXPECT_EQ(again->RowSpan->value(), 2);
  // The selection stays on the clicked cell, and the new cell goes right after it with the next
  // unused number.
  QTest::mouseClick(again->AddCell, Qt::LeftButton);
  EXPECT_EQ(again->Model().FindCell(QStringLiteral("Cell:5.")), again->SelectedCell());
  EXPECT_EQ(again->Model().FindCell(QStringLiteral("Cell:6.")), again->SelectedCell() + 1);
  EXPECT_EQ(again->Model().CellCounter(), 7);
  // Saving the same design again writes the same bytes; the user's own file is replaced
  // without a question.
  auto third = Open();
  Prompts.AnswerFile(path);
  third->Open1->trigger();
  Prompts.AnswerFile(path);
  // The file already exists. Saving over it raises no message, which the last check confirms.
  ASSERT_TRUE(third->SaveTableDefinition1Click());
  EXPECT_EQ(Bytes(path), saved);
  EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Texts().join("|").toStdString();
}

TEST_F(TableFormTest, BadDefinitionFilesLeaveTheDesignAsItWas) {
  auto form = Open();
  Build(*form);
  const QStringList design = form->Model().Lines();
  const QString html = Dir.filePath("page.tbl");
  QFile file(html);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A file that opens but holds no table is refused with an error, and the design stays as it was.
  file.write("<HTML><BODY>Not a table</BODY></HTML>\r\n");
  file.close();
  Prompts.AnswerFile(html);
  form->Open1->trigger();
  // A file that cannot be read gives a message naming it.
  Prompts.AnswerFile(Dir.filePath("missing.tbl"));
  form->Open1->trigger();
  ASSERT_EQ(Prompts.Messages.size(), 2u);
  EXPECT_EQ(Prompts.Messages[0].kind, Prompts::Kind::Error);
  EXPECT_EQ(Prompts.Texts()[0], html + QStringLiteral(" is not a table definition."));
  EXPECT_TRUE(Prompts.Texts()[1].contains(QLatin1String("missing.tbl")));
  EXPECT_EQ(form->Model().Lines(), design);

  // A definition with a damaged cell: the rest opens, the user learns which line went.
  const QString damaged = Dir.filePath("damaged.tbl");
  QStringList lines = design;
  // An empty COLSPAN makes the fifth line no cell. The message counts lines from one.
  lines[4].replace("COLSPAN=\"1\"", "COLSPAN=\"\"");
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Joined with bare LF rather than CRLF, and the loader still takes it.
  out.write(lines.join("\n").toUtf8());
  out.close();
  Prompts.AnswerFile(damaged);
  // The design built above has unsaved changes, so opening asks first.
  Prompts.Answer(Answer::No);  // the unsaved design may go
  form->Open1->trigger();
  ASSERT_EQ(Prompts.Messages.size(), 4u);
  EXPECT_EQ(Prompts.Texts()[3], QStringLiteral("These lines of %1 are no table cells and were left "
                                               "out: 5.")
                                    .arg(damaged));
  // Only the damaged line is left out, and the form counts the result as changed.
  EXPECT_EQ(form->Model().Lines().size(), design.size() - 1);
  EXPECT_TRUE(form->Changed());
}

TEST_F(TableFormTest, LeavingWithUnsavedChangesAsksFromEveryWayOut) {
  const struct {
    const char* name;
    std::function<void(TTblCreateForm&)> leave;
  } ways[] = {
      {"Esc", [](TTblCreateForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"close box", [](TTblCreateForm& f) { f.close(); }},
      {"Abandon", [](TTblCreateForm& f) { f.AbandonReturn1->trigger(); }},
  };
  for (const auto& way : ways) {
    auto form = Open();
    Build(*form);
    // Cancel at the save question keeps the form open.
    Prompts.Answer(Answer::Cancel);
    way.leave(*form);
    EXPECT_TRUE(form->isVisible()) << way.name;
    Prompts.Answer(Answer::Yes);
    // Yes, then a cancelled file dialog, must not close the form with the design lost.
    Prompts.AnswerFile(std::nullopt);  // save dialog cancelled
    way.leave(*form);
    EXPECT_TRUE(form->isVisible()) << way.name;
    Prompts.Answer(Answer::Yes);
    // A write into a folder that does not exist fails. The error is shown and the form stays open.
    Prompts.AnswerFile(Dir.filePath("no/such/folder/t.tbl"));  // the write fails
    way.leave(*form);
    EXPECT_TRUE(form->isVisible()) << way.name;
    EXPECT_EQ(Prompts.Messages.back().kind, Prompts::Kind::Error) << way.name;
    // No discards the design. The form closes as rejected with nothing to insert.
    Prompts.Answer(Answer::No);
    way.leave(*form);
    EXPECT_FALSE(form->isVisible()) << way.name;
    EXPECT_EQ(form->result(), QDialog::Rejected) << way.name;
    EXPECT_TRUE(form->InsertedLines().isEmpty()) << way.name;
    EXPECT_EQ(Prompts.Texts().first(),
              QStringLiteral("Would you like to save the Table Definition before proceeding?"));
    Prompts.Messages.clear();
  }
}

TEST_F(TableFormTest, InsertGivesTheSameTextFromDesignAndViewAndNeedsAPage) {
  QStringList inserted[2];
  for (int view = 0; view < 2; ++view) {
    auto form = Open();
    Build(*form, 1, 2);
    form->HTMLViewerHotSpotClick(QStringLiteral("Cell:0."));
    Type(form->CellColor, QStringLiteral("FF0000"));
    // The second pass inserts from the view instead of the design, and both must give identical
    // lines.
    if (view) form->View1->trigger();
    Prompts.Answer(Answer::No);
    form->InsertReturn1->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    inserted[view] = form->InsertedLines();
  }
  EXPECT_EQ(inserted[0], inserted[1]);
  EXPECT_EQ(
      inserted[0].value(3),
      R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" BGCOLOR="#FF0000">Cell:1</TD>)");
  EXPECT_EQ(inserted[0].value(4),
            R"(<TD ROWSPAN="1" COLSPAN="1" VALIGN="top" ALIGN="left" >Cell:2</TD>)");

  // With no page open, Insert refuses with a message, keeps the form open and hands over no lines.
  PageIsOpen = false;
  auto form = Open();
  Build(*form);
  form->InsertReturn1->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Prompts.Texts().last(),
            QStringLiteral("There is no page open to insert the table into."));
  EXPECT_TRUE(form->InsertedLines().isEmpty());
}

// ------------------------------------------------------------------ launchers

class TableLauncherTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Start();
    // Gives the main window a page so the launchers have somewhere to insert into.
    ASSERT_TRUE(Form->Pages().LoadFile(WritePage("page.htm", "<P>x</P>\r\n"), false));
  }
};

TEST_F(TableLauncherTest, TableZodaRuvShowsItsNoteOnceAndInsertsTheTable) {
  QStringList captions;
  // Scripted dialogs are answered in the order they come up: first the note, then the generator
  // itself.
  Prompts.AnswerDialog([&](QDialog& note) {
    captions << note.windowTitle();
    return int(QDialog::Rejected);
  });
  Prompts.AnswerDialog([&](QDialog& dialog) {
    auto& table = static_cast<TTblCreateForm&>(dialog);
    captions << table.windowTitle();
    table.TblRows->setValue(1);
    table.TblCols->setValue(1);
    QTest::mouseClick(table.TblBuild, Qt::LeftButton);
    Prompts.Answer(Answer::No);
    table.InsertReturn1->trigger();
    return table.result();
  });
  ASSERT_TRUE(Form->Command("TableZodaRuv1")->isEnabled());
  Form->Command("TableZodaRuv1")->trigger();
  EXPECT_EQ(captions, QStringList({"Creating Simple Tables", "Table Zoda Ruv"}));
  // The generated row is inserted into the page with CRLF line ends, and the page becomes
  // modified.
  EXPECT_TRUE(Form->WebPage->WholeText().contains(
      QStringLiteral("<TR>\r\n<TD ROWSPAN=\"1\" COLSPAN=\"1\" VALIGN=\"top\" ALIGN=\"left\" "
                     ">Cell:1</TD>\r\n</TR>")))
      << Form->WebPage->WholeText().toStdString();
  EXPECT_TRUE(Form->WebPage->Modified());
}

TEST_F(TableLauncherTest, CellAttributesInsertsTheChosenAttributesAtTheCaret) {
  Form->Settings.SimpleTable = false;
  // Puts the caret inside the <P> tag of the page's first line. The chosen attributes are written
  // into that tag.
  Form->WebPage->setCursorPosition(0, 2);
  Prompts.AnswerColor(QColor(0, 0x80, 0xFF));
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& attributes = static_cast<TTableAttrForm&>(dialog);
    EXPECT_EQ(attributes.windowTitle(), QStringLiteral("Cell Attributes"));
    attributes.RowSpan->setValue(2);
    attributes.CellHeight->setValue(50);
    // The percent box applies to the height only, so the width stays the plain 100.
    attributes.UseHPercent->setChecked(true);
    attributes.CellWidth->setValue(100);
    QTest::mouseClick(attributes.ColorButton, Qt::LeftButton);
    return int(QDialog::Accepted);
  });
  Form->Command("TableCellAttributes1")->trigger();
  // The colour from the dialog is written as six hex digits without a leading #.
  EXPECT_TRUE(Form->WebPage->WholeText().startsWith(
      QStringLiteral("<P ROWSPAN=\"2\" BGCOLOR=\"0080FF\" HEIGHT=\"50%\" WIDTH=\"100\">x</P>")))
      << Form->WebPage->WholeText().toStdString();
  // Cancel inserts nothing.
  const QString before = Form->WebPage->WholeText();
  // A rejected dialog must leave the page text exactly as it was.
  Prompts.AnswerDialog([](QDialog&) { return int(QDialog::Rejected); });
  Form->Command("TableCellAttributes1")->trigger();
  EXPECT_EQ(Form->WebPage->WholeText(), before);
}

}  // namespace

namespace {

TEST_F(TableLauncherTest, ATableWrittenByTheGeneratorReopensFromTheCaretAndIsReplaced) {
  Form->Settings.SimpleTable = false;
  TableModel model;
  model.Build(1, 2, TableSettings());
  const QStringList table = model.ViewLines(true);
  // The page holds a paragraph, the generator's own table lines, and another paragraph.
  Form->WebPage->setText(QStringLiteral("<P>a</P>\r\n") + table.join("\r\n") +
                         QStringLiteral("\r\n<P>b</P>\r\n"));
  Form->WebPage->setCursorPosition(4, 5);  // in the second cell
  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TTblCreateForm&>(dialog);
    // A caret inside a generated table opens the form with that table loaded and not yet changed.
    EXPECT_TRUE(form.Built());
    EXPECT_FALSE(form.Changed());
    form.HTMLViewerHotSpotClick(QStringLiteral("Cell:1."));
    EXPECT_EQ(form.CellText->text(), QStringLiteral("Cell:2"));
    form.CellText->setText(QStringLiteral("changed"));
    // Abandoning, with No given to the save question, leaves the page and its single table
    // untouched.
    form.AbandonReturn1->trigger();  // asks about saving
    return form.result();
  });
  Prompts.Answer(Answer::No);
  Form->Command("TableZodaRuv1")->trigger();
  EXPECT_EQ(Form->WebPage->WholeText().count(QStringLiteral("<TABLE")), 1);
  EXPECT_FALSE(Form->WebPage->WholeText().contains(QStringLiteral("changed")));

  Prompts.AnswerDialog([](QDialog& dialog) {
    auto& form = static_cast<TTblCreateForm&>(dialog);
    form.HTMLViewerHotSpotClick(QStringLiteral("Cell:1."));
    form.CellText->setText(QStringLiteral("changed"));
    // Insert replaces the table in place. Only the edited cell's text differs, and the paragraphs
    // around it stay.
    form.InsertReturn1->trigger();
    return form.result();
  });
  Prompts.Answer(Answer::No);
  Form->Command("TableZodaRuv1")->trigger();
  QStringList expected = table;
  expected[4].replace(QStringLiteral("Cell:2"), QStringLiteral("changed"));
  EXPECT_EQ(Form->WebPage->WholeText(), QStringLiteral("<P>a</P>\r\n") + expected.join("\r\n") +
                                            QStringLiteral("\r\n<P>b</P>\r\n"));
}

}  // namespace
