/*
 * Builds the spelling dialog and drives a SpellSession through it. Each button reports its choice
 * to the session or to the Actions callbacks, then Advance asks the session for the next
 * misspelling. When one is found, ShowWord refreshes the fields and suggestions; when none is
 * left, the dialog accepts.
 */
#include "shell/spell_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/spell_session.h"

TSpellForm::TSpellForm(SpellSession& session, Actions actions, const QString& language,
                       QWidget* parent)
    : QDialog(parent),
      NotFound(new QLineEdit(this)),
      ChangeTo(new QLineEdit(this)),
      Suggestions(new QListWidget(this)),
      Session(session),
      Do(std::move(actions)) {
  setObjectName(QStringLiteral("TSpellForm"));
  setWindowTitle(QStringLiteral("Spell Check - ") + language);
  NotFound->setObjectName(QStringLiteral("NotFound"));
  NotFound->setReadOnly(true);
  ChangeTo->setObjectName(QStringLiteral("ChangeTo"));
  Suggestions->setObjectName(QStringLiteral("Suggestions"));
  auto* notFoundLabel = new QLabel(QStringLiteral("&Not in dictionary:"), this);
  notFoundLabel->setBuddy(NotFound);
  auto* changeLabel = new QLabel(QStringLiteral("C&hange to:"), this);
  changeLabel->setBuddy(ChangeTo);
  auto* suggestionsLabel = new QLabel(QStringLiteral("&Suggestions:"), this);
  suggestionsLabel->setBuddy(Suggestions);

  auto* buttons = new QVBoxLayout;
  // No button is auto-default, so Enter in the change field always presses Change, which is made
  // the default below.
  auto button = [&](const char* name, const char* caption, void (TSpellForm::*handler)()) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    buttons->addWidget(b);
    return b;
  };
  button("IgnoreBtn", "&Ignore", &TSpellForm::IgnoreClick);
  button("IgnoreAllBtn", "I&gnore All", &TSpellForm::IgnoreAllClick);
  button("ChangeBtn", "&Change", &TSpellForm::ChangeClick)->setDefault(true);
  button("ChangeAllBtn", "Change A&ll", &TSpellForm::ChangeAllClick);
  button("AddBtn", "&Add", &TSpellForm::AddClick);
  // Cancel only rejects: the session keeps its place, and changes already made stay in the editor.
  button("CancelBtn", "Cancel", &QDialog::reject);
  buttons->addStretch(1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(notFoundLabel, 0, 0);
  grid->addWidget(NotFound, 1, 0);
  grid->addWidget(changeLabel, 2, 0);
  grid->addWidget(ChangeTo, 3, 0);
  grid->addWidget(suggestionsLabel, 4, 0);
  grid->addWidget(Suggestions, 5, 0);
  grid->addLayout(buttons, 0, 1, 6, 1);

  // Picking a suggestion copies it into the change field, and a double-click changes the word at
  // once.
  connect(Suggestions, &QListWidget::currentTextChanged, ChangeTo, &QLineEdit::setText);
  connect(Suggestions, &QListWidget::itemDoubleClicked, this, &TSpellForm::ChangeClick);
  ShowWord();
}

void TSpellForm::ShowWord() {
  const QString word = Session.Current().Text;
  NotFound->setText(word);
  // Suggestions only for the word shown: they are the slow part of a check.
  const QStringList suggestions = Do.Suggest(word);
  // Signals stay blocked while the list is refilled, so clearing and refilling it does not push
  // each current text into the change field; that field is set once below.
  Suggestions->blockSignals(true);
  Suggestions->clear();
  Suggestions->addItems(suggestions);
  if (!suggestions.isEmpty()) Suggestions->setCurrentRow(0);
  Suggestions->blockSignals(false);
  // Without suggestions the field shows the word itself, so "teh" with nothing suggested gives
  // "teh".
  ChangeTo->setText(suggestions.value(0, word));
  ChangeTo->setFocus();
  ChangeTo->selectAll();
}

void TSpellForm::Advance() {
  // An empty result means the check has reached its end, which closes the dialog as Accepted.
  if (Session.NextMisspelling())
    ShowWord();
  else
    accept();
}

void TSpellForm::IgnoreClick() { Advance(); }

void TSpellForm::IgnoreAllClick() {
  // The word is read before Advance, because Advance moves Current on to the next stop.
  Do.IgnoreAll(Session.Current().Text);
  Advance();
}

void TSpellForm::ChangeClick() {
  Session.Replace(Do.Written(ChangeTo->text()));
  Advance();
}

void TSpellForm::ChangeAllClick() {
  Session.ChangeAll(Do.Written(ChangeTo->text()));
  Advance();
}

void TSpellForm::AddClick() {
  // If the word could not be added, the dialog stays on it.
  if (Do.Add(Session.Current().Text)) Advance();
}
