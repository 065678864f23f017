/*
 * Adds the template commands to the main window's Insert menu and carries them out. Each marker
 * command inserts the text that TemplateMarkers gives for a named marker, on a line of its own at
 * the caret, through TagInsertion. The wizard command opens a TTemplateWizeGuy without blocking
 * and holds it through a QPointer, so Wizard returns null once that window object has been
 * destroyed.
 */
#include "projects/page_templates.h"

#include <QAction>
#include <QMenu>

#include "core/template_markers.h"
#include "platform/prompts.h"
#include "projects/template_wize_guy.h"
#include "shell/page_documents.h"
#include "shell/tform1.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

PageTemplates::PageTemplates(TForm1& form, TagInsertion& tags)
    : QObject(&form), Form(form), Tags(tags) {}

void PageTemplates::Build() {
  QMenu* insert = Form.Command(QStringLiteral("InsertMenu"))->menu();
  // The submenu's action is named and registered like any other command, so it can be found by
  // name.
  QMenu* markers = insert->addMenu(QStringLiteral("Page Template"));
  markers->setObjectName(QStringLiteral("PageTemplate1"));
  markers->menuAction()->setObjectName(QStringLiteral("PageTemplate1"));
  // Only the submenu's action is registered here; the commands below go in through AddTagCommand.
  Form.RegisterCommand(markers->menuAction());
  const struct {
    const char* Name;
    const char* Caption;
    void (PageTemplates::*Handler)();
  } commands[] = {
      {"BodyTemplate1", "Body Settings", &PageTemplates::BodyTemplate1Click},
      {"linktemplate1", "Hot Link", &PageTemplates::linktemplate1Click},
      {"maillinktemplate", "Mailto: Link", &PageTemplates::maillinktemplateClick},
      {"ImageTemplate1", "Image", &PageTemplates::ImageTemplate1Click},
      {"PageDefaultsTemplage1", "Page Defaults", &PageTemplates::PageDefaultsTemplage1Click},
      {"PlainTextTemplate1", "Plain Text", &PageTemplates::PlainTextTemplate1Click},
      {"HeadingTemplate1", "Heading", &PageTemplates::HeadingTemplate1Click},
  };
  // Each entry's member-function pointer is captured by value and called on this object, so the
  // table alone decides which handler a menu item runs.
  for (const auto& command : commands)
    AddTagCommand(Form.Commands(), *this, markers, QString::fromLatin1(command.Name),
                  QString::fromLatin1(command.Caption),
                  [this, handler = command.Handler] { (this->*handler)(); });
  AddTagCommand(Form.Commands(), *this, insert, QStringLiteral("TemplateWizeGuy1"),
                QStringLiteral("Template Zoda Ruv..."), [this] { TemplateWizeGuy1Click(); });
}

void PageTemplates::InsertMarker(const QString& name) {
  // The "\r" before and after put the marker on a line of its own: "Body" gives "\r", its marker
  // text, then "\r".
  Tags.InsertText(QStringLiteral("\r") + TemplateMarkers::MarkerText(name) + QStringLiteral("\r"));
}

void PageTemplates::BodyTemplate1Click() { InsertMarker(QStringLiteral("Body")); }
void PageTemplates::linktemplate1Click() { InsertMarker(QStringLiteral("Link")); }
void PageTemplates::maillinktemplateClick() { InsertMarker(QStringLiteral("MailLink")); }
void PageTemplates::ImageTemplate1Click() { InsertMarker(QStringLiteral("Image")); }
void PageTemplates::PlainTextTemplate1Click() { InsertMarker(QStringLiteral("Text")); }
void PageTemplates::HeadingTemplate1Click() { InsertMarker(QStringLiteral("Heading")); }

void PageTemplates::PageDefaultsTemplage1Click() {
  // Room for the title and the two META lines the wizard writes.
  Tags.InsertText(QStringLiteral("\r") + TemplateMarkers::MarkerText(QStringLiteral("Defaults")) +
                  QStringLiteral("\r\r\r"));
}

TTemplateWizeGuy* PageTemplates::Wizard() const { return Window; }

void PageTemplates::TemplateWizeGuy1Click() {
  // With no page open, the user is told so and no wizard opens.
  if (!Form.Pages().PageOpen()) {
    Form.Ask().Inform(QStringLiteral("No document appears to be loaded."));
    return;
  }
  // One wizard at a time, on the page in the editor.
  if (Window) Window->close();
  Window = new TTemplateWizeGuy(Form);
  Window->FormShow();
}
