#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class EditorSurface;

// Underlines the misspelled words of the lines in view as the user types and scrolls.
// Only what is on screen is checked, a moment after the last change, so a large page
// costs no more than a small one; the spelling dialog is what checks a whole page.
class SpellUnderline : public QObject {
  Q_OBJECT

 public:
  struct Checks {
    // Makes the dictionary ready without asking anything; false when there is none.
    std::function<bool()> Ready;
    std::function<bool(const QString&)> Known;
    std::function<bool()> SkipTags;
  };

  SpellUnderline(EditorSurface& editor, Checks checks);

  // Checks the lines in view again (after words became known, or a new language).
  void Refresh();
  // Whether the character at byte `position` is underlined.
  bool Underlined(long position) const;

 private:
  void Schedule();
  EditorSurface& Editor;
  Checks Check;
  int Indicator;
  QTimer Pending;
};
