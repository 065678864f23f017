#pragma once

#include <QString>
#include <functional>

class EditorSurface;
class QHBoxLayout;
class QToolButton;
class QWidget;
class TagInsertion;

// A palette button that puts a fixed snippet into the page: it wraps the selection in
// `Opening` and `Closing`, or inserts `Opening` alone when `Closing` is null.
struct SnippetButton {
  const char* Name;
  const char* Label;
  const char* Hint;
  const char* Opening;
  const char* Closing;
};
std::function<void()> SnippetClick(TagInsertion& tags, const SnippetButton& button);

// Fills the palette's Font, Format and ASP tabs (and the bullet button of the Lists tab)
// with buttons that insert fixed tags. Every button shows its hint as tool tip and in the
// status bar, and keeps the keyboard focus in the page editor.
class TagPalette {
 public:
  // The buttons write into the page editor `page` and hand the keyboard back to it.
  TagPalette(TagInsertion& tags, EditorSurface& page) : Tags(tags), Page(page) {}

  void Build(QWidget* fontTab, QWidget* formatTab, QWidget* listsTab, QWidget* aspTab);

 private:
  void BuildFontTab(QWidget* tab);
  void BuildFormatTab(QWidget* tab);
  void BuildListsTab(QWidget* tab);
  void BuildAspTab(QWidget* tab);
  QToolButton* AddButton(QWidget* tab, const QString& name, const QString& label,
                         const QString& hint, const std::function<void()>& click);
  void AddFormatPair(QWidget* tab, const QString& tagName, const QString& name, const QString& hint,
                     const std::function<void()>& click);
  static QHBoxLayout* Row(QWidget* tab);

  TagInsertion& Tags;
  EditorSurface& Page;
};
