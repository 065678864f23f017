#pragma once

#include <QObject>
#include <QPointer>

class TForm1;
class TagInsertion;
class TTemplateWizeGuy;

// Template markers put into the page at the caret, and the template wizard that fills
// them in: the Insert menu's "Page Template" commands and "Template Zoda Ruv...", which
// the Templates tab's buttons run too.
class PageTemplates : public QObject {
  Q_OBJECT

 public:
  PageTemplates(TForm1& form, TagInsertion& tags);

  void Build();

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

 private:
  void InsertMarker(const QString& name);

  TForm1& Form;
  TagInsertion& Tags;
  QPointer<TTemplateWizeGuy> Window;
};
