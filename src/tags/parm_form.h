#pragma once

#include <QDialog>
#include <QStringList>

struct AppSettings;
class EditedPages;
class EditorSurface;
class Prompts;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class SourceContext;

// "Parameter Selections": one window for the whole run with a page per job (an ALIGN,
// VALIGN or SIZE attribute, a META, EMBED or PARAM tag); it writes its tag over the
// selection of the editor it was opened from, or at its caret, and keeps its inputs
// between uses.
class TParmForm : public QDialog {
  Q_OBJECT

 public:
  // Writes through `context`; `page` is the page editor, the target unless FormShow names
  // another.
  TParmForm(SourceContext& context, EditorSurface& page, Prompts& ask, const AppSettings& settings,
            EditedPages& pages, QWidget* parent);

  // Shows the page of that name ("align", "valign", "size", "meta", "embed", "object",
  // "Parameter").
  void SetPage(const QString& page);
  QString PageName() const;

  QStackedWidget* Notebook = nullptr;
  QComboBox* alignlist = nullptr;
  QComboBox* valignlist = nullptr;
  QComboBox* sizelist = nullptr;
  QLineEdit* MetaName = nullptr;
  QLineEdit* MetaContent = nullptr;
  QComboBox* MetaHTTPEquiv = nullptr;
  QLineEdit* EmbedSrc = nullptr;
  QToolButton* EmbedBrowse = nullptr;
  QSpinBox* EmbedHeight = nullptr;
  QSpinBox* EmbedWidth = nullptr;
  QLineEdit* PName = nullptr;
  QLineEdit* PValue = nullptr;

  // Presets the inputs from the selected text of `editor`, which Ok then writes into.
  // Nothing selected reads as nothing: the tag goes in at the caret.
  void FormShow(EditorSurface& editor);
  void OkClick();
  void EmbedBrowseClick();

 private:
  // Whether the dialog opened on a tag of that name, which Ok then edits in place.
  bool EditsTag(const QString& tagName) const;
  // The tag `tagName` with these attributes: the META or PARAM tag the dialog opened on
  // with only the changed values rewritten, or a new one with the values that are set.
  QString TagToWrite(const QString& tagName, const QStringList& names,
                     const QStringList& values) const;

  SourceContext& Context;
  EditorSurface& Page;
  Prompts& Ask;
  const AppSettings& Settings;
  EditedPages& Pages;
  EditorSurface* Target = nullptr;
  QString EditedTag;         // the META or PARAM tag the dialog opened on, as written
  QStringList EditedValues;  // its values as the inputs showed them
};
