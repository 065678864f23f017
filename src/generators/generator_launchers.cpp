/*
 * Wires the page generators (effects tabs, table, data form, calendar, rainbow text, frame
 * creator, cell attributes) into the form's menus and runs each dialog modally. Build looks up the
 * InsertMenu, Edit and File1 commands and calls their menu() without a null check, so those
 * commands must exist first. Each handler returns at once when no page is open. On acceptance it
 * hands the dialog's lines or text to Tags, which writes them into the page. LastFrameSettingsFile
 * lives here so the frame creator keeps its last settings file between openings.
 */
#include "generators/generator_launchers.h"

#include <QAction>
#include <QMenu>

#include <QFileInfo>

#include "core/frame_set.h"
#include "core/table_model.h"
#include "generators/cell_attr_form.h"
#include "generators/effects_form.h"
#include "generators/form_generator.h"
#include "generators/frame_form.h"
#include "generators/table_form.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "shell/page_documents.h"
#include "shell/preview.h"
#include "shell/tform1.h"
#include "tags/calendar_form.h"
#include "tags/rainbow_form.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

// Parented to the form, so Qt deletes the launcher with it; Form and Tags are held by reference
// and must outlive it.
GeneratorLaunchers::GeneratorLaunchers(TForm1& form, TagInsertion& tags)
    : QObject(&form), Form(form), Tags(tags) {}

void GeneratorLaunchers::Build() {
  TForm1& f = Form;
  // Registers a named command through the form's command list and returns its action, which the
  // frame creator's placement below relies on.
  auto add = [this](QMenu* menu, const char* name, const QString& caption,
                    const std::function<void()>& handler, const QKeySequence& keys = {}) {
    return AddTagCommand(Form.Commands(), *this, menu, QString::fromLatin1(name), caption, handler, keys);
  };
  // Makes a handler that opens the effects dialog on the given tab.
  auto effects = [&f](int tab) { return [&f, tab] { f.ShowEffects(tab); }; };

  QMenu* insert = Form.Command(QStringLiteral("InsertMenu"))->menu();
  add(insert, "ListType1", QStringLiteral("&List Type..."), effects(TEffectsForm::ListTypes),
      QKeySequence(Qt::CTRL | Qt::Key_L));
  add(insert, "Image1", QStringLiteral("&Image..."), effects(TEffectsForm::Images),
      QKeySequence(Qt::CTRL | Qt::Key_I));
  add(insert, "Text1", QStringLiteral("Te&xt"), effects(TEffectsForm::DocumentText),
      QKeySequence(Qt::Key_F4));
  add(insert, "URLReferencePageAnchor1", QStringLiteral("&URL Reference/Page Anchor"),
      effects(TEffectsForm::References), QKeySequence(Qt::CTRL | Qt::Key_U));
  add(insert, "Applet1", QStringLiteral("Applet..."), effects(TEffectsForm::Applet),
      QKeySequence(Qt::CTRL | Qt::Key_J));
  add(insert, "TableCellAttributes1", QStringLiteral("Table Cell &Attributes"),
      [this] { TableCellAttributes1Click(); });
  QMenu* wizards = insert->addMenu(QStringLiteral("VudaZire"));
  wizards->setObjectName(QStringLiteral("VudaZire1"));
  wizards->menuAction()->setObjectName(QStringLiteral("VudaZire1"));
  // The submenu and its action share one object name, and the action is registered with the form's
  // commands.
  Form.RegisterCommand(wizards->menuAction());
  add(
      wizards, "TableZodaRuv1", QStringLiteral("&Table Zoda Ruv..."),
      [this] { InsertTableClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T));
  // Ctrl+F stays Find.
  add(wizards, "DataFormZodaRuv1", QStringLiteral("&Data Form Zoda Ruv..."),
      [this] { DataEntryFormClick(); });
  add(wizards, "Calendar1", QStringLiteral("&Calendar Zoda Ruv..."), [this] { Calendar1Click(); });

  add(Form.Command(QStringLiteral("Edit"))->menu(), "Rainbowize1",
      QStringLiteral("Rainbowize Text..."), [this] { Rainbowize1Click(); });
  QMenu* file = Form.Command(QStringLiteral("File1"))->menu();
  QAction* frames = add(file, "FrameDodiVuv", QStringLiteral("&Frame Creator..."),
                        [this] { FrameDodiVuvClick(); });
  // It belongs with the page's own commands, after printing.
  const QList<QAction*> items = file->actions();
  // The list was read before any move. Example: with six actions and PrinterSetup1 at index 2, 3 <
  // 5, so the creator goes before index 3, just after printer setup. If PrinterSetup1 is missing
  // (-1) or second to last, the menu stays as is.
  const qsizetype printing = items.indexOf(Form.Command(QStringLiteral("PrinterSetup1")));
  if (printing >= 0 && printing + 1 < items.size() - 1) {
    file->removeAction(frames);
    file->insertAction(items[printing + 1], frames);
  }
  // The popup may be null; its entries reuse the same handlers as the menus.
  if (Form.WebPagePopup) {
    add(Form.WebPagePopup, "TableZodaRuv2", QStringLiteral("Table Zoda Ruv"),
        [this] { InsertTableClick(); });
    add(Form.WebPagePopup, "FormZodaRuv1", QStringLiteral("Form Zoda Ruv"),
        [this] { DataEntryFormClick(); });
    add(Form.WebPagePopup, "FrameWizeGuy1", QStringLiteral("Frame Zoda Ruv"),
        [this] { FrameDodiVuvClick(); });
  }
}

void GeneratorLaunchers::Rainbowize1Click() {
  if (!Form.Pages().PageOpen()) return;
  TRainbowForm form(*Form.WebPage, Tags.ColorBox, Form.Pages().PageDirectory(), &Form);
  form.FormShow();
  // PageChanged runs only when the dialog is accepted.
  if (Form.Ask().RunModal(form) == QDialog::Accepted) Tags.PageChanged();
}

// The form generator keeps its fields between openings; it inserts the form itself.
void GeneratorLaunchers::DataEntryFormClick() { Form.Ask().RunModal(Form.FormWizeForm()); }

void GeneratorLaunchers::Calendar1Click() {
  if (!Form.Pages().PageOpen()) return;
  // The calendar opens on today's date; its lines are inserted only on acceptance.
  TCalendarForm form(Tags.ColorBox, Today(), &Form);
  if (Form.Ask().RunModal(form) == QDialog::Accepted) Tags.InsertLines(form.Lines(), *Form.WebPage);
}

void GeneratorLaunchers::FrameDodiVuvClick() {
  if (!Form.Pages().PageOpen()) return;
  // Only a Yes answer starts the frame creator; any other answer leaves the page untouched.
  if (Form.Ask().Message(Prompts::Kind::Information,
                         QStringLiteral("Clear current page to create Frame Structure?"),
                         Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
    StartFrameWizeGuy();
}

void GeneratorLaunchers::StartFrameWizeGuy() {
  PageDocuments& pages = Form.Pages();
  if (!pages.PageOpen()) return;
  TFrameForm::Setup setup;
  setup.PageDirectory = pages.PageDirectory();
  setup.OpenFilter = Form.BuildFileFilter();
  // The page's existing frame set is parsed from its whole text, so the dialog can lay it out
  // again.
  setup.PageFrames = ReadFrameSetPage(Form.WebPage->WholeText());
  TFrameForm form(Form.Ask(), setup, LastFrameSettingsFile, &Form);
  // The page is checked again because it may have been closed while the dialog was open.
  if (Form.Ask().RunModal(form) == QDialog::Accepted && pages.PageOpen()) {
    // Clearing the page and writing the frame set are one edit, so one Undo brings the
    // page back.
    Form.WebPage->selectAll();
    Tags.InsertLines(form.Lines(), *Form.WebPage);
    return;  // the insertion has brought the preview up to date
  }
  // Reached on cancel or when the page has gone; the preview is refreshed directly.
  Form.Previewer().UpdateWebView();
}

void GeneratorLaunchers::InsertTableClick() {
  if (!Form.Pages().PageOpen()) return;
  Form.Settings.SimpleTable =
      Form.ShowHelperNote(4, QStringLiteral("Creating Simple Tables"), Form.Settings.SimpleTable);
  EditorSurface& editor = *Form.WebPage;
  // A table this generator wrote, with the caret in it, opens again for editing and is
  // replaced when inserted.
  QStringList lines;
  for (int line = 1; line <= editor.LineCount(); ++line) lines << editor.LineText(line);
  // Lines are collected from 1-based editor lines into a 0-based list, so EndLine - 1 is the
  // caret's index; First is negative when no generated table holds the caret.
  const GeneratedTable generated = GeneratedTableAt(lines, editor.GetSelectionPoints().EndLine - 1);
  TTblCreateForm form(
      Form.Ask(), [this] { return Form.Pages().PageOpen(); }, Form.Pages().CurrentDir(), &Form);
  if (generated.First >= 0) form.LoadDesign(generated.Design);
  if (Form.Ask().RunModal(form) != QDialog::Accepted || form.InsertedLines().isEmpty()) return;
  if (generated.First >= 0) {
    const bool lastLine = generated.Last + 2 > editor.LineCount();
    editor.SetSelectionPoints({generated.First + 1, 0,
                               lastLine ? generated.Last + 1 : generated.Last + 2,
                               lastLine ? editor.LineLength(generated.Last + 1) : 0});
  }
  Tags.InsertLines(form.InsertedLines(), editor);
}

void GeneratorLaunchers::TableCellAttributes1Click() {
  if (!Form.Pages().PageOpen()) return;
  TTableAttrForm form(Tags.ColorBox, &Form);
  // An empty attribute text inserts nothing even when accepted.
  if (Form.Ask().RunModal(form) == QDialog::Accepted && !form.AttributeText().isEmpty())
    Tags.InsertText(form.AttributeText());
}
