/*
 * A non-modal find or replace dialog bound to one editor; it deletes itself when closed. The
 * constructor seeds its fields from the shared EditorSearch, or from a one-line selection. Each
 * button first runs TakeSearch, so the shared search holds what is on screen before any action,
 * and Find Next elsewhere reuses it through the static FindNext. ReplaceClick replaces the
 * selection only when the selection is itself the next match, then moves on. ReplaceAllClick hands
 * the whole text, or the selection, to the editor's ReplaceMatches and shows the count.
 */
#include "shell/editor_find_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

EditorFindForm::EditorFindForm(EditorSurface& editor, bool replacing, EditorSearch& last,
                               QWidget* parent)
    : QDialog(parent),
      FindEdit(new QLineEdit(this)),
      ReplaceEdit(new QLineEdit(this)),
      MatchCase(new QCheckBox(QStringLiteral("Match &case"), this)),
      WholeWord(new QCheckBox(QStringLiteral("&Whole word"), this)),
      RegularExpression(new QCheckBox(QStringLiteral("Regular e&xpression"), this)),
      WrapAround(new QCheckBox(QStringLiteral("Wra&p around"), this)),
      InSelection(new QCheckBox(QStringLiteral("In &selection"), this)),
      Status(new QLabel(this)),
      Target(&editor),
      ReplaceMode(replacing),
      Last(last) {
  setObjectName(replacing ? QStringLiteral("EditorReplaceForm") : QStringLiteral("EditorFindForm"));
  setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
  setModal(false);
  // Closing frees the form, which is why EditCommands keeps it in a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  FindEdit->setObjectName(QStringLiteral("FindEdit"));
  ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
  Status->setObjectName(QStringLiteral("Status"));
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(FindEdit);
  auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
  replaceLabel->setBuddy(ReplaceEdit);
  auto* findNext = new QPushButton(QStringLiteral("&Find Next"), this);
  findNext->setObjectName(QStringLiteral("FindNextBtn"));
  findNext->setDefault(true);
  auto* replace = new QPushButton(QStringLiteral("&Replace"), this);
  replace->setObjectName(QStringLiteral("ReplaceBtn"));
  auto* replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
  replaceAll->setObjectName(QStringLiteral("ReplaceAllBtn"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FindEdit, 0, 1);
  grid->addWidget(findNext, 0, 2);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(ReplaceEdit, 1, 1);
  grid->addWidget(replace, 1, 2);
  grid->addWidget(MatchCase, 2, 0, 1, 2);
  grid->addWidget(replaceAll, 2, 2);
  grid->addWidget(WholeWord, 3, 0, 1, 2);
  grid->addWidget(close, 3, 2);
  grid->addWidget(RegularExpression, 4, 0, 1, 2);
  grid->addWidget(WrapAround, 5, 0, 1, 2);
  grid->addWidget(InSelection, 6, 0, 1, 2);
  grid->addWidget(Status, 7, 0, 1, 3);
  // In Find mode the replace-only widgets stay in the grid but are hidden, so one layout serves
  // both modes.
  for (QWidget* w :
       std::initializer_list<QWidget*>{replaceLabel, ReplaceEdit, replace, replaceAll, InSelection})
    w->setVisible(replacing);

  // A selection within one line seeds the search text; a selection over several lines, or none,
  // falls back to the last search. Example: selecting "div" gives "div", while selecting two lines
  // keeps the previous text.
  FindEdit->setText(editor.hasSelectedText() && !editor.SelectedText().contains(QLatin1Char('\n'))
                        ? editor.SelectedText()
                        : last.Text);
  MatchCase->setChecked(last.Options.MatchCase);
  WholeWord->setChecked(last.Options.WholeWord);
  RegularExpression->setChecked(last.Options.Regex);
  WrapAround->setChecked(last.WrapAround);
  // Replacing in a selection of several lines is what the user most likely means.
  InSelection->setChecked(replacing && editor.SelectedText().contains(QLatin1Char('\n')));

  connect(findNext, &QPushButton::clicked, this, [this] { FindNextClick(); });
  connect(replace, &QPushButton::clicked, this, [this] { ReplaceClick(); });
  connect(replaceAll, &QPushButton::clicked, this, [this] { ReplaceAllClick(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // A dialog whose editor is gone has nothing left to search.
  connect(&editor, &QObject::destroyed, this, &QDialog::close);
}

void EditorFindForm::TakeSearch() {
  Last.Text = FindEdit->text();
  Last.Options = {MatchCase->isChecked(), WholeWord->isChecked(), RegularExpression->isChecked()};
  Last.WrapAround = WrapAround->isChecked();
}

bool EditorFindForm::FindNext(EditorSurface& editor, const EditorSearch& search) {
  // Empty text counts as not found without asking the editor.
  return !search.Text.isEmpty() && editor.FindMatch(search.Text, search.Options, search.WrapAround);
}

bool EditorFindForm::FindNextClick() {
  TakeSearch();
  if (!Target || Last.Text.isEmpty()) return false;
  const bool found = FindNext(*Target, Last);
  // A found match clears the status line.
  Status->setText(found ? QString() : QStringLiteral("\"%1\" was not found.").arg(Last.Text));
  return found;
}

void EditorFindForm::ReplaceClick() {
  TakeSearch();
  if (!Target || Last.Text.isEmpty()) return;
  // The selection is replaced when it is a match itself; then on to the next one.
  int line = -1;
  int index = 0;
  int endLine = 0;
  int endIndex = 0;
  // With no selection, QScintilla reports -1 as the line, and the preset value covers the same
  // case, so line >= 0 means there is a selection.
  Target->getSelection(&line, &index, &endLine, &endIndex);
  const EditorSurface::SearchOptions& o = Last.Options;
  // The search starts again at the selection's start, going forward without wrapping (the false
  // and true arguments). A selection that is itself a match is therefore found again in exactly
  // the same place.
  if (line >= 0 && Target->findFirst(Last.Text, o.Regex, o.MatchCase, o.WholeWord, false, true,
                                     line, index, true, o.Regex)) {
    int foundLine = 0;
    int foundIndex = 0;
    int foundEndLine = 0;
    int foundEndIndex = 0;
    Target->getSelection(&foundLine, &foundIndex, &foundEndLine, &foundEndIndex);
    // Only a match at exactly the old bounds is replaced. Otherwise findFirst has moved to a later
    // match, so the user's selection is put back before Find Next.
    if (foundLine == line && foundIndex == index && foundEndLine == endLine &&
        foundEndIndex == endIndex)
      Target->ReplaceMatches(Last.Text, ReplaceEdit->text(), o, Target->SelectionStartPosition(),
                             Target->SelectionEndPosition());
    else
      Target->setSelection(line, index, endLine, endIndex);
  }
  // Find Next then selects the next match, either after the replaced text or after the restored
  // selection.
  FindNextClick();
}

int EditorFindForm::ReplaceAllClick() {
  TakeSearch();
  if (!Target || Last.Text.isEmpty()) return 0;
  // The "In selection" box counts only when there is a selection; otherwise 0 and -1 are passed as
  // the range.
  const bool inSelection = InSelection->isChecked() && Target->hasSelectedText();
  const int from = inSelection ? Target->SelectionStartPosition() : 0;
  const int to = inSelection ? Target->SelectionEndPosition() : -1;
  const int count = Target->ReplaceMatches(Last.Text, ReplaceEdit->text(), Last.Options, from, to);
  // Example: a count of 1 gives "1 replacement made.", while 0 or 3 use the plural form.
  Status->setText(count == 1 ? QStringLiteral("1 replacement made.")
                             : QStringLiteral("%1 replacements made.").arg(count));
  return count;
}
