/*
 * A non-modal guide window that walks the user through making a page and then through the effects
 * form. It opens on a greeting beside a drawn picture. Start runs the New command from GuideSource
 * and, when the effects form is in GuideMode, takes over that form: it moves the form beside the
 * guide, opens its first tab and locks its tab bar. From then on Prev and Next change the effects
 * tab and refill the guide's three labels from a per-tab text table. Closing restores the effects
 * form, clears its GuideMode and writes a credit line at the caret.
 */
#include "generators/guide_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/initial_values_html.h"
#include "generators/effects_form.h"

namespace {

// Name of the dynamic property on each label that keeps the text as it was given, with its doubled
// ampersands, so LabelText can return it while the label shows single ones.
const char* const StoredText = "storedText";

// One entry per effects tab index as CurrentTab reports it; FillDodiVuv leaves labels 1 and 2
// unchanged for any tab past the end of the table.
struct TabTexts {
  const char* First;
  const char* Second;  // nullptr: label 2 is hidden
};

// Labels 1 and 2 for each effects tab; the Applet tab has none of its own.
const TabTexts EffectsTexts[] = {
    {"Type in the a heading that you would like to appear on the page in the Header Text "
     "field.  You can adjust the size by increasing or decreasing the number.  The smaller the "
     "number the larger the text.",
     "You may also choose the justification of the heading by selecting either left or right "
     "justification.  Changes will appear in the small view on the page."},
    {"Tables are a snap with Quorvane, just change the options on the screen to create the "
     "perfect looking table.  When you are finished with the Zoda Ruv you can edit the text in "
     "the interactive editor.",
     "Each cell will be marked with its row and column so finding the exact location to enter "
     "your text in should be a snap."},
    {"To make it easier for you we included a parent and child section for list creation.  "
     "Just choose the number of parent items and how many children each will have and the list "
     "will be created.  You also select the style.",
     "By entering text in the table at the right you can have it appear in the list that you "
     "are creating."},
    {"To add an image simply type in the filename of the graphic you wish to include in your "
     "page. Click on the magnifying glass to search your drive for the image. When you add a "
     "select image to your page it will be copied to your directory.",
     "If you have loaded an external page that you would like to peel off images from you can "
     "click on the external page radio button and click the down arrow again and you will have "
     "access to those images now."},
    {"This simple memo field allows you to type in text and format it to your specifications "
     "and view it before adding it to your page.  Type in your paragraph and select the "
     "formating options you wish to use.",
     nullptr},
    {"Adding links to your page is a snap as well.  Left click on the dropdown arrow and you "
     "will see a list of all links that exist in your current page.  Justify it to your liking "
     "and define whether it is a URL link or an anchor on the page.",
     "If you have loaded an external page that you would like to peel off links from you can "
     "click on the external page radio button and click the down arrow again and you will have "
     "access to those links now."},
};

// Label 3 gets this text on every tab, including tabs that have no entry in EffectsTexts.
const char* const EveryTab =
    "Changing your entry does not change it on the page. When you get the look you want, click "
    "the Add button and it will be added to the page. You can then click the Prev/Next button "
    "to add other items.  Each item you add gets inserted sequentially.";

// The size of the picture label; ArrangeLabels also uses the width to set label 1 beside it, at x
// = 101 + 2 = 103.
constexpr int PictureWidth = 101;
constexpr int PictureHeight = 141;

}  // namespace

// Drawing happens on a fixed 100 by 140 grid that is scaled to the requested size; 101 by 141
// gives factors 1.01 and about 1.007. The transparent fill lets the window's background show
// around the figure.
QPixmap GuidePicture(const QSize& size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter paint(&picture);
  paint.setRenderHint(QPainter::Antialiasing);
  paint.scale(size.width() / 100.0, size.height() / 140.0);
  // A robed figure with a pointed hat, a round face and a friendly wave.
  paint.setPen(QPen(QColor(40, 40, 80), 1.5));
  // Later shapes paint over earlier ones, so the robe comes first, then the face over its top,
  // then the hat over the face.
  paint.setBrush(QColor(70, 90, 170));
  QPainterPath robe;
  robe.moveTo(50, 62);
  robe.lineTo(82, 136);
  robe.lineTo(18, 136);
  robe.closeSubpath();
  paint.drawPath(robe);
  paint.setBrush(QColor(245, 215, 180));
  paint.drawEllipse(QPointF(50, 50), 17, 17);
  paint.drawEllipse(QPointF(84, 74), 6, 6);  // the waving hand
  // The arm is a thick round-capped line in the robe colour, drawn after the hand so it covers the
  // hand's edge; the pen is reset to the outline pen afterwards.
  paint.setPen(QPen(QColor(70, 90, 170), 6, Qt::SolidLine, Qt::RoundCap));
  paint.drawLine(QPointF(62, 86), QPointF(82, 78));
  paint.setPen(QPen(QColor(40, 40, 80), 1.5));
  paint.setBrush(QColor(120, 60, 160));
  QPainterPath hat;
  hat.moveTo(28, 38);
  hat.lineTo(72, 38);
  hat.lineTo(54, 2);
  hat.closeSubpath();
  paint.drawPath(hat);
  paint.setBrush(QColor(255, 220, 60));
  paint.drawEllipse(QPointF(54, 4), 3.5, 3.5);
  paint.setBrush(QColor(30, 30, 30));
  paint.drawEllipse(QPointF(44, 48), 2, 2.5);
  paint.drawEllipse(QPointF(56, 48), 2, 2.5);
  paint.setBrush(Qt::NoBrush);
  // Angles here are in sixteenths of a degree: the arc starts at 200 degrees and runs 140 degrees,
  // giving a curve below the eyes.
  paint.drawArc(QRectF(42, 50, 16, 10), 200 * 16, 140 * 16);
  return picture;
}

// A tool window that stays on top and is not modal, so the main window and the effects form stay
// usable while it shows.
TDodiVuvForm::TDodiVuvForm(const GuideSource& source, QWidget* parent)
    : QDialog(parent), Source(source) {
  setObjectName(QStringLiteral("DodiVuvForm"));
  setWindowTitle(QStringLiteral("The Zoda Ruv"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setModal(false);

  // Area has no layout, so the picture and labels are placed by absolute geometry, which
  // ArrangeLabels recomputes.
  Area = new QWidget(this);
  Picture = new QLabel(Area);
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setGeometry(0, 0, PictureWidth, PictureHeight);
  Picture->setPixmap(GuidePicture(QSize(PictureWidth, PictureHeight)));
  Picture->setAccessibleName(QStringLiteral("The Zoda Ruv"));
  Label1 = new QLabel(Area);
  Label2 = new QLabel(Area);
  Label3 = new QLabel(Area);
  const char* names[] = {"Label1", "Label2", "Label3"};
  int n = 0;
  // Plain text format keeps characters such as angle brackets from being read as markup; word wrap
  // lets heightForWidth give each label its height.
  for (QLabel* label : {Label1, Label2, Label3}) {
    label->setObjectName(QLatin1String(names[n++]));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  // With autoDefault off, pressing Enter does not click any of these buttons.
  auto makeButton = [this](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
  };
  StartButton = makeButton("StartButton", QStringLiteral("Start"));
  PrevButton = makeButton("PrevButton", QStringLiteral("Prev"));
  NextButton = makeButton("NextButton", QStringLiteral("Next"));
  CloseButton = makeButton("CloseButton", QStringLiteral("Close"));
  // Prev and Next stay hidden until StartClick shows them.
  PrevButton->hide();
  NextButton->hide();
  connect(StartButton, &QPushButton::clicked, this, &TDodiVuvForm::StartClick);
  connect(PrevButton, &QPushButton::clicked, this, &TDodiVuvForm::EffectsPrevClick);
  connect(NextButton, &QPushButton::clicked, this, &TDodiVuvForm::EffectsNextClick);
  // Close goes through reject and then done, so FormClose runs as it does for every other close.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {StartButton, PrevButton, NextButton, CloseButton})
    buttons->addWidget(button);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 6);
  column->addWidget(Area, 1);
  column->addLayout(buttons);
  resize(248, 373);
  // Where the window system places windows itself (Wayland) this is only a wish.
  move(10, 50);
}

// Returns an empty string for a label that SetLabel never touched.
QString TDodiVuvForm::LabelText(const QLabel* label) const {
  return label->property(StoredText).toString();
}

// The copy is made before replace, which changes a string in place, so the stored property keeps
// the doubled form; "Prev && Next" is stored as written and displayed as "Prev & Next".
void TDodiVuvForm::SetLabel(QLabel* label, const QString& text) {
  label->setProperty(StoredText, text);
  label->setText(QString(text).replace(QLatin1String("&&"), QLatin1String("&")));
}

void TDodiVuvForm::SetTexts(const QString& first, const QString& second, const QString& third) {
  SetLabel(Label1, first);
  SetLabel(Label2, second);
  SetLabel(Label3, third);
  ArrangeLabels();
}

// Stacks the visible labels from the top. For a 248-pixel-wide window with the picture showing,
// label 1 starts at x 103 and is 248 − 103 − 20 = 125 wide, while the other labels start at x 10
// and are 228 wide. Each label's height comes from heightForWidth, and the next label starts 2
// pixels below the previous one's bottom edge. The width never drops below 20.
void TDodiVuvForm::ArrangeLabels() {
  const int width = this->width();
  // Label 1 stands beside the picture while it shows; the others span the window.
  const bool beside = Picture->isVisibleTo(this);
  int top = 2;
  for (QLabel* label : {Label1, Label2, Label3}) {
    if (!label->isVisibleTo(this)) continue;
    const int left = label == Label1 && beside ? PictureWidth + 2 : 10;
    const int labelWidth = qMax(20, width - left - (left == 10 ? 10 : 20));
    label->setGeometry(left, top, labelWidth, label->heightForWidth(labelWidth));
    top = label->geometry().bottom() + 1 + 2;
  }
}

void TDodiVuvForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ArrangeLabels();
}

// FormShow resets all the state from an earlier run; raise brings the window to the front if it
// was already open.
void TDodiVuvForm::ShowGuide() {
  FormShow();
  show();
  raise();
}

// Next is re-enabled because EffectsNextClick may have disabled it on the last tab of an earlier
// run.
void TDodiVuvForm::FormShow() {
  Picture->show();
  StartButton->show();
  CloseButton->show();
  PrevButton->hide();
  NextButton->hide();
  NextButton->setEnabled(true);
  Label2->show();
  setWindowTitle(QStringLiteral("The Zoda Ruv"));
  SetTexts(QStringLiteral(
               "Greetings, I am your Zoda Ruv and will be your guide in helping you set up your "
               "very own web page. When you press the Start button below the standard \"Initial "
               "Values\" screen will appear.  Fill in the appropriate information and select OK."),
           QStringLiteral(
               "Once you select OK, two buttons will appear below.  By pressing either the Prev "
               "&& Next button you will be taken to the next section where you can add "
               "information to your page. You may switch pages as often as you like and add as "
               "many items as you like."),
           QStringLiteral("When you are finished select the close button."));
}

// Hiding the picture lets label 1 span the whole window once ArrangeLabels runs.
void TDodiVuvForm::StartClick() {
  Picture->hide();
  SetTexts(QStringLiteral(
               "Type in the title of you web page first.  This does not visibly appear on your "
               "page but is used by search engines to find your page. Next type in some "
               "comments, these are for your reference only. Next select a background graphic."),
           QStringLiteral(
               "You may either type the filename in the entry field or you can click the "
               "magnifying glass icon to search your drives for a graphic you would like to use."),
           QStringLiteral(
               "Next you must select colors for items that will appear on your page. The "
               "easiest way to do it is to select the color tag icon next to each option and "
               "pick your color. Finally enter your email address so that it will appear at the "
               "bottom of your page."));
  StartButton->hide();
  CloseButton->hide();
  // GuideMode is read only after this New command returns, so whatever NewPage does to the effects
  // form is already in place.
  Source.NewPage();
  NextButton->show();
  PrevButton->show();
  PrevButton->setEnabled(false);
  CloseButton->show();
  TEffectsForm& effects = *Source.Effects;
  // Without GuideMode the Prev and Next buttons are still shown, but only the guide's own texts
  // change.
  if (!effects.GuideMode) return;
  effects.SetTab(TEffectsForm::Headers);
  // With the tab bar disabled, only Prev and Next can change the tab. The effects form's Close is
  // hidden so that it is the guide's Close that ends the tour; FormClose shows it again.
  effects.TabSet1->setEnabled(false);
  effects.CloseButton->hide();
  const QRect frame = frameGeometry();
  // frame.right() + 1 is the first x past the guide's frame, so the gap is 15 pixels; a frame at x
  // 10 that is 250 wide puts the effects form at x 275.
  effects.move(frame.right() + 1 + 15, frame.top());
  FillDodiVuv();
  effects.ShowInGuideMode();
}

void TDodiVuvForm::FillDodiVuv() {
  const TEffectsForm& effects = *Source.Effects;
  const int tab = effects.CurrentTab();
  // Label 2 is shown first so that hiding it on a tab without a second text does not carry over to
  // the next tab.
  Label2->show();
  if (tab >= 0 && tab < int(std::size(EffectsTexts))) {
    const TabTexts& texts = EffectsTexts[tab];
    SetLabel(Label1, QString::fromLatin1(texts.First));
    if (texts.Second)
      SetLabel(Label2, QString::fromLatin1(texts.Second));
    else
      Label2->hide();
  }
  SetLabel(Label3, QString::fromLatin1(EveryTab));
  ArrangeLabels();
  // For a tab index outside the tab bar, tabText gives an empty string, leaving only the prefix in
  // the title.
  setWindowTitle(QStringLiteral("The Zoda Ruv - ") + effects.TabSet1->tabText(tab));
}

// Prev is enabled even when the effects form is not in GuideMode. With 7 tabs, last is 6: moving
// from tab 5 to tab 6 also disables Next. ViewEffectClick runs only in GuideMode here, because of
// the early return.
void TDodiVuvForm::EffectsNextClick() {
  PrevButton->setEnabled(true);
  TEffectsForm& effects = *Source.Effects;
  if (!effects.GuideMode) return;
  const int last = effects.TabSet1->count() - 1;
  if (effects.CurrentTab() < last) {
    effects.SetTab(effects.CurrentTab() + 1);
    FillDodiVuv();
  }
  if (effects.CurrentTab() == last) NextButton->setEnabled(false);
  effects.ViewEffectClick();
}

// Mirrors EffectsNextClick, except that Next is re-enabled and ViewEffectClick is called whether
// or not GuideMode is set.
void TDodiVuvForm::EffectsPrevClick() {
  TEffectsForm& effects = *Source.Effects;
  if (effects.GuideMode) {
    if (effects.CurrentTab() > 0) {
      effects.SetTab(effects.CurrentTab() - 1);
      FillDodiVuv();
    }
    if (effects.CurrentTab() == 0) PrevButton->setEnabled(false);
  }
  NextButton->setEnabled(true);
  effects.ViewEffectClick();
}

// accept and reject both end here, so FormClose runs before the dialog closes however it is
// closed.
void TDodiVuvForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

// Exiting may be unset and is checked before it is called; PageOpen, ShowCaretPosition and
// InsertText are called without a check, so they must be set. The credit line is written only
// after the caret position has been shown.
void TDodiVuvForm::FormClose() {
  TEffectsForm& effects = *Source.Effects;
  if (effects.GuideMode) {
    effects.CloseButton->show();
    effects.close();
    effects.GuideMode = false;
  }
  // Nothing to sign while the program shuts down or when no page is open.
  if ((Source.Exiting && Source.Exiting()) || !Source.PageOpen()) return;
  Source.ShowCaretPosition();
  Source.InsertText(GuideCreditLine());
}
