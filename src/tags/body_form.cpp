/*
 * Edits a page's BODY tag in a dialog: five colour slots (text, link, visited link, active link,
 * background), four margins, a fixed-background flag and a background image. The checked radio
 * picks which slot the R, G and B scroll bars and the colour chooser edit. Each bar move writes
 * the bar colour back into that slot and redraws a sample page in the preview. Opening the dialog
 * loads the values from the source context's body settings. Ok builds the tag, puts it into the
 * page and stores the choices back into the context.
 */
#include "tags/body_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>
#include <climits>

#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "tags/desktop_colors.h"
#include "tags/source_context.h"
#include "tags/tag_insertion.h"

namespace {

// Kept in the same order as RadioNames and as the radio indices the form uses for Colors, so one
// index picks caption, object name and colour slot.
const char* const RadioCaptions[] = {"Text Color", "Link Color", "Visited Link Color",
                                     "Active Link Color", "Background"};
const char* const RadioNames[] = {"TextColorRadio", "LinkColorRadio", "VLinkColorRadio",
                                  "ALinkColorRadio", "BackgroundRadio"};

// Entries come in pairs, a description and then its semicolon-separated patterns, all joined by
// '|'.
const char* const MediaFilter =
    "All Media|*.BMP;*.CMS;*.GIF;*.JPG;*.PCX;*.PNG;*.SCM;*.TIF;*.WAV;*.MID;*.RMI;*.AVI;|BMP|*.BMP|"
    "CMS|*.CMS|GIF|*.GIF|JPG|*.JPG|PCX|*.PCX|PNG|*.PNG|RTF|*.RTF|SCM|*.SCM|TIF|*.TIF|Wav|*.WAV|"
    "Mid|*.MID|RMI|*.RMI|AVI|*.AVI";

// Two upper-case hex digits, zero-padded: 10 gives "0A" and 255 gives "FF".
QString HexByte(int value) {
  return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

TBodyForm::TBodyForm(SourceContext& context, TagInsertion& tags, EditorSurface& page, Prompts& ask,
                     QWidget* parent)
    : QDialog(parent), Context(context), Tags(tags), Page(page), Ask(ask) {
  setObjectName(QStringLiteral("BodyForm"));
  setWindowTitle(QStringLiteral("Body Settings"));
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);

  for (int radio = 0; radio < RadioCount; ++radio) {
    Radios[radio] = new QRadioButton(QString::fromLatin1(RadioCaptions[radio]), this);
    Radios[radio]->setObjectName(QString::fromLatin1(RadioNames[radio]));
    left->addWidget(Radios[radio]);
    // The index is captured by value, so each button reports its own slot.
    connect(Radios[radio], &QRadioButton::clicked, this, [this, radio] { RadioClick(radio); });
  }
  // All radios share this dialog as parent, so Qt's auto-exclusivity keeps at most one checked.
  // ScrollBarChange relies on that to find the single slot to write.
  Radios[TextRadio]->setChecked(true);

  auto* bars = new QGridLayout;
  left->addLayout(bars);
  int row = 0;
  for (auto [bar, label, name] :
       {std::make_tuple(&RBar, &RLabel, "R"), std::make_tuple(&GBar, &GLabel, "G"),
        std::make_tuple(&BBar, &BLabel, "B")}) {
    auto* caption = new QLabel(QString::fromLatin1(name), this);
    *bar = new QScrollBar(Qt::Horizontal, this);
    (*bar)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Bar"));
    (*bar)->setRange(0, 255);
    (*bar)->setPageStep(10);
    (*bar)->setValue(255);
    // About a pixel per value, so that a drag can reach every one of the 256.
    (*bar)->setMinimumWidth(300);
    caption->setBuddy(*bar);
    *label = new QLabel(QStringLiteral("FF"), this);
    (*label)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    bars->addWidget(caption, row, 0);
    bars->addWidget(*bar, row, 1);
    bars->addWidget(*label, row, 2);
    // Connected only after setValue(255), so building the bars triggers no ScrollBarChange while
    // the other bars and labels do not exist yet.
    connect(*bar, &QScrollBar::valueChanged, this, [this] { ScrollBarChange(); });
    ++row;
  }
  GetColor = new QPushButton(QStringLiteral("Color..."), this);
  GetColor->setObjectName(QStringLiteral("GetColor"));
  GetColor->setToolTip(QStringLiteral("Choose a color"));
  left->addWidget(GetColor);
  connect(GetColor, &QPushButton::clicked, this, [this] { GetColorClick(); });

  auto* margins = new QFormLayout;
  left->addLayout(margins);
  for (auto [field, caption, name] :
       {std::make_tuple(&TopMargin, "Top Margin:", "TopMargin"),
        std::make_tuple(&BottomMargin, "Bottom Margin:", "BottomMargin"),
        std::make_tuple(&LeftMargin, "Left Margin:", "LeftMargin"),
        std::make_tuple(&RightMargin, "Right Margin:", "RightMargin")}) {
    *field = new QSpinBox(this);
    (*field)->setObjectName(QString::fromLatin1(name));
    (*field)->setRange(INT_MIN, INT_MAX);
    (*field)->setValue(-1);
    margins->addRow(QString::fromLatin1(caption), *field);
  }
  FixedBackground = new QCheckBox(QStringLiteral("Fixed Background"), this);
  FixedBackground->setObjectName(QStringLiteral("FixedBackground"));
  left->addWidget(FixedBackground);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  Preview = new HtmlViewer(this);
  Preview->setObjectName(QStringLiteral("BodyPreview"));
  Preview->setMinimumSize(240, 160);
  right->addWidget(Preview, 1);
  auto addButton = [&](const QString& caption, const QString& name, void (TBodyForm::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    right->addWidget(button);
    return button;
  };
  addButton(QStringLiteral("Load Background"), QStringLiteral("LoadBackground"),
            &TBodyForm::LoadBackgroundClick);
  addButton(QStringLiteral("Clear Background"), QStringLiteral("ClearBackground"),
            &TBodyForm::ClearBackgroundClick);
  addButton(QStringLiteral("Load Defaults"), QStringLiteral("LoadDefaults"),
            &TBodyForm::LoadDefaultsClick);
  // Buttons are not auto-default, so Enter in a margin box triggers only Ok.
  addButton(QStringLiteral("Ok"), QStringLiteral("OkBtn"), &TBodyForm::OkClick)->setDefault(true);
  addButton(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), &QDialog::reject);

  // These starting colours are replaced at once by FormShow through LoadDefaultsClick.
  for (int radio = 0; radio < BackgroundRadio; ++radio) SetRadioColor(radio, 0);
  SetRadioColor(BackgroundRadio, RgbColor(255, 255, 255));
  FormShow();
}

void TBodyForm::SetRadioColor(int radio, ColorValue color) {
  Colors[radio] = color;
  QPalette palette = Radios[radio]->palette();
  palette.setColor(QPalette::WindowText, QColorOf(color));
  palette.setColor(QPalette::ButtonText, QColorOf(color));
  Radios[radio]->setPalette(palette);
}

void TBodyForm::SetBars(ColorValue color) {
  // Each setValue emits valueChanged. Without this flag, ScrollBarChange would write half-updated
  // colours into the checked slot. Going from (255,255,255) to (0,128,0), the slot would first get
  // (0,255,255). The single call at the end does the write-back and one preview refresh.
  SettingBars = true;
  RBar->setValue(RedOf(color));
  GBar->setValue(GreenOf(color));
  BBar->setValue(BlueOf(color));
  SettingBars = false;
  ScrollBarChange();
}

ColorValue TBodyForm::BarsColor() const {
  return RgbColor(RBar->value(), GBar->value(), BBar->value());
}

void TBodyForm::FormShow() {
  // A copy of the settings as they were at open. OkClick passes it to BuildBodyTag beside the new
  // choices.
  Shown = Context.BodySettings;
  LoadDefaultsClick();
}

void TBodyForm::LoadDefaultsClick() {
  const PageBodySettings& s = Context.BodySettings;
  // An empty stored image leaves the current one in place, so Load Defaults cannot clear a picture
  // loaded in this dialog.
  if (!s.BackgroundImage.isEmpty()) Image = s.BackgroundImage;
  SetRadioColor(TextRadio, s.Text);
  SetRadioColor(LinkRadio, s.Link);
  SetRadioColor(VLinkRadio, s.VLink);
  SetRadioColor(ALinkRadio, s.ALink);
  SetRadioColor(BackgroundRadio, s.Background);
  TopMargin->setValue(s.TopMargin);
  BottomMargin->setValue(s.BottomMargin);
  LeftMargin->setValue(s.LeftMargin);
  RightMargin->setValue(s.RightMargin);
  FixedBackground->setChecked(s.FixedBackground);
  RefreshPreview();
}

// The bars take the slot's colour first, so the chooser opens on that colour. Cancelling the
// chooser still leaves the radio selected with its colour unchanged.
void TBodyForm::RadioClick(int radio) {
  Radios[radio]->setChecked(true);
  SetBars(Colors[radio]);
  GetColorClick();
}

void TBodyForm::GetColorClick() {
  const std::optional<QColor> chosen = Ask.Color(QColorOf(BarsColor()));
  // A cancelled chooser gives no value and leaves bars and slot as they were.
  if (chosen) SetBars(ColorValueOf(*chosen));
}

void TBodyForm::ScrollBarChange() {
  // The hex labels follow every move, even during SetBars, so they never lag behind the bars.
  RLabel->setText(HexByte(RBar->value()));
  GLabel->setText(HexByte(GBar->value()));
  BLabel->setText(HexByte(BBar->value()));
  if (SettingBars) return;
  for (int radio = 0; radio < RadioCount; ++radio)
    if (Radios[radio]->isChecked()) SetRadioColor(radio, BarsColor());
  RefreshPreview();
}

void TBodyForm::LoadBackgroundClick() {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Open File");
  request.filter = QString::fromLatin1(MediaFilter);
  request.directory = Context.PageDirectory();
  const std::optional<QString> chosen = Ask.OpenImage(request);
  // A cancelled dialog keeps the previous image.
  if (!chosen) return;
  Image = *chosen;
  RefreshPreview();
}

void TBodyForm::ClearBackgroundClick() {
  Image.clear();
  RefreshPreview();
}

QString TBodyForm::PreviewHtml() const {
  QString html =
      QStringLiteral("<HTML><BODY BGCOLOR=\"#%1\"").arg(ColorToHex(Colors[BackgroundRadio]));
  if (!Image.isEmpty()) {
    // A relative image name is resolved against the page's directory, and an absolute one stays as
    // it is. It is turned into a file URL and escaped so that quotes in the path cannot end the
    // attribute early.
    const QFileInfo file(QDir(Context.PageDirectory()), Image);
    html += QStringLiteral(" BACKGROUND=\"%1\"")
                .arg(QUrl::fromLocalFile(file.absoluteFilePath()).toString().toHtmlEscaped());
  }
  html += QStringLiteral("><CENTER><FONT COLOR=\"#%1\">Text Color</FONT><BR>")
              .arg(ColorToHex(Colors[TextRadio]));
  const std::pair<int, const char*> links[] = {{LinkRadio, "Link Color"},
                                               {VLinkRadio, "Visited Link Color"},
                                               {ALinkRadio, "Active Link Color"}};
  for (const auto& [radio, caption] : links)
    html += QStringLiteral("<U><FONT COLOR=\"#%1\">%2</FONT></U><BR>")
                .arg(ColorToHex(Colors[radio]), QLatin1String(caption));
  return html + QStringLiteral("</CENTER></BODY></HTML>");
}

void TBodyForm::RefreshPreview() {
  if (!Preview) return;
  QStringList roots;
  // The image's folder is added as an extra root so the viewer may load the picture even when it
  // lies outside the page directory.
  if (!Image.isEmpty()) roots << QFileInfo(QDir(Context.PageDirectory()), Image).absolutePath();
  Preview->SetExtraRoots(roots);
  Preview->RenderText(PreviewHtml(), Context.PageDirectory());
}

void TBodyForm::OkClick() {
  // Starting from the stored settings keeps any fields the dialog does not show.
  PageBodySettings chosen = Context.BodySettings;
  chosen.BackgroundImage = Image;
  chosen.Text = Colors[TextRadio];
  chosen.Link = Colors[LinkRadio];
  chosen.VLink = Colors[VLinkRadio];
  chosen.ALink = Colors[ALinkRadio];
  chosen.Background = Colors[BackgroundRadio];
  chosen.TopMargin = TopMargin->value();
  chosen.BottomMargin = BottomMargin->value();
  chosen.LeftMargin = LeftMargin->value();
  chosen.RightMargin = RightMargin->value();
  chosen.FixedBackground = FixedBackground->isChecked();
  // The command left the page's BODY tag selected, or the caret where a new one goes.
  const bool replacing = Page.hasSelectedText();
  // With a selection, BuildBodyTag gets the old tag text to rework. With only a caret, it gets an
  // empty string and builds a fresh tag.
  QString tag =
      BuildBodyTag(replacing ? Page.SelectedText() : QString(), Shown, chosen, &ColorToHex);
  if (!Image.isEmpty())
    Context.CopyToPageDirectory(QFileInfo(QDir(Context.PageDirectory()), Image).absoluteFilePath());
  // A new tag gets a carriage return in front, which starts it on its own line at the caret.
  if (!replacing) tag.prepend(QLatin1Char('\r'));
  // When the rebuilt tag equals the selected text, nothing is inserted and the page is left
  // untouched.
  if (!replacing || tag != Page.SelectedText()) Tags.InsertText(tag);
  // Top and bottom margins are read again from the tag next time, not kept.
  PageBodySettings& kept = Context.BodySettings;
  const int top = kept.TopMargin;
  const int bottom = kept.BottomMargin;
  kept = chosen;
  kept.TopMargin = top;
  kept.BottomMargin = bottom;
  // The working directory is moved to the page's folder after the copy and insert, as the dialog
  // closes.
  QDir::setCurrent(Context.PageDirectory());
  accept();
}
