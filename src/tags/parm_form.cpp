/*
 * Builds and runs the Parameter Selections dialog: a stack of named pages, each a small form that
 * becomes one attribute or tag. FormShow records the editor to write into and reads its selected
 * text to preset the inputs; when that text is a whole META or PARAM tag it also keeps the tag and
 * its values. OkClick then builds the text for the page showing and writes it through the source
 * context over the selection or at the caret, editing a kept tag in place. The inputs live as long
 * as the dialog, so values stay between uses except where Ok clears them.
 */
#include "tags/parm_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

#include "core/app_settings.h"
#include "core/effects_html.h"
#include "core/file_filter.h"
#include "core/source_context_text.h"
#include "core/tag_attributes.h"
#include "core/tag_text.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "tags/edited_pages.h"
#include "tags/source_context.h"

namespace {

// Chooses the entry equal to `value` ignoring letter case, or else the first.
void SelectEntry(QComboBox& list, const QString& value) {
  // MatchFixedString without MatchCaseSensitive compares whole texts ignoring case, so "CENTER"
  // finds "center" at index 2; a value not in the list gives -1 and falls back to entry 0.
  const int index = list.findText(value, Qt::MatchFixedString);
  list.setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

TParmForm::TParmForm(SourceContext& context, EditorSurface& page, Prompts& ask,
                     const AppSettings& settings, EditedPages& pages, QWidget* parent)
    : QDialog(parent), Context(context), Page(page), Ask(ask), Settings(settings), Pages(pages) {
  setObjectName(QStringLiteral("ParmForm"));
  setWindowTitle(QStringLiteral("Parameter Selections"));
  auto* column = new QVBoxLayout(this);
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  column->addWidget(Notebook);

  // Each page is a child of Notebook named after its job; SetPage finds it by that name and
  // OkClick branches on it, so a renamed page breaks both.
  auto addPage = [this](const QString& name) {
    auto* page = new QWidget(Notebook);
    page->setObjectName(name);
    Notebook->addWidget(page);
    return new QFormLayout(page);
  };
  // Editable, so a value that is not in the list can be typed and is written as typed.
  auto list = [this](const QString& name, const QStringList& entries) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(entries);
    return box;
  };
  auto line = [this](const QString& name, const QString& hint = QString()) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setToolTip(hint);
    return field;
  };
  // The full int range, so 0 is only a starting value; Ok writes a height or width only when it is
  // above zero.
  auto number = [this](const QString& name, const QString& hint) {
    auto* field = new QSpinBox(this);
    field->setObjectName(name);
    field->setRange(INT_MIN, INT_MAX);
    field->setToolTip(hint);
    return field;
  };

  alignlist = list(QStringLiteral("alignlist"),
                   {"none", "left", "center", "right", "top", "middle", "bottom"});
  addPage(QStringLiteral("align"))->addRow(QStringLiteral("Alignment:"), alignlist);
  valignlist = list(QStringLiteral("valignlist"), {"none", "top", "middle", "bottom"});
  addPage(QStringLiteral("valign"))->addRow(QStringLiteral("Vertical Alignment:"), valignlist);
  QStringList sizes;
  // Builds 21 sizes: "1" to "7", then "+1" to "+7", then "-1" to "-7"; index -1 below leaves the
  // box blank until a size is chosen or preset.
  for (const char* sign : {"", "+", "-"})
    for (int n = 1; n <= 7; ++n) sizes << QString::fromLatin1(sign) + QString::number(n);
  sizelist = list(QStringLiteral("sizelist"), sizes);
  sizelist->setCurrentIndex(-1);
  addPage(QStringLiteral("size"))->addRow(QStringLiteral("Size:"), sizelist);

  QFormLayout* meta = addPage(QStringLiteral("meta"));
  MetaName = line(QStringLiteral("MetaName"));
  MetaContent = line(QStringLiteral("MetaContent"));
  MetaHTTPEquiv =
      list(QStringLiteral("MetaHTTPEquiv"), {"Expires", "Keywords", "PICS-Label", "Reply-To"});
  // Blank at first, so a new META gets no HTTP-EQUIV unless one is chosen or typed.
  MetaHTTPEquiv->setCurrentIndex(-1);
  meta->addRow(QStringLiteral("Name:"), MetaName);
  meta->addRow(QStringLiteral("Content:"), MetaContent);
  meta->addRow(QStringLiteral("HTTP-EQUIV"), MetaHTTPEquiv);

  QFormLayout* embed = addPage(QStringLiteral("embed"));
  EmbedSrc = line(QStringLiteral("EmbedSrc"),
                  QStringLiteral("Name of the file you wish to embed in your page"));
  EmbedBrowse = new QToolButton(this);
  EmbedBrowse->setObjectName(QStringLiteral("EmbedBrowse"));
  EmbedBrowse->setText(QStringLiteral("..."));
  EmbedBrowse->setToolTip(QStringLiteral("Browse"));
  EmbedBrowse->setAccessibleName(QStringLiteral("Browse"));
  connect(EmbedBrowse, &QToolButton::clicked, this, [this] { EmbedBrowseClick(); });
  auto* source = new QHBoxLayout;
  source->addWidget(EmbedSrc);
  source->addWidget(EmbedBrowse);
  embed->addRow(QStringLiteral("Embed Source:"), source);
  // The label made by addRow for a layout has no buddy; tying it to EmbedSrc gives it the field a
  // layout cannot be.
  static_cast<QLabel*>(embed->labelForField(source))->setBuddy(EmbedSrc);
  EmbedHeight = number(QStringLiteral("EmbedHeight"), QStringLiteral("Height of the embeded item"));
  EmbedWidth = number(QStringLiteral("EmbedWidth"), QStringLiteral("Width of the embeded item"));
  embed->addRow(QStringLiteral("Height:"), EmbedHeight);
  embed->addRow(QStringLiteral("Width:"), EmbedWidth);

  // The object page has no inputs: Ok on it writes nothing and only closes the dialog.
  addPage(QStringLiteral("object"));

  QFormLayout* parameter = addPage(QStringLiteral("Parameter"));
  PName = line(QStringLiteral("PName"));
  PValue = line(QStringLiteral("PValue"));
  parameter->addRow(QStringLiteral("Name"), PName);
  parameter->addRow(QStringLiteral("Value"), PValue);

  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OkBtn"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
  // Cancel closes without writing and without clearing any input.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TParmForm::SetPage(const QString& page) {
  // Only the pages themselves are searched; an unknown name leaves the current page showing.
  if (auto* widget = Notebook->findChild<QWidget*>(page, Qt::FindDirectChildrenOnly))
    Notebook->setCurrentWidget(widget);
}

QString TParmForm::PageName() const { return Notebook->currentWidget()->objectName(); }

void TParmForm::FormShow(EditorSurface& editor) {
  Target = &editor;
  // Only a selection is read: extending it to the end of the line would make Ok write
  // over the rest of that line, and Cancel leave it selected.
  const QString text = editor.SelectedText();
  // ExtractField is tried on the text split at a double quote and, if that gives nothing, split at
  // '='.
  QString value = ExtractField(text, QLatin1Char('"'), 1);
  if (value.isEmpty()) value = ExtractField(text, QLatin1Char('='), 1);
  const QString upper = text.toUpper();
  // Done whatever page is showing; the prefixes ALIGN, VALIGN and SIZE exclude each other, so at
  // most one list is set.
  if (upper.startsWith(QLatin1String("ALIGN"))) SelectEntry(*alignlist, value);
  if (upper.startsWith(QLatin1String("VALIGN"))) SelectEntry(*valignlist, value);
  if (upper.startsWith(QLatin1String("SIZE"))) SelectEntry(*sizelist, value);
  // A META or PARAM tag is read as written, and Ok rewrites only what was changed in it.
  EditedTag.clear();
  EditedValues.clear();
  const TagReading tag = ReadTag(text, 0);
  // Each call appends one value, so EditedValues follows the order of the preset calls; that order
  // must match the names OkClick passes to TagToWrite (HTTP-EQUIV, NAME, CONTENT; NAME, VALUE) for
  // the change check to compare like with like. A missing attribute reads as empty.
  auto preset = [&](const char* name, const std::function<void(const QString&)>& take) {
    const TagAttribute* attribute = FindAttribute(tag, QString::fromLatin1(name));
    const QString value =
        attribute ? attribute->Value.toString().replace(QStringLiteral("&quot;"),
                                                        QStringLiteral("\""), Qt::CaseInsensitive)
                  : QString();
    EditedValues << value;
    take(value);
  };
  // Only a closed tag is kept; otherwise EditedTag stays empty and Ok writes a new tag.
  if (tag.Closed && tag.Name.compare(u"meta", Qt::CaseInsensitive) == 0) {
    EditedTag = text;
    preset("http-equiv", [this](const QString& v) { MetaHTTPEquiv->setEditText(v); });
    preset("name", [this](const QString& v) { MetaName->setText(v); });
    preset("content", [this](const QString& v) { MetaContent->setText(v); });
  }
  if (tag.Closed && tag.Name.compare(u"param", Qt::CaseInsensitive) == 0) {
    EditedTag = text;
    preset("name", [this](const QString& v) { PName->setText(v); });
    preset("value", [this](const QString& v) { PValue->setText(v); });
  }
}

bool TParmForm::EditsTag(const QString& tagName) const {
  // Names match ignoring case, so an opened <meta> counts for META, and a kept PARAM never counts
  // as a META edit.
  return !EditedTag.isEmpty() &&
         ReadTag(EditedTag, 0).Name.compare(tagName, Qt::CaseInsensitive) == 0;
}

QString TParmForm::TagToWrite(const QString& tagName, const QStringList& names,
                              const QStringList& values) const {
  if (!EditsTag(tagName)) {
    // A new tag lists only non-empty values, each followed by a space: HTTP-EQUIV empty, NAME
    // "author", CONTENT "x" gives <META NAME="author" CONTENT="x" >.
    QString tag = QLatin1Char('<') + tagName + QLatin1Char(' ');
    for (qsizetype i = 0; i < names.size(); ++i)
      if (!values[i].isEmpty())
        tag += names[i] + QStringLiteral("=\"") + AttributeText(values[i]) + QStringLiteral("\" ");
    return tag + QLatin1Char('>');
  }
  std::vector<AttributeEdit> edits;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // value(i) is empty past the end, so an input left empty for an absent attribute adds nothing;
    // only values that differ from the preset become edits.
    if (values[i] == EditedValues.value(i)) continue;
    // An emptied value is passed with no text, a changed one as its attribute text; EditTag
    // applies these to the tag as it was written.
    edits.push_back({names[i], values[i].isEmpty()
                                   ? std::nullopt
                                   : std::optional<QString>(AttributeText(values[i]))});
  }
  return EditTag(EditedTag, edits);
}

void TParmForm::OkClick() {
  SourceContext& context = Context;
  // Without a prior FormShow, Target is null and Ok writes into the page editor.
  EditorSurface& editor = Target ? *Target : Page;
  auto write = [&](const QString& text) {
    // A tag written back unchanged leaves the page as it was.
    if (!editor.hasSelectedText() || editor.SelectedText() != text) context.WriteOver(editor, text);
  };
  const QString page = PageName();
  const QString quote = QStringLiteral("\"");
  if (page == QLatin1String("align")) {
    // Only the attribute replaces the selection, as in ALIGN="center"; the combo's whole text is
    // used, so a typed value goes in too.
    write(QStringLiteral("ALIGN=\"") + AttributeText(alignlist->currentText()) + quote);
  } else if (page == QLatin1String("valign")) {
    write(QStringLiteral("VALIGN=\"") + AttributeText(valignlist->currentText()) + quote);
  } else if (page == QLatin1String("size")) {
    write(QStringLiteral("SIZE=\"") + AttributeText(sizelist->currentText()) + quote);
  } else if (page == QLatin1String("meta")) {
    // A new tag goes in after the selection: selected text that is not a META tag stays.
    if (!EditsTag(QStringLiteral("META")) && editor.hasSelectedText()) {
      // setCursorPosition puts the caret at the selection's end and ends the selection, so write
      // below sees none and inserts there.
      int lineFrom, indexFrom, lineTo, indexTo;
      editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
      editor.setCursorPosition(lineTo, indexTo);
    }
    write(TagToWrite(
        QStringLiteral("META"),
        {QStringLiteral("HTTP-EQUIV"), QStringLiteral("NAME"), QStringLiteral("CONTENT")},
        {MetaHTTPEquiv->currentText(), MetaName->text(), MetaContent->text()}));
    // Cleared after writing so the next META starts blank; EditedTag stays until the next
    // FormShow.
    MetaName->clear();
    MetaContent->clear();
    MetaHTTPEquiv->setEditText(QString());
  } else if (page == QLatin1String("embed")) {
    // Without a source nothing is written and the inputs are kept, though the dialog still closes.
    if (!EmbedSrc->text().isEmpty()) {
      QString tag = QStringLiteral("<EMBED SRC=\"") + AttributeText(EmbedSrc->text()) + quote;
      // Zero or a negative number leaves the attribute out.
      if (EmbedHeight->value() > 0)
        tag += QStringLiteral(" HEIGHT=\"") + QString::number(EmbedHeight->value()) + quote;
      if (EmbedWidth->value() > 0)
        tag += QStringLiteral(" WIDTH=\"") + QString::number(EmbedWidth->value()) + quote;
      write(tag + QLatin1Char('>'));
      EmbedHeight->setValue(0);
      EmbedWidth->setValue(0);
      EmbedSrc->clear();
    }
  } else if (page == QLatin1String("Parameter")) {
    // A new PARAM always carries both attributes, even empty ones, unlike a new META.
    if (!EditsTag(QStringLiteral("PARAM")))
      write(QStringLiteral("<PARAM NAME=\"") + AttributeText(PName->text()) +
            QStringLiteral("\" VALUE=\"") + AttributeText(PValue->text()) + QStringLiteral("\">"));
    else
      write(TagToWrite(QStringLiteral("PARAM"), {QStringLiteral("NAME"), QStringLiteral("VALUE")},
                       {PName->text(), PValue->text()}));
  }
  // Every page closes the dialog as accepted, whether or not anything was written.
  accept();
}

void TParmForm::EmbedBrowseClick() {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Open");
  // The filter is built from the page and graphic extensions in the settings, starting in
  // Pages.CurrentDir().
  request.filter = BuildFileFilter(Settings.Extension, Settings.GraphicExtension);
  request.filterIndex = 0;
  request.directory = Pages.CurrentDir();
  // A cancelled choice leaves EmbedSrc as it was.
  if (const std::optional<QString> chosen = Ask.OpenFile(request)) EmbedSrc->setText(*chosen);
}
