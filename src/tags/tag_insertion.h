#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/color_value.h"
#include "core/tag_snippets.h"
#include "tags/shared_color_dialog.h"

struct AppSettings;
class EditedPages;
class EditorSurface;
class PagePreview;
class Prompts;
class QMenu;
class QWidget;
class WindowNotices;

// The line break the editor writes: the one its text already uses, else its own mode.
QString LineBreakFor(const EditorSurface& editor);

// Puts HTML into the page: text at the caret, or an opening and a closing text round the
// selection, with the caret placed for the next keystroke; marks the page changed and
// brings the preview up to date. Every command and dialog that writes tags into the page
// editor goes through here.
class TagInsertion : public QObject {
  Q_OBJECT

 public:
  // `page` is the page editor; `editorArea` holds it and is hidden while the full-screen
  // preview shows; the pop-ups and dialogs belong to `window`.
  TagInsertion(Prompts& ask, EditorSurface& page, const AppSettings& settings, EditedPages& pages,
               PagePreview& preview, WindowNotices& notices, const QWidget& editorArea,
               QWidget& window);
  ~TagInsertion() override;

  // The full-screen preview is shown while the splitter holding the editor is hidden.
  bool FullScreenShown() const;

  // The primitives.
  void InsertText(const QString& text);
  void InsertSelected(const QString& openingTag);
  void InsertSelected2(const QString& opening, const QString& closing);
  void InsertCaptionAsTag(const QString& caption);
  void CreateUnevenTags(const QString& entry);
  // The click modes of a custom palette button; its hint (tool tip) holds the data.
  void ButtonInsertAsIs(const QWidget& button);
  void ButtonInsertEven(const QWidget& button);
  void ButtonInsertUnEven(const QWidget& button);
  void UOListItem();
  void InsertBasicTags();
  void InsertLines(const QStringList& lines, EditorSurface& editor);
  // The same for lines already joined, each ending in CR LF.
  void InsertBlock(const QString& linesText, EditorSurface& editor);
  // The same for a block that `build` writes in UTF-8 with the line break it is given.
  void InsertBlockBytes(const std::function<QByteArray(QByteArrayView lineBreak)>& build,
                        EditorSurface& editor);

  // Commands built on them.
  void FontSizeStepClick(bool enlarge);
  void FontSizeChange(const QString& size);
  void ScreenFontsChange(const QString& face);
  void FontColorClick();
  void FontDialogClick();
  void ParagraphBtnClick();
  void ParagraphMenuClick();
  void DateClick();
  void TimeClick();
  void DateTimeClick();
  void Include1Click();
  // An arrow of the Format tab: fills LCRPopup for the tag and shows it below the arrow.
  // `popup` ("P" or "BR") chooses the pop-up apart from the tag, for custom arrow buttons.
  void LCRArrowClick(const QString& tagName, QWidget& arrow, const QString& popup = QString());

  // The shared colour dialog of the main window.
  SharedColorDialog ColorBox;
  // The alignment pop-up of the Format tab arrows.
  QMenu* LCRPopup;
  // What the font dialog shows next time: the last font confirmed.
  FontChoice LastFont;
  ColorValue LastFontColor = SystemColor(SysWindowText);
  // The clock of the caret-time commands.
  std::function<QDateTime()> Now = &QDateTime::currentDateTime;

  // After the page text changed through a command or a generator: Save is offered and the
  // preview follows.
  void PageChanged();

 private:
  bool PageReady() const;
  void LCRPopupChoose(const QString& entry);
  Prompts& Ask;
  EditorSurface& Page;
  const AppSettings& Settings;
  EditedPages& Pages;
  PagePreview& Preview;
  WindowNotices& Notices;
  const QWidget& EditorArea;
  QWidget& Window;
  QString LCRKind;
};
