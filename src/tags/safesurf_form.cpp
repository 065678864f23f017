/*
 * Builds a rating dialog as a stack of pages: one per SafeSurf category, each with a combo box of
 * levels, plus a last page for the site URL and the all-pages check box. Prev and Next move
 * through the stack, and the label beside the buttons shows the position. FormShow fills the
 * widgets from the label selected in the editor, and Rating reads them back. OkClick turns that
 * rating into label text and inserts it through TagInsertion. Throughout, a combo box's index is
 * the level itself.
 */
#include "tags/safesurf_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "tags/tag_insertion.h"

TSafeSurfForm::TSafeSurfForm(TagInsertion& tags, EditorSurface& page, Prompts& ask, QWidget* parent)
    : QDialog(parent), Tags(tags), Page(page), Ask(ask) {
  setObjectName(QStringLiteral("SafeSurfForm"));
  setWindowTitle(QStringLiteral("SafeSurf Rating"));
  auto* column = new QVBoxLayout(this);
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  column->addWidget(Notebook);
  // Pages are added in category order, so notebook page i, Lists[i] and rating.Levels[i] all refer
  // to the same category.
  for (int i = 0; i < SafeSurfCategoryCount; ++i) {
    const SafeSurfCategory& category = SafeSurfCategories()[size_t(i)];
    auto* page = new QWidget(Notebook);
    auto* rows = new QVBoxLayout(page);
    auto* question = new QLabel(category.Question, page);
    question->setWordWrap(true);
    Lists[i] = new QComboBox(page);
    Lists[i]->setObjectName(category.Code);
    // Index 0 is N/A and levels 1 to 9 follow at indices 1 to 9, which lets Rating and FormShow
    // use the index as the level.
    Lists[i]->addItem(QStringLiteral("0) N/A"));
    for (int level = 1; level <= 9; ++level)
      Lists[i]->addItem(QStringLiteral("%1) %2").arg(level).arg(category.Levels[level - 1]));
    question->setBuddy(Lists[i]);
    rows->addWidget(question);
    rows->addWidget(Lists[i]);
    rows->addStretch(1);
    Notebook->addWidget(page);
  }
  // The site page comes after every category page, so it is the last index Next can reach.
  auto* site = new QWidget(Notebook);
  auto* siteRows = new QFormLayout(site);
  WebURL = new QLineEdit(QStringLiteral("http://www.example.com/"), site);
  WebURL->setObjectName(QStringLiteral("WebURL"));
  siteRows->addRow(QStringLiteral("Website URL:"), WebURL);
  GenericTrue =
      new QCheckBox(QStringLiteral("These ratings hold true for all pages in this site."), site);
  GenericTrue->setObjectName(QStringLiteral("GenericTrue"));
  siteRows->addRow(GenericTrue);
  Notebook->addWidget(site);

  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  QuestionLabel = new QLabel(this);
  QuestionLabel->setObjectName(QStringLiteral("QuestionLabel"));
  buttons->addWidget(QuestionLabel);
  buttons->addStretch(1);
  auto add = [&](const QString& caption, const QString& name, void (TSafeSurfForm::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Off so that none of these buttons takes Enter as the default button when it has focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
  };
  add(QStringLiteral("Prev"), QStringLiteral("PrevBtn"), &TSafeSurfForm::PrevClick);
  add(QStringLiteral("Next"), QStringLiteral("NextBtn"), &TSafeSurfForm::NextClick);
  add(QStringLiteral("Ok"), QStringLiteral("OkBtn"), &TSafeSurfForm::OkClick);
  add(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), &QDialog::reject);
  ShowQuestion();
}

void TSafeSurfForm::ShowQuestion() {
  // The notebook index is zero-based; the label counts from 1, with the site page included.
  QuestionLabel->setText(QStringLiteral("Question %1 of 12").arg(Notebook->currentIndex() + 1));
}

bool TSafeSurfForm::FormShow() {
  // The rating starts from the widgets' current answers and is then handed to ReadSafeSurfLabel to
  // fill in.
  SafeSurfRating rating = Rating();
  bool read = true;
  try {
    ReadSafeSurfLabel(Page.SelectedText(), rating);
  } catch (const std::invalid_argument& error) {
    Ask.Fail(QString::fromUtf8(error.what()));
    // After a failed read the widgets are still set from rating below, and the false return lets
    // the caller skip the dialog.
    read = false;
  }
  for (int i = 0; i < SafeSurfCategoryCount; ++i)
    Lists[i]->setCurrentIndex(rating.Levels[size_t(i)]);
  GenericTrue->setChecked(rating.GenericTrue);
  WebURL->setText(rating.SiteUrl);
  return read;
}

void TSafeSurfForm::NextClick() {
  // Clamped at both ends, so Next on the site page and Prev on the first page leave the page
  // unchanged.
  Notebook->setCurrentIndex(qMin(Notebook->currentIndex() + 1, Notebook->count() - 1));
  ShowQuestion();
}

void TSafeSurfForm::PrevClick() {
  Notebook->setCurrentIndex(qMax(Notebook->currentIndex() - 1, 0));
  ShowQuestion();
}

SafeSurfRating TSafeSurfForm::Rating() const {
  SafeSurfRating rating;
  for (int i = 0; i < SafeSurfCategoryCount; ++i)
    rating.Levels[size_t(i)] = Lists[i]->currentIndex();
  rating.GenericTrue = GenericTrue->isChecked();
  rating.SiteUrl = WebURL->text();
  return rating;
}

void TSafeSurfForm::OkClick() {
  QString label = BuildSafeSurfLabel(Rating());
  // With nothing selected, the label starts with a carriage return before it is inserted.
  if (!Page.hasSelectedText()) label.prepend(QLatin1Char('\r'));
  Tags.InsertText(label);
  accept();
}
