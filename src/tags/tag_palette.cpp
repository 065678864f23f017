/*
 * Fills four palette tabs with tool buttons and two combo boxes that put HTML tags into the page
 * through TagInsertion. Every control is appended to its tab's single horizontal row before a
 * closing stretch, so controls appear left to right in call order. Clicks are connected with Tags
 * as context, so no handler runs once Tags is gone. The ASP buttons come from a table of
 * SnippetButton entries that SnippetClick turns into handlers.
 */
#include "tags/tag_palette.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/editor_surface.h"
#include "tags/palette_combo_box.h"
#include "tags/tag_insertion.h"

void TagPalette::Build(QWidget* fontTab, QWidget* formatTab, QWidget* listsTab, QWidget* aspTab) {
  BuildFontTab(fontTab);
  BuildFormatTab(formatTab);
  BuildListsTab(listsTab);
  BuildAspTab(aspTab);
}

// Returns the tab's row, making it on the first call; later calls find it through the tab's
// layout. The stretch added last keeps the controls packed to the left, and AddButton and addCombo
// insert at count() - 1 so that it stays at the end.
QHBoxLayout* TagPalette::Row(QWidget* tab) {
  if (auto* row = qobject_cast<QHBoxLayout*>(tab->layout())) return row;
  auto* row = new QHBoxLayout(tab);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(1);
  row->addStretch(1);
  return row;
}

// Makes one palette button whose hint serves as tool tip, status tip and accessible name. An empty
// click makes no connection, which AddFormatPair relies on for its arrow buttons.
QToolButton* TagPalette::AddButton(QWidget* tab, const QString& name, const QString& label,
                                   const QString& hint, const std::function<void()>& click) {
  auto* button = new QToolButton(tab);
  button->setObjectName(name);
  button->setText(label);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setAccessibleName(hint);
  button->setAutoRaise(true);
  // With no focus of its own, the button leaves the keyboard with the page editor.
  button->setFocusPolicy(Qt::NoFocus);
  if (click) QObject::connect(button, &QToolButton::clicked, &Tags, [click] { click(); });
  QHBoxLayout* row = Row(tab);
  row->insertWidget(row->count() - 1, button);  // before the closing stretch
  return button;
}

// Font tab order: the B, I, U, Sub, Sup and Center tag buttons, the two size steps, the size and
// face combos, then Color, Font... and the comment button.
void TagPalette::BuildFontTab(QWidget* tab) {
  TagInsertion& t = Tags;
  auto styled = [](QToolButton* button, void (QFont::*set)(bool)) {
    QFont font = button->font();
    (font.*set)(true);
    button->setFont(font);
  };
  styled(
      AddButton(tab, QStringLiteral("BoldBtn"), QStringLiteral("B"), QStringLiteral("Insert Bold"),
                [&t] { t.InsertSelected(QStringLiteral("<B>")); }),
      &QFont::setBold);
  styled(AddButton(tab, QStringLiteral("ItalicBtn"), QStringLiteral("I"),
                   QStringLiteral("Insert Italics"),
                   [&t] { t.InsertSelected(QStringLiteral("<I>")); }),
         &QFont::setItalic);
  styled(AddButton(tab, QStringLiteral("UnderlineBtn"), QStringLiteral("U"),
                   QStringLiteral("Insert underline"),
                   [&t] { t.InsertSelected(QStringLiteral("<U>")); }),
         &QFont::setUnderline);
  AddButton(tab, QStringLiteral("SubscriptBtn"), QStringLiteral("Sub"),
            QStringLiteral("Insert Subscript"),
            [&t] { t.InsertSelected(QStringLiteral("<SUB>")); });
  AddButton(tab, QStringLiteral("SuperscriptBtn"), QStringLiteral("Sup"),
            QStringLiteral("Insert Superscript"),
            [&t] { t.InsertSelected(QStringLiteral("<SUP>")); });
  AddButton(tab, QStringLiteral("CenterBtn"), QStringLiteral("Center"),
            QStringLiteral("Center item"), [&t] { t.InsertSelected(QStringLiteral("<CENTER>")); });
  AddButton(tab, QStringLiteral("FontPlus"), QStringLiteral("A+"),
            QStringLiteral("Increase font size"), [&t] { t.FontSizeStepClick(true); });
  AddButton(tab, QStringLiteral("FontMinus"), QStringLiteral("A-"),
            QStringLiteral("Decrease font size"), [&t] { t.FontSizeStepClick(false); });

  QHBoxLayout* row = Row(tab);
  // Makes a PaletteComboBox with the same hint treatment as AddButton and inserts it before the
  // row's stretch; screenFonts goes to its constructor.
  auto addCombo = [&](const QString& name, const QString& hint, bool screenFonts) {
    auto* combo = new PaletteComboBox(screenFonts, tab);
    combo->setObjectName(name);
    combo->setToolTip(hint);
    combo->setStatusTip(hint);
    combo->setAccessibleName(hint);
    row->insertWidget(row->count() - 1, combo);
    return combo;
  };
  PaletteComboBox* size =
      addCombo(QStringLiteral("FontSize"), QStringLiteral("Insert font size tag"), false);
  // Sizes 1 to 7 are offered, with 3 shown at first.
  for (int n = 1; n <= 7; ++n) size->addItem(QString::number(n));
  size->setCurrentText(QStringLiteral("3"));
  PaletteComboBox* faces =
      addCombo(QStringLiteral("ScreenFonts"), QStringLiteral("Insert font name tag"), true);
  faces->setPlaceholderText(QStringLiteral("Font name"));
  faces->setMinimumContentsLength(14);
  faces->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // After a choice the user goes on typing in the page.
  EditorSurface* page = &Page;
  // Both combos share one handler shape; isSize, fixed per combo, picks FontSizeChange or
  // ScreenFontsChange. page is copied as a pointer because the handler runs long after this
  // function returns.
  for (PaletteComboBox* combo : {size, faces}) {
    const bool isSize = combo == size;
    auto act = [&t, page, isSize](const QString& text) {
      if (isSize)
        t.FontSizeChange(text);
      else
        t.ScreenFontsChange(text);
      page->setFocus();
    };
    // A choice from the list and a double click reach the same handler, each with the text its
    // signal passes.
    QObject::connect(combo, &QComboBox::textActivated, &Tags, act);
    QObject::connect(combo, &PaletteComboBox::DoubleClicked, &Tags, act);
  }

  AddButton(tab, QStringLiteral("FontColorBtn"), QStringLiteral("Color"),
            QStringLiteral("Insert font color tag"), [&t] { t.FontColorClick(); });
  AddButton(tab, QStringLiteral("FontDialogBtn"), QStringLiteral("Font..."),
            QStringLiteral("Open Font Dialog Box"), [&t] { t.FontDialogClick(); });
  AddButton(tab, QStringLiteral("CommentBtn"), QStringLiteral("<!>"),
            QStringLiteral("Insert a comment tag"),
            [&t] { t.InsertSelected2(QStringLiteral("<!--"), QStringLiteral("-->")); });
}

// Adds a tag button labelled with tagName and, after it, a narrow down-arrow button named tagName
// + "Arrow". The arrow gets no click through AddButton and is connected here instead, because its
// handler passes the arrow button itself to LCRArrowClick.
void TagPalette::AddFormatPair(QWidget* tab, const QString& tagName, const QString& name,
                               const QString& hint, const std::function<void()>& click) {
  AddButton(tab, name, tagName, hint, click);
  QToolButton* arrow = AddButton(tab, tagName + QStringLiteral("Arrow"), QString(), tagName, {});
  arrow->setArrowType(Qt::DownArrow);
  arrow->setMaximumWidth(14);
  TagInsertion& t = Tags;
  QObject::connect(arrow, &QToolButton::clicked, &Tags,
                   [&t, tagName, arrow] { t.LCRArrowClick(tagName, *arrow); });
}

void TagPalette::BuildFormatTab(QWidget* tab) {
  TagInsertion& t = Tags;
  // Heading buttons H1 to H6: for n = 2 the tag is "H2", the button "H2Btn", and the click inserts
  // "<H2>".
  for (int n = 1; n <= 6; ++n) {
    const QString tag = QStringLiteral("H%1").arg(n);
    AddFormatPair(tab, tag, tag + QStringLiteral("Btn"), QStringLiteral("Insert heading this size"),
                  [&t, tag] { t.InsertSelected(QLatin1Char('<') + tag + QLatin1Char('>')); });
  }
  AddFormatPair(tab, QStringLiteral("DIV"), QStringLiteral("DivBtn"), QStringLiteral("DIV"),
                [&t] { t.InsertSelected(QStringLiteral("<DIV>")); });
  AddFormatPair(tab, QStringLiteral("P"), QStringLiteral("ParagraphBtn"),
                QStringLiteral("Insert Paragraph marker"), [&t] { t.ParagraphBtnClick(); });
  // BR and HR are inserted with InsertText, while the other format buttons use InsertSelected or
  // ParagraphBtnClick.
  AddFormatPair(tab, QStringLiteral("BR"), QStringLiteral("BRBtn"),
                QStringLiteral("Insert line break"),
                [&t] { t.InsertText(QStringLiteral("<BR>")); });
  AddFormatPair(tab, QStringLiteral("HR"), QStringLiteral("HRBtn"),
                QStringLiteral("Insert horizontal bar"),
                [&t] { t.InsertText(QStringLiteral("<HR>")); });
}

void TagPalette::BuildListsTab(QWidget* tab) {
  TagInsertion& t = Tags;
  AddButton(tab, QStringLiteral("BulletBtn"), QStringLiteral("\u2022 LI"),
            QStringLiteral("Insert bullet mark"), [&t] { t.UOListItem(); });
}

void TagPalette::BuildAspTab(QWidget* tab) {
  // One row per ASP button: name, label, hint, opening and closing text. A null closing makes the
  // button insert the opening alone; the carriage returns put parts of a snippet on lines of their
  // own.
  const SnippetButton buttons[] = {
      {"AspScriptBtn", "%", "<% %>", "<% ", " %>"},
      {"AspValueBtn", "=", "<% = %>", "<% =", " %>"},
      {"AspITEBtn", "ITE", "<% If ... Then ... End If%>", "<% If ... Then %>\r", "\r<% End If %>"},
      {"AspIfBtn", "If", "<% If  ... Then %>", "<% If ", " Then %>"},
      {"AspEndBtn", "End", "<% End If %>", "<% End If %>", nullptr},
      {"AspElseBtn", "Else", "<% Else %>", "<% Else %>", nullptr},
      {"AspElseIfBtn", "E..I", "<% Else If ... Then %>", "<% Else If ", " Then %>"},
      {"AspLoopBtn", "Loop", "<% While ...%> <% Loop %>", "\r<% While ... %>\r", "\r<% Loop %>\r"},
  };
  for (const SnippetButton& b : buttons)
    AddButton(tab, QString::fromLatin1(b.Name), QString::fromLatin1(b.Label),
              QString::fromLatin1(b.Hint), SnippetClick(Tags, b));
}

// Converts the Latin-1 texts to QString once, at build time, and captures them by value, with tags
// captured by reference. With no closing text the handler calls InsertText with the opening,
// otherwise InsertSelected2 with both.
std::function<void()> SnippetClick(TagInsertion& tags, const SnippetButton& button) {
  const QString opening = QString::fromLatin1(button.Opening);
  if (!button.Closing) return [&tags, opening] { tags.InsertText(opening); };
  const QString closing = QString::fromLatin1(button.Closing);
  return [&tags, opening, closing] { tags.InsertSelected2(opening, closing); };
}
