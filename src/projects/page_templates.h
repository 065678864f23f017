#pragma once

#include <QObject>
#include <QPointer>

#include "projects/template_wize_guy.h"

class CommandTable;

// Template markers put into the page at the caret, and the template wizard that fills
// them in: the Insert menu's "Page Template" commands and "Template Zoda Ruv...", which
// the Templates tab's buttons run too.
class PageTemplates : public QObject {
  Q_OBJECT

 public:
  // The markers go in through `source.Tags`; the wizard opens with `source`.
  explicit PageTemplates(const TemplateWizardSource& source);

  // Adds the commands to the Insert menu of `table`.
  void Build(CommandTable& table);

  void BodyTemplate1Click();
  void linktemplate1Click();
  void maillinktemplateClick();
  void ImageTemplate1Click();
  void PageDefaultsTemplage1Click();
  void PlainTextTemplate1Click();
  void HeadingTemplate1Click();
  // Opens the wizard on the page in the editor, without blocking the main window.
  void TemplateWizeGuy1Click();

  // The wizard while it is open.
  TTemplateWizeGuy* Wizard() const;
  // The open pages changed: the wizard closes when its page has gone.
  void PagesChanged();

 private:
  void InsertMarker(const QString& name);

  TemplateWizardSource Source;
  TagInsertion& Tags;
  QPointer<TTemplateWizeGuy> Window;
};
