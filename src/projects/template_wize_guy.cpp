/*
 * A non-modal tool dialog that walks the template markers of the page in the editor and rewrites
 * the content under each one from a form. The constructor builds a stack of form pages, one per
 * marker kind plus a start page and an invalid-tag page, and the pages are found again by their
 * object names. Start, Next and Previous move `Current` from marker line to marker line.
 * ShowMarkerPage reads the marker's kind and the lines after it into the fields, with `Reading`
 * set so that change handlers stay quiet. Refresh writes the form back as one insertion over those
 * lines, but only while the marker text still matches `MarkerLine`. FormShow folds the editor
 * splitter bar away, done puts it back, and the dialog closes itself when its page leaves the
 * editor.
 */
#include "projects/template_wize_guy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "core/app_settings.h"
#include "core/file_filter.h"
#include "core/palette_html.h"
#include "platform/drop_down_combo_box.h"
#include "platform/editor_surface.h"
#include "platform/form_fields.h"
#include "platform/image_size.h"
#include "platform/prompts.h"
#include "platform/three_way_splitter.h"
#include "platform/widget_teardown.h"
#include "platform/window_placement.h"
#include "tags/desktop_colors.h"
#include "tags/edited_pages.h"
#include "tags/insert_palette.h"
#include "tags/tag_insertion.h"

using namespace TemplateMarkers;

namespace {

// Shared by Next and Previous when the search in their direction finds no further marker.
const QString NoMoreDefinitions = QStringLiteral("No more template definitions");

// Returns the pointer it was given, so that a widget can be created, named and stored in one
// expression, as the Build methods do.
template <typename Field>
Field* Named(Field* field, const char* name) {
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

// A file name field with its browse button beside it, in a row of the form; the row is
// returned so that it can be hidden with its label.
QWidget* BrowseRow(QFormLayout* form, const QString& caption, DropDownComboBox* field,
                   QPushButton** browse, const QString& hint) {
  // The row has zero margins so that its field lines up with the plain fields of the form.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The field has stretch 1, so it takes the spare width and the browse button keeps its own size.
  layout->addWidget(field, 1);
  *browse = new QPushButton(QStringLiteral("..."));
  (*browse)->setAutoDefault(false);
  (*browse)->setToolTip(hint);
  (*browse)->setAccessibleName(hint);
  layout->addWidget(*browse);
  // The label's buddy is the field, not the row, so the label's mnemonic puts focus in the field.
  // The row is returned because BuildLinkPage hides it together with this label.
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  form->addRow(label, row);
  return row;
}

// Choose falls back to index 0, so "none" is what any unknown or empty alignment read from a page
// shows.
const QStringList ParagraphAlignments = {"none", "left", "center", "right"};

// Matching is by whole text and ignores case. For example, "CENTER" selects "center". Text that is
// not in the list makes findText return -1, which std::max turns into 0, the first item.
void Choose(QComboBox* box, const QString& item) {
  box->setCurrentIndex(std::max(0, box->findText(item, Qt::MatchFixedString)));
}

}  // namespace

// The starting page is added first, so it is what the stack shows before FormShow or Start runs.
TTemplateWizeGuy::TTemplateWizeGuy(const TemplateWizardSource& source)
    : QDialog(source.Window), Source(source) {
  setObjectName(QStringLiteral("TemplateWizeGuy"));
  setWindowTitle(QStringLiteral("Template Zoda Ruv"));
  // A tool window stays above the main window without blocking it.
  setWindowFlags(windowFlags() | Qt::Tool);
  // Every close path below therefore ends with the dialog deleted, so a holder of its pointer must
  // not use it after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // Fixed here for the life of the dialog. ItsPageIsShown and PagesChanged compare against it,
  // which binds the wizard to the page that was current when it was built.
  PageFile = Source.Pages->CurrentFileName();

  auto* layout = new QVBoxLayout(this);
  // ShowPage looks pages up by the captions given to AddPage, so those captions are the keys that
  // PageCaption must return.
  Notebook1 = Named(new QStackedWidget(this), "Notebook1");
  layout->addWidget(Notebook1, 1);

  QWidget* start = AddPage(QStringLiteral("StartingPage"));
  auto* startLayout = new QVBoxLayout(start);
  auto* explanation = new QLabel(QStringLiteral(
      "This Zoda Ruv walks through the template definitions of the page, one at a time.  "
      "Fill in the fields of each one and press Refresh to write it into the page, then "
      "Next to go on.  Press Start to begin."));
  explanation->setWordWrap(true);
  startLayout->addWidget(explanation);
  StartBtn = Named(new QPushButton(QStringLiteral("&Start")), "StartBtn");
  startLayout->addWidget(StartBtn, 0, Qt::AlignLeft);
  startLayout->addStretch(1);
  connect(StartBtn, &QPushButton::clicked, this, &TTemplateWizeGuy::StartBtnClick);

  // The order of these calls only sets the order of the stack; pages are always shown by name.
  BuildDefaultsPage();
  BuildHeaderPage();
  BuildTextPage();
  BuildImagePage();
  BuildBodyPage();
  BuildLinkPage();
  BuildInvalidPage();

  auto* buttons = new QHBoxLayout;
  PrevTemp = Named(new QPushButton(QStringLiteral("&Previous")), "PrevTemp");
  NextTemp = Named(new QPushButton(QStringLiteral("&Next")), "NextTemp");
  RefreshBtn = Named(new QPushButton(QStringLiteral("&Refresh")), "RefreshBtn");
  CloseBtn = Named(new QPushButton(QStringLiteral("&Close")), "CloseBtn");
  // With autoDefault off, none of these buttons becomes the default, so Enter in a field neither
  // writes the page nor moves to another marker.
  for (QPushButton* button : {PrevTemp, NextTemp, RefreshBtn, CloseBtn}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(PrevTemp, &QPushButton::clicked, this, &TTemplateWizeGuy::PrevTempClick);
  connect(NextTemp, &QPushButton::clicked, this, &TTemplateWizeGuy::NextTempClick);
  connect(RefreshBtn, &QPushButton::clicked, this, &TTemplateWizeGuy::RefreshBtnClick);
  // Closing a visible QDialog goes through reject() and so through done(), where the splitter bar
  // is put back.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
  // The navigation appears only once Start has found a marker. Close appears only when Next runs
  // out of markers.
  SetNavigationVisible(false);
  CloseBtn->hide();
  ClosesWhenThePageGoes();
}

TTemplateWizeGuy::~TTemplateWizeGuy() { DisconnectChildrenFrom(this); }

QWidget* TTemplateWizeGuy::AddPage(const QString& caption) {
  auto* page = new QWidget(Notebook1);
  page->setObjectName(caption);
  Notebook1->addWidget(page);
  return page;
}

void TTemplateWizeGuy::BuildDefaultsPage() {
  auto* form = new QFormLayout(AddPage(QStringLiteral("Defaults")));
  PageTitle = Row(form, QStringLiteral("Page title:"), Edit("PageTitle"));
  Keywords = Row(form, QStringLiteral("META Keywords:"), Edit("Keywords"));
  Description = Row(form, QStringLiteral("META Description:"), Edit("Description"));
  DocType = Row(
      form, QStringLiteral("Document Type:"),
      Choice("DocType",
             {QStringLiteral("none"),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">")}));
}

void TTemplateWizeGuy::BuildHeaderPage() {
  auto* form = new QFormLayout(AddPage(QStringLiteral("Header")));
  HeaderText = Row(form, QStringLiteral("Heading Text:"), Edit("HeaderText"));
  HeaderSize = Row(form, QStringLiteral("Heading Size:"), Spin("HeaderSize", 1, 6, 1));
  HeaderAlignment =
      Row(form, QStringLiteral("Alignment:"), Choice("HeaderAlignment", ParagraphAlignments));
  // The colour has no field of its own: it lives in HeadingColor and is chosen through the shared
  // colour dialog.
  HeaderColor = Named(new QPushButton(QStringLiteral("Color...")), "HeaderColor");
  HeaderColor->setAutoDefault(false);
  form->addRow(QString(), HeaderColor);
  connect(HeaderColor, &QPushButton::clicked, this, &TTemplateWizeGuy::HeaderColorClick);
}

void TTemplateWizeGuy::BuildTextPage() {
  auto* form = new QFormLayout(AddPage(QStringLiteral("Text")));
  // Tab moves to the next field rather than typing a tab character into the text.
  WebText = Row(form, QStringLiteral("Document Text:"), Named(new QPlainTextEdit, "WebText"));
  WebText->setTabChangesFocus(true);
  auto* boxes = new QHBoxLayout;
  BoldCB = Named(new QCheckBox(QStringLiteral("Bold")), "BoldCB");
  UnderlineCB = Named(new QCheckBox(QStringLiteral("Underline")), "UnderlineCB");
  ItalicsCB = Named(new QCheckBox(QStringLiteral("Italics")), "ItalicsCB");
  for (QCheckBox* box : {BoldCB, UnderlineCB, ItalicsCB}) boxes->addWidget(box);
  form->addRow(boxes);
  TextAlignment =
      Row(form, QStringLiteral("Alignment:"), Choice("TextAlignment", ParagraphAlignments));
}

void TTemplateWizeGuy::BuildImagePage() {
  auto* form = new QFormLayout(AddPage(QStringLiteral("Image")));
  ImageFilename = Named(new DropDownComboBox, "ImageFilename");
  QPushButton* browse = nullptr;
  BrowseRow(form, QStringLiteral("Image filename:"), ImageFilename, &browse,
            QStringLiteral("Browse for an image"));
  // Zero is what ImageFilenameChange writes when the picture named cannot be measured.
  ImageWidth = Row(form, QStringLiteral("Width:"), Spin("ImageWidth", 0, 99999, 0));
  ImageHeight = Row(form, QStringLiteral("Height:"), Spin("ImageHeight", 0, 99999, 0));
  ImageAlignment =
      Row(form, QStringLiteral("Image Alignment:"),
          Choice("ImageAlignment", {"none", "top", "middle", "bottom", "left", "right"}));
  // This fires on typing as well as on choosing from the list; each change measures the picture
  // and overwrites both size fields unless `Reading` is set.
  connect(ImageFilename, &QComboBox::currentTextChanged, this,
          &TTemplateWizeGuy::ImageFilenameChange);
  // The list is filled only when it drops down, so it shows the files that are in the page's
  // folder at that moment.
  connect(ImageFilename, &DropDownComboBox::DroppingDown, this,
          [this] { FillWithFiles(*ImageFilename, Source.Settings->GraphicExtension); });
  connect(browse, &QPushButton::clicked, this, [this] {
    // BrowseForImage sets the name with signals blocked, so the picture's size has to be read
    // again here by hand.
    if (BrowseForImage(*ImageFilename)) ImageFilenameChange();
  });
}

void TTemplateWizeGuy::BuildBodyPage() {
  auto* page = AddPage(QStringLiteral("Body"));
  auto* grid = new QGridLayout(page);
  // These arrays are parallel to BodyColors and BodySamples: text, link, visited, active,
  // background. ReadFields and Written use the same order.
  const char* captions[] = {"Text Color", "Link Color", "VLink Color", "ALink Color", "Background"};
  const char* names[] = {"TextColor", "LinkColor", "VLinkColor", "ALinkColor", "BGColor"};
  for (int n = 0; n < 5; ++n) {
    BodySamples[n] = new QLabel(QString::fromLatin1(captions[n]));
    BodyColors[n] = Named(new QLineEdit, names[n]);
    BodyColors[n]->setMaxLength(6);
    BodySamples[n]->setBuddy(BodyColors[n]);
    auto* pick = new QPushButton(QStringLiteral("..."));
    pick->setAutoDefault(false);
    pick->setToolTip(QStringLiteral("Click to select a color"));
    pick->setAccessibleName(QString::fromLatin1(captions[n]));
    connect(pick, &QPushButton::clicked, this,
            [this, n] { Source.Tags->ColorBox.PickColor(*BodyColors[n], *BodySamples[n]); });
    grid->addWidget(BodySamples[n], n, 0);
    grid->addWidget(BodyColors[n], n, 1);
    grid->addWidget(pick, n, 2);
  }
  auto* form = new QFormLayout;
  BackgroundImageFilename = Named(new DropDownComboBox, "BackgroundImageFilename");
  QPushButton* browse = nullptr;
  BrowseRow(form, QStringLiteral("Background Image:"), BackgroundImageFilename, &browse,
            QStringLiteral("Browse for a background image"));
  bgProperties = Named(new QCheckBox(QStringLiteral("Fixed Background")), "bgProperties");
  form->addRow(bgProperties);
  LeftMargin = Row(form, QStringLiteral("Left Margin:"), Spin("LeftMargin", -1, 9999, -1));
  RightMargin = Row(form, QStringLiteral("Right Margin:"), Spin("RightMargin", -1, 9999, -1));
  // Row 5 lies below the five colour rows (0 to 4), and the form spans all three grid columns.
  grid->addLayout(form, 5, 0, 1, 3);
  connect(BackgroundImageFilename, &DropDownComboBox::DroppingDown, this,
          [this] { FillWithFiles(*BackgroundImageFilename, Source.Settings->GraphicExtension); });
  // Unlike the image page, choosing a background picture does not touch any size field.
  connect(browse, &QPushButton::clicked, this,
          [this] { BrowseForImage(*BackgroundImageFilename); });
}

void TTemplateWizeGuy::BuildLinkPage() {
  auto* form = new QFormLayout(AddPage(QStringLiteral("Link")));
  URLLink = Named(new DropDownComboBox, "URLLink");
  URLLinkLabel = new QLabel(QStringLiteral("URL to link to:"));
  URLLinkLabel->setBuddy(URLLink);
  form->addRow(URLLinkLabel, URLLink);
  DisplayedText = Row(form, QStringLiteral("Text to display:"), Edit("DisplayedText"));
  LinkStyle = Row(form, QStringLiteral("Link Style:"),
                  Choice("LinkStyle", {QStringLiteral("Text Link"), QStringLiteral("Image link")}));
  DisplayedGraphic = Named(new DropDownComboBox, "DisplayedGraphic");
  QPushButton* browse = nullptr;
  QWidget* graphicRow = BrowseRow(form, QStringLiteral("Graphic to use:"), DisplayedGraphic,
                                  &browse, QStringLiteral("Browse for a graphic"));
  // Because BrowseRow added the row with addRow, this returns that row's label, so the label can
  // be hidden together with the row.
  QWidget* graphicLabel = form->labelForField(graphicRow);
  LinkAlignment =
      Row(form, QStringLiteral("Alignment:"), Choice("LinkAlignment", ParagraphAlignments));
  MailTo = Named(new QCheckBox(QStringLiteral("Use as mailto: link")), "MailTo");
  form->addRow(MailTo);
  // Index 1 is "Image link". The graphic row shows only for that style.
  const auto showGraphic = [graphicRow, graphicLabel, this] {
    const bool image = LinkStyle->currentIndex() == 1;
    graphicRow->setVisible(image);
    graphicLabel->setVisible(image);
  };
  // Run once now so that the initial "Text Link" state starts with the graphic row hidden. The
  // connection then follows each change, including the changes ReadFields makes.
  showGraphic();
  connect(LinkStyle, &QComboBox::currentIndexChanged, this, showGraphic);
  connect(MailTo, &QCheckBox::toggled, this, [this](bool mail) {
    // Only the caption changes here; WriteLink receives the box's state as mailto.
    URLLinkLabel->setText(mail ? QStringLiteral("Mailto:") : QStringLiteral("URL to link to:"));
  });
  connect(URLLink, &DropDownComboBox::DroppingDown, this,
          [this] { FillWithFiles(*URLLink, Source.Settings->Extension); });
  connect(DisplayedGraphic, &DropDownComboBox::DroppingDown, this,
          [this] { FillWithFiles(*DisplayedGraphic, Source.Settings->GraphicExtension); });
  connect(browse, &QPushButton::clicked, this, [this] { BrowseForImage(*DisplayedGraphic); });
  // Leaving the text writes the link, as Refresh does.
  connect(DisplayedText, &QLineEdit::editingFinished, this, [this] {
    // Skipped while the fields are being filled, and whenever another kind's page is shown, so
    // leaving the field after moving on does not write link content over a different marker.
    if (!Reading && ShownPage() == QLatin1String("Link")) RefreshBtnClick();
  });
}

void TTemplateWizeGuy::BuildInvalidPage() {
  auto* layout = new QVBoxLayout(AddPage(QStringLiteral("InvalidTag")));
  layout->addWidget(new QLabel(QStringLiteral("There appears to be an invalid tag on line:")));
  // ShowMarkerPage fills this with the marker's line, for example "#12".
  LineNumber = Named(new QLabel, "LineNumber");
  layout->addWidget(LineNumber);
  layout->addStretch(1);
}

// ---------------------------------------------------------------- walking the markers

QString TTemplateWizeGuy::ShownPage() const { return Notebook1->currentWidget()->objectName(); }

// Only direct children of the stack are searched, which AddPage guarantees for its pages. An
// unknown caption changes nothing, and the page shown before stays.
void TTemplateWizeGuy::ShowPage(const QString& caption) {
  if (auto* page = Notebook1->findChild<QWidget*>(caption, Qt::FindDirectChildrenOnly))
    Notebook1->setCurrentWidget(page);
}

void TTemplateWizeGuy::SetNavigationVisible(bool visible) {
  // Close is left out; it is shown and hidden on its own by Next and Previous.
  for (QPushButton* button : {PrevTemp, NextTemp, RefreshBtn}) button->setVisible(visible);
}

bool TTemplateWizeGuy::ItsPageIsShown() const {
  // Both conditions are needed: a page must be open, and its file name must equal the one recorded
  // at construction.
  return Source.Pages->PageOpen() && Source.Pages->CurrentFileName() == PageFile;
}

void TTemplateWizeGuy::PagesChanged() {
  // Its page closed goes at once, before anything else (the settings written at exit)
  // sees the bar the wizard moved. Another page is looked at once the page documents
  // have finished taking it in.
  const std::vector<PageHandle>& pages = Source.Pages->PageList();
  // This is the immediate check: PageFile appears in no handle of the list.
  if (std::none_of(pages.begin(), pages.end(),
                   [this](const PageHandle& page) { return page.FileName == PageFile; }))
    close();
  // The queued check runs after the current event has been handled, when the current file name
  // reflects a switch to another page.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!ItsPageIsShown()) close();
      },
      Qt::QueuedConnection);
}

void TTemplateWizeGuy::ClosesWhenThePageGoes() {
  // Without a tab bar, only PagesChanged can close the wizard because of a page change.
  if (Source.PageTabs)
    connect(Source.PageTabs, &QTabBar::currentChanged, this, [this] {
      if (!ItsPageIsShown()) close();
    });
}

void TTemplateWizeGuy::FormShow() {
  ShowPage(QStringLiteral("StartingPage"));
  // The bar's position is saved before it moves. For example, if it stands at 300, it goes to 0
  // now and back to 300 in done.
  SavedBar = Source.EditorSplit->Bar(1);
  BarMoved = true;
  // The editor folds away and the preview shows what the wizard writes.
  Source.EditorSplit->SetBar(1, 0);
  PlaceWindow(*this, Source.Window);
  show();
}

void TTemplateWizeGuy::done(int result) {
  // BarMoved makes the restore happen once, and never for a wizard that was not shown through
  // FormShow.
  if (BarMoved) Source.EditorSplit->SetBar(1, SavedBar);
  BarMoved = false;
  QDialog::done(result);
}

int TTemplateWizeGuy::FindMarker(bool forward) const {
  const EditorSurface& page = *Source.Editor;
  if (forward) {
    // One search over the text rather than a read of every line on the way.
    EditorSurface::FindPosition from{Current + 1, 0};
    if (Current + 1 > page.LineCount() || !page.FindFrom(from, QStringLiteral("<!--##"))) return 0;
    return from.Line;
  }
  for (int line = std::min(Current, page.LineCount() + 1) - 1; line >= 1; --line)
    if (IsMarkerLine(page.LineText(line))) return line;
  return 0;
}

void TTemplateWizeGuy::StartBtnClick() {
  Current = 0;
  Current = FindMarker(true);
  if (Current == 0) {
    Source.Ask->Inform(QStringLiteral("There are no template definitions in this page."));
    // With no marker in the page, the wizard goes away at once, and that deletes it.
    close();
    return;
  }
  ShowMarkerPage();
  SetNavigationVisible(true);
}

void TTemplateWizeGuy::NextTempClick() {
  const int next = FindMarker(true);
  if (next == 0) {
    Source.Ask->Inform(NoMoreDefinitions);
    // Close appears at the end of the forward walk; Previous hides it again.
    CloseBtn->show();
    return;
  }
  Current = next;
  ShowMarkerPage();
}

void TTemplateWizeGuy::PrevTempClick() {
  const int previous = FindMarker(false);
  if (previous == 0) {
    Source.Ask->Inform(NoMoreDefinitions);
    return;
  }
  Current = previous;
  ShowMarkerPage();
  CloseBtn->hide();
}

Following TTemplateWizeGuy::ContentAfterMarker() const {
  const EditorSurface* page = Source.Editor;
  const int marker = Current;
  return {[page, marker](int n) { return page->LineText(marker + 1 + n); },
          std::max(0, page->LineCount() - marker)};
}

void TTemplateWizeGuy::ShowMarkerPage() {
  // Kept so that Refresh can tell whether the marker line was edited after it was read.
  MarkerLine = Source.Editor->LineText(Current);
  ShownKind = KindOf(MarkerLine);
  // Setting the fields fires their change handlers. With `Reading` set, the picture sizes read
  // from the page are not replaced, and nothing is written back.
  Reading = true;
  try {
    ReadFields(ShownKind);
  } catch (const std::exception& failure) {
    // A number that is none: the marker is shown as one the wizard cannot edit.
    Reading = false;
    Source.Ask->Fail(QString::fromStdString(failure.what()));
    ShownKind = Kind::Invalid;
  }
  Reading = false;
  // This is reached both for markers of no known kind and for markers whose content failed to
  // read.
  if (ShownKind == Kind::Invalid) LineNumber->setText(QStringLiteral("#%1").arg(Current));
  ShowPage(PageCaption(ShownKind));
}

void TTemplateWizeGuy::ReadFields(Kind kind) {
  // ContentSpan gives how many lines after the marker belong to this kind. `after` returns empty
  // strings past that span, so readers asking for Line(1) or Line(2) never see the next marker.
  // `after` holds `page` by reference, so it is only usable inside this method.
  const Following page = ContentAfterMarker();
  const int span = ContentSpan(kind, page);
  const Following after{[&page, span](int n) { return n < span ? page.Line(n) : QString(); }, span};
  const QString line = after.Line(0);
  switch (kind) {
    case Kind::Defaults: {
      const DefaultsFields fields = ReadDefaults(line, after.Line(1), after.Line(2));
      PageTitle->setText(fields.Title);
      Keywords->setText(fields.Keywords);
      Description->setText(fields.Description);
      // The document type is not read from the page; the box shows no choice.
      DocType->setCurrentIndex(-1);
      break;
    }
    case Kind::Heading: {
      const HeadingFields fields = ReadHeading(line);
      HeaderSize->setValue(fields.Size);
      HeaderText->setText(fields.Text);
      Choose(HeaderAlignment, fields.Alignment);
      // This stays empty when the heading carries no colour; HeaderColorClick then opens the
      // dialog without presetting it.
      HeadingColor = fields.Color;
      break;
    }
    case Kind::Text: {
      QStringList lines;
      // Only text content passes every line of its span; the other kinds read just their first
      // line, or three lines for the defaults.
      for (int n = 0; n < span; ++n) lines << after.Line(n);
      const TextFields fields = ReadText(lines);
      WebText->setPlainText(fields.Text);
      BoldCB->setChecked(fields.Bold);
      UnderlineCB->setChecked(fields.Underline);
      ItalicsCB->setChecked(fields.Italics);
      Choose(TextAlignment, fields.Alignment);
      break;
    }
    case Kind::Image: {
      const ImageFields fields = ReadImage(line);
      ImageFilename->setEditText(fields.Name);
      ImageWidth->setValue(fields.Width);
      ImageHeight->setValue(fields.Height);
      Choose(ImageAlignment, fields.Alignment);
      break;
    }
    case Kind::Link:
    case Kind::MailLink: {
      const LinkFields fields = ReadLink(line, kind == Kind::MailLink);
      MailTo->setChecked(fields.MailTo);
      URLLink->setEditText(fields.Address);
      DisplayedText->setText(fields.Text);
      DisplayedGraphic->setEditText(fields.Graphic);
      // This also runs showGraphic through its connection, so the graphic row matches the style
      // just read.
      LinkStyle->setCurrentIndex(fields.ImageLink ? 1 : 0);
      Choose(LinkAlignment, fields.Alignment);
      break;
    }
    case Kind::Body: {
      const BodyFields fields = ReadBody(line);
      const QString* colors[] = {&fields.Text, &fields.Link, &fields.VLink, &fields.ALink,
                                 &fields.Background};
      for (int n = 0; n < 5; ++n) BodyColors[n]->setText(*colors[n]);
      BackgroundImageFilename->setEditText(fields.Image);
      LeftMargin->setValue(fields.LeftMargin);
      RightMargin->setValue(fields.RightMargin);
      bgProperties->setChecked(fields.Fixed);
      break;
    }
    case Kind::Invalid:
      break;
  }
}

// ---------------------------------------------------------------- writing

std::optional<QString> TTemplateWizeGuy::Written() const {
  // No value means that Refresh leaves the page as it is. That happens for an invalid marker, and
  // for a heading or a text that comes out empty.
  switch (ShownKind) {
    case Kind::Defaults:
      // Lines are joined with "\r\n", the same break that WriteContent adds around inserted
      // content.
      return WriteDefaults({PageTitle->text(), Keywords->text(), Description->text()})
          .join(QStringLiteral("\r\n"));
    case Kind::Heading: {
      const QString heading = WriteHeading(
          {HeaderSize->value(), HeaderText->text(), HeaderAlignment->currentText(), HeadingColor},
          &SystemColorRgb);
      if (heading.isEmpty()) return std::nullopt;
      return heading;
    }
    case Kind::Text: {
      const QString text =
          WriteText({WebText->toPlainText(), BoldCB->isChecked(), UnderlineCB->isChecked(),
                     ItalicsCB->isChecked(), TextAlignment->currentText()});
      if (text.isEmpty()) return std::nullopt;
      return text;
    }
    case Kind::Image:
      return WriteImage({ImageFilename->currentText(), ImageWidth->value(), ImageHeight->value(),
                         ImageAlignment->currentText()});
    case Kind::Link:
    case Kind::MailLink:
      return WriteLink({URLLink->currentText(), DisplayedText->text(),
                        DisplayedGraphic->currentText(), LinkStyle->currentIndex() == 1,
                        MailTo->isChecked(), LinkAlignment->currentText()});
    case Kind::Body: {
      BodyFields fields;
      QString* colors[] = {&fields.Text, &fields.Link, &fields.VLink, &fields.ALink,
                           &fields.Background};
      for (int n = 0; n < 5; ++n) *colors[n] = BodyColors[n]->text();
      fields.Image = BackgroundImageFilename->currentText();
      fields.LeftMargin = LeftMargin->value();
      fields.RightMargin = RightMargin->value();
      fields.Fixed = bgProperties->isChecked();
      return WriteBody(fields);
    }
    case Kind::Invalid:
      break;
  }
  return std::nullopt;
}

void TTemplateWizeGuy::RefreshBtnClick() {
  // There is nothing to write before Start has found a marker. The `Reading` guard also covers the
  // editingFinished hook that calls this method.
  if (Reading || Current == 0) return;
  // If another page or no page is in the editor, the wizard closes rather than writing into a page
  // it did not read.
  if (!ItsPageIsShown()) {
    close();
    return;
  }
  // The user may have edited the page since the marker was read: write only where it
  // still stands.
  if (Source.Editor->LineText(Current) != MarkerLine) {
    Source.Ask->Inform(
        QStringLiteral("The template definition on line %1 has changed since it was read; the "
                       "page was not changed.  Press Next or Previous to read it again.")
            .arg(Current));
    return;
  }
  // The wizard is activated again after the insertion, so the next Refresh, Next or Previous is
  // one click away.
  if (const std::optional<QString> text = Written()) WriteContent(*text);
  activateWindow();
}

void TTemplateWizeGuy::WriteContent(const QString& text) {
  EditorSurface& page = *Source.Editor;
  const int first = Current + 1;
  const int last = Current + ContentSpan(ShownKind, ContentAfterMarker());
  const int lines = page.LineCount();
  EditorSurface::SelectionPoints span;
  QString replacement = text;
  if (first > lines) {
    // The marker is the last line: its content goes on new lines after it.
    span = {lines, page.LineLength(lines), lines, page.LineLength(lines)};
    replacement = QStringLiteral("\r\n") + text;
  } else if (last < first) {
    // Another marker follows right away: the content goes in before it.
    span = {first, 0, first, 0};
    replacement = text + QStringLiteral("\r\n");
  } else {
    // Limited to the last line in case the span reaches past the end of the page.
    const int end = std::min(last, lines);
    span = {first, 0, end, page.LineLength(end)};
  }
  page.SetSelectionPoints(span);
  // One edit: one undo step, one preview refresh.
  Source.Tags->InsertText(replacement);
}

// ---------------------------------------------------------------- fields

void TTemplateWizeGuy::HeaderColorClick() {
  // The shared dialog starts at the heading's colour when it has one. If the dialog gives no
  // colour, HeadingColor keeps its value.
  SharedColorDialog& dialog = Source.Tags->ColorBox;
  if (HeadingColor) dialog.SetColor(*HeadingColor);
  if (const std::optional<ColorValue> chosen = dialog.Execute()) HeadingColor = *chosen;
}

// Names in the fields are taken relative to this folder, both when measuring pictures and when
// browsing.
QString TTemplateWizeGuy::PageDirectory() const { return QFileInfo(PageFile).absolutePath(); }

void TTemplateWizeGuy::ImageFilenameChange() {
  // While the marker is read, the sizes written in the page stand.
  if (Reading) return;
  const QString name = ImageFilename->currentText();
  // An empty name, or a picture that cannot be measured, gives an invalid QSize, and so 0 by 0.
  const QSize size =
      name.isEmpty() ? QSize() : ImagePixelSize(QDir(PageDirectory()).absoluteFilePath(name));
  ImageWidth->setValue(size.isValid() ? size.width() : 0);
  ImageHeight->setValue(size.isValid() ? size.height() : 0);
}

bool TTemplateWizeGuy::BrowseForImage(QComboBox& field) {
  // The dialog opens in the page's folder when the field is empty. Otherwise it opens in the
  // folder of the picture already named, which may lie elsewhere if the name contains "../".
  const QString current = QDir(PageDirectory()).absoluteFilePath(field.currentText());
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Open Image");
  request.fileName = field.currentText();
  request.directory =
      field.currentText().isEmpty() ? PageDirectory() : QFileInfo(current).absolutePath();
  // The filter is built from both the page and the graphic extensions.
  request.filter = BuildFileFilter(Source.Settings->Extension, Source.Settings->GraphicExtension);
  const std::optional<QString> chosen = Source.Ask->OpenImage(request);
  if (!chosen) return false;
  const QFileInfo file(*chosen);
  // The page names the picture beside it; one already there of that name is kept.
  if (QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(PageDirectory()))
    Source.CopyToPageDirectory(file.absoluteFilePath());
  // With signals blocked, setting the name does not fire ImageFilenameChange; the image page's
  // browse handler measures the picture itself.
  QSignalBlocker quiet(&field);
  field.setEditText(file.fileName());
  return true;
}

void TTemplateWizeGuy::FillWithFiles(QComboBox& list, const QString& extensions) {
  // clear() empties the edit text, so the typed text is kept and put back afterwards. Signals are
  // blocked so that the refill does not measure a picture or reset the sizes.
  const QString typed = list.currentText();
  const QSignalBlocker quiet(&list);
  list.clear();
  list.addItems(ListImageFiles(PageDirectory(), PaletteHtml::ExtensionList(extensions)));
  list.setEditText(typed);
}
