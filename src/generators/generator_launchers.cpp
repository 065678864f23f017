#include "generators/generator_launchers.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "core/app_settings.h"
#include "core/file_filter.h"
#include "core/frame_set.h"
#include "core/table_model.h"
#include "generators/cell_attr_form.h"
#include "generators/effects_form.h"
#include "generators/form_generator.h"
#include "generators/frame_form.h"
#include "generators/table_form.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/helper_notes.h"
#include "platform/prompts.h"
#include "tags/calendar_form.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"
#include "tags/rainbow_form.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

GeneratorLaunchers::GeneratorLaunchers(const GeneratorSource& source, TagInsertion& tags)
    : QObject(source.Window), Source(source), Tags(tags) {}

void GeneratorLaunchers::Build(CommandTable& commands, QMenu* editorPopup) {
  auto add = [this, &commands](QMenu* menu, const char* name, const QString& caption,
                               const std::function<void()>& handler,
                               const QKeySequence& keys = {}) {
    return AddTagCommand(commands, *this, menu, QString::fromLatin1(name), caption, handler, keys);
  };
  TEffectsForm* notebook = Source.Effects;
  auto effects = [notebook](int tab) { return [notebook, tab] { notebook->ShowModal(tab); }; };

  QMenu* insert = commands.Command(QStringLiteral("InsertMenu"))->menu();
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
  commands.Register(wizards->menuAction());
  add(
      wizards, "TableZodaRuv1", QStringLiteral("&Table Zoda Ruv..."),
      [this] { InsertTableClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T));
  // Ctrl+F stays Find.
  add(wizards, "DataFormZodaRuv1", QStringLiteral("&Data Form Zoda Ruv..."),
      [this] { DataEntryFormClick(); });
  add(wizards, "Calendar1", QStringLiteral("&Calendar Zoda Ruv..."), [this] { Calendar1Click(); });

  add(commands.Command(QStringLiteral("Edit"))->menu(), "Rainbowize1",
      QStringLiteral("Rainbowize Text..."), [this] { Rainbowize1Click(); });
  QMenu* file = commands.Command(QStringLiteral("File1"))->menu();
  QAction* frames = add(file, "FrameDodiVuv", QStringLiteral("&Frame Creator..."),
                        [this] { FrameDodiVuvClick(); });
  // It belongs with the page's own commands, after printing.
  const QList<QAction*> items = file->actions();
  const qsizetype printing = items.indexOf(commands.Command(QStringLiteral("PrinterSetup1")));
  if (printing >= 0 && printing + 1 < items.size() - 1) {
    file->removeAction(frames);
    file->insertAction(items[printing + 1], frames);
  }
  if (editorPopup) {
    add(editorPopup, "TableZodaRuv2", QStringLiteral("Table Zoda Ruv"),
        [this] { InsertTableClick(); });
    add(editorPopup, "FormZodaRuv1", QStringLiteral("Form Zoda Ruv"),
        [this] { DataEntryFormClick(); });
    add(editorPopup, "FrameWizeGuy1", QStringLiteral("Frame Zoda Ruv"),
        [this] { FrameDodiVuvClick(); });
  }
}

void GeneratorLaunchers::Rainbowize1Click() {
  if (!Source.Pages->PageOpen()) return;
  TRainbowForm form(*Source.Editor, Tags.ColorBox, Source.Pages->PageDirectory(), Source.Window);
  form.FormShow();
  if (Source.Ask->RunModal(form) == QDialog::Accepted) Tags.PageChanged();
}

// The form generator keeps its fields between openings; it inserts the form itself.
void GeneratorLaunchers::DataEntryFormClick() { Source.Ask->RunModal(*Source.FormWize); }

void GeneratorLaunchers::Calendar1Click() {
  if (!Source.Pages->PageOpen()) return;
  TCalendarForm form(Tags.ColorBox, Today(), Source.Window);
  if (Source.Ask->RunModal(form) == QDialog::Accepted)
    Tags.InsertLines(form.Lines(), *Source.Editor);
}

void GeneratorLaunchers::FrameDodiVuvClick() {
  if (!Source.Pages->PageOpen()) return;
  if (Source.Ask->Message(Prompts::Kind::Information,
                          QStringLiteral("Clear current page to create Frame Structure?"),
                          Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
    StartFrameWizeGuy();
}

void GeneratorLaunchers::StartFrameWizeGuy() {
  EditedPages& pages = *Source.Pages;
  if (!pages.PageOpen()) return;
  TFrameForm::Setup setup;
  setup.PageDirectory = pages.PageDirectory();
  setup.OpenFilter = BuildFileFilter(Source.Settings->Extension, Source.Settings->GraphicExtension);
  setup.PageFrames = ReadFrameSetPage(Source.Editor->WholeText());
  TFrameForm form(*Source.Ask, setup, LastFrameSettingsFile, Source.Window);
  if (Source.Ask->RunModal(form) == QDialog::Accepted && pages.PageOpen()) {
    // Clearing the page and writing the frame set are one edit, so one Undo brings the
    // page back.
    Source.Editor->selectAll();
    Tags.InsertLines(form.Lines(), *Source.Editor);
    return;  // the insertion has brought the preview up to date
  }
  Source.Preview->UpdateWebView();
}

void GeneratorLaunchers::InsertTableClick() {
  if (!Source.Pages->PageOpen()) return;
  Source.Settings->SimpleTable =
      ShowHelperNote(*Source.Ask, Source.TipsPath, 4, QStringLiteral("Creating Simple Tables"),
                     Source.Settings->SimpleTable);
  EditorSurface& editor = *Source.Editor;
  // A table this generator wrote, with the caret in it, opens again for editing and is
  // replaced when inserted.
  QStringList lines;
  for (int line = 1; line <= editor.LineCount(); ++line) lines << editor.LineText(line);
  const GeneratedTable generated = GeneratedTableAt(lines, editor.GetSelectionPoints().EndLine - 1);
  TTblCreateForm form(
      *Source.Ask, [this] { return Source.Pages->PageOpen(); }, Source.Pages->CurrentDir(),
      Source.Window);
  if (generated.First >= 0) form.LoadDesign(generated.Design);
  if (Source.Ask->RunModal(form) != QDialog::Accepted || form.InsertedLines().isEmpty()) return;
  if (generated.First >= 0) {
    const bool lastLine = generated.Last + 2 > editor.LineCount();
    editor.SetSelectionPoints({generated.First + 1, 0,
                               lastLine ? generated.Last + 1 : generated.Last + 2,
                               lastLine ? editor.LineLength(generated.Last + 1) : 0});
  }
  Tags.InsertLines(form.InsertedLines(), editor);
}

void GeneratorLaunchers::TableCellAttributes1Click() {
  if (!Source.Pages->PageOpen()) return;
  TTableAttrForm form(Tags.ColorBox, Source.Window);
  if (Source.Ask->RunModal(form) == QDialog::Accepted && !form.AttributeText().isEmpty())
    Tags.InsertText(form.AttributeText());
}
