/*
 * Writes HTML into the page editor: plain text at the caret, or an opening and a closing text
 * around the selection, with line breaks converted to the editor's own. InsertText and
 * InsertSelected2 do nothing while the full-screen preview hides the editor or no page is open.
 * Otherwise they edit inside a PageChangeBatch and then call PageChanged, which marks the page
 * modified and refreshes the command states and the preview. The commands build tag text from
 * settings, dialogs, the clock or a button's tool tip and pass it to one of these primitives. The
 * alignment pop-up is one menu whose four actions each arrow click relabels; LCRKind then chooses
 * how an entry is inserted.
 */
#include "tags/tag_insertion.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "core/app_settings.h"
#include "core/file_filter.h"
#include "core/text_points.h"
#include "platform/editor_surface.h"
#include "platform/prompts.h"
#include "platform/window_notices.h"
#include "tags/desktop_colors.h"
#include "tags/edited_pages.h"
#include "tags/font_tag_dialog.h"
#include "tags/page_change_batch.h"
#include "tags/page_preview.h"

QString LineBreakFor(const EditorSurface& editor) {
  // The break ending the first line wins, so inserted text matches the page's existing breaks even
  // when the editor mode differs; only a first line with no break falls back to the mode.
  const QString first = LineBreakOf(editor.text(0));
  if (!first.isEmpty()) return first;
  switch (editor.eolMode()) {
    case QsciScintilla::EolWindows:
      return QStringLiteral("\r\n");
    case QsciScintilla::EolMac:
      return QStringLiteral("\r");
    default:
      return QStringLiteral("\n");
  }
}

namespace {

// Every snippet passes through here, so tags written with any break end up with the page's own.
QString ForEditor(const QString& snippet, const EditorSurface& editor) {
  return WithLineBreaks(snippet, LineBreakFor(editor));
}

}  // namespace

TagInsertion::TagInsertion(Prompts& ask, EditorSurface& page, const AppSettings& settings,
                           EditedPages& pages, PagePreview& preview, WindowNotices& notices,
                           const QWidget& editorArea, QWidget& window)
    : ColorBox(ask),
      LCRPopup(new QMenu(&window)),
      Ask(ask),
      Page(page),
      Settings(settings),
      Pages(pages),
      Preview(preview),
      Notices(notices),
      EditorArea(editorArea),
      Window(window) {
  LastFont.Face = QStringLiteral("System");
  LCRPopup->setObjectName(QStringLiteral("LCRPopup"));
  // The captions are placeholders; the entries carry no data until LCRArrowClick fills them.
  for (const char* caption : {"none", "left", "center", "right"}) {
    QAction* entry = LCRPopup->addAction(QString::fromLatin1(caption));
    // The entry's data is read when it is triggered, so refilling the menu needs no new
    // connection.
    connect(entry, &QAction::triggered, this,
            [this, entry] { LCRPopupChoose(entry->data().toString()); });
  }
}

TagInsertion::~TagInsertion() = default;

bool TagInsertion::FullScreenShown() const { return EditorArea.isHidden(); }

// Nothing is written into the editor while it holds no page: the text would belong to
// no file.
bool TagInsertion::PageReady() const { return Pages.PageOpen(); }

void TagInsertion::PageChanged() {
  // An insertion counts as a change even when it wrote nothing, so Save is offered and
  // stays offered, as the commands promise.
  Page.SetModified(true);
  Notices.UpdateCommandStates();
  // With AutoUpdate set, no refresh is asked for here.
  if (!Settings.AutoUpdate) Preview.UpdateWebView();
}

void TagInsertion::InsertText(const QString& text) {
  if (FullScreenShown() || !PageReady()) return;
  EditorSurface& page = Page;
  {
    PageChangeBatch change(page);
    change.ReplaceSelection(ForEditor(text, page));
  }
  PageChanged();
}

void TagInsertion::InsertSelected(const QString& openingTag) {
  InsertSelected2(openingTag, ClosingTagOf(openingTag));
}

void TagInsertion::InsertSelected2(const QString& opening, const QString& closing) {
  if (FullScreenShown() || !PageReady()) return;
  EditorSurface& page = Page;
  const EditorSurface::SelectionPoints points = page.GetSelectionPoints();
  // The earlier end is taken before the replacement, since a selection made backwards has its
  // start after its end.
  const TextPoint earlier =
      EarlierPoint({points.StartLine, points.StartCol}, {points.EndLine, points.EndCol});
  const bool selected = page.hasSelectedText();
  // The converted opening is kept because its text places the caret below.
  const QString openingText = ForEditor(opening, page);
  {
    PageChangeBatch change(page);
    change.ReplaceSelection(openingText + (selected ? page.SelectedText() : QString()) +
                            ForEditor(closing, page));
    if (selected) {
      // The whole new text, tags included, stays selected.
      const EditorSurface::SelectionPoints after = page.GetSelectionPoints();
      // The new selection runs from where the old one began to the end the editor reports after
      // the replacement, so the tags are selected too.
      page.SetSelectionPoints({earlier.Line, earlier.Col, after.EndLine, after.EndCol});
    } else {
      // With no selection the caret lands after the opening text, between "<B>" and "</B>" for a
      // bold command.
      const TextPoint caret = PointAfter(earlier, openingText);
      page.SetSelectionPoints({caret.Line, caret.Col, caret.Line, caret.Col});
    }
  }
  PageChanged();
}

void TagInsertion::InsertCaptionAsTag(const QString& caption) {
  const TagPair tags = CaptionAsTag(caption);
  InsertSelected2(tags.Opening, tags.Closing);
}

void TagInsertion::CreateUnevenTags(const QString& entry) {
  const TagPair tags = UnevenTags(entry);
  InsertSelected2(tags.Opening, tags.Closing);
}

void TagInsertion::ButtonInsertAsIs(const QWidget& button) { InsertText(button.toolTip()); }

void TagInsertion::ButtonInsertEven(const QWidget& button) {
  // A tool tip "B" becomes "<B>", and ClosingTagOf derives the closing tag from it.
  InsertSelected(QLatin1Char('<') + button.toolTip() + QLatin1Char('>'));
}

void TagInsertion::ButtonInsertUnEven(const QWidget& button) { CreateUnevenTags(button.toolTip()); }

void TagInsertion::UOListItem() {
  InsertSelected2(QStringLiteral("<UL><LI>"), QStringLiteral("</UL>"));
}

void TagInsertion::InsertBasicTags() {
  if (!PageReady()) return;
  EditorSurface& page = Page;
  PageChangeBatch change(page);
  // Each part replaces the selection in turn, all in one batch, in the order BasicTagInsertions
  // gives.
  for (const QString& part : BasicTagInsertions()) change.ReplaceSelection(ForEditor(part, page));
}

void TagInsertion::InsertLines(const QStringList& lines, EditorSurface& editor) {
  InsertBlock(LinesText(lines), editor);
}

void TagInsertion::InsertBlock(const QString& linesText, EditorSurface& editor) {
  // LinesText joins the lines, their breaks are replaced by the target editor's, and the result is
  // encoded as UTF-8.
  InsertBlockBytes(
      [&](QByteArrayView lineBreak) {
        return WithLineBreaks(linesText, QString::fromLatin1(lineBreak)).toUtf8();
      },
      editor);
}

void TagInsertion::InsertBlockBytes(const std::function<QByteArray(QByteArrayView)>& build,
                                    EditorSurface& editor) {
  // The open-page check applies only to the page editor; other editors passed in are written to as
  // they are.
  if (&editor == &Page && !PageReady()) return;
  {
    PageChangeBatch change(editor);
    // build receives the editor's break as Latin-1 bytes.
    change.ReplaceSelection(QByteArrayView(build(LineBreakFor(editor).toLatin1())));
  }
  // Focus returns to the editor that was written to.
  editor.setFocus();
  if (!Settings.AutoUpdate) Preview.UpdateWebView();
}

// ---------------------------------------------------------------- commands

void TagInsertion::FontSizeStepClick(bool enlarge) {
  // With FontSizeChange 2, enlarging gives "<FONT SIZE=+2>": the sign fills %1 and the step fills
  // %2.
  InsertSelected2(QStringLiteral("<FONT SIZE=%1%2>")
                      .arg(enlarge ? QLatin1Char('+') : QLatin1Char('-'))
                      .arg(Settings.FontSizeChange),
                  QStringLiteral("</FONT>"));
}

void TagInsertion::FontSizeChange(const QString& size) {
  InsertSelected2(QStringLiteral("<FONT SIZE=") + size + QLatin1Char('>'),
                  QStringLiteral("</FONT>"));
}

void TagInsertion::ScreenFontsChange(const QString& face) {
  InsertSelected2(QStringLiteral("<FONT FACE=\"") + face + QStringLiteral("\">"),
                  QStringLiteral("</FONT>"));
}

void TagInsertion::FontColorClick() {
  const std::optional<ColorValue> color = ColorBox.Execute();
  // A cancelled colour dialog inserts nothing.
  if (!color) return;
  InsertSelected2(QStringLiteral("<FONT COLOR=\"#") + ColorToHex(*color) + QStringLiteral("\">"),
                  QStringLiteral("</FONT>"));
}

void TagInsertion::FontDialogClick() {
  // The dialog opens with the last confirmed font and colour, which change only when it is
  // accepted.
  FontTagDialog dialog(LastFont, LastFontColor, &Window);
  if (Ask.RunModal(dialog) != QDialog::Accepted) return;
  LastFont = dialog.Choice();
  LastFontColor = dialog.Color();
  const TagPair tags = FontDialogTags(LastFont, ColorToHex(LastFontColor));
  InsertSelected2(tags.Opening, tags.Closing);
}

// With UseClosingP the closing tag is derived from "<P>"; otherwise only the opening tag is
// written, before any selection.
void TagInsertion::ParagraphBtnClick() {
  if (Settings.UseClosingP)
    InsertSelected(QStringLiteral("<P>"));
  else  // the lone tag goes before the selection, which stays
    InsertSelected2(QStringLiteral("<P>"), QString());
}

void TagInsertion::ParagraphMenuClick() {
  if (Settings.UseClosingP)
    InsertCaptionAsTag(QStringLiteral("<P></P>"));
  else
    InsertSelected2(QStringLiteral("<P>\r"), QString());
}

// Now is a replaceable clock; the text follows the system locale.
void TagInsertion::DateClick() { InsertText(CaretDateText(Now().date(), QLocale::system())); }

void TagInsertion::TimeClick() { InsertText(CaretTimeText(Now().time(), QLocale::system())); }

void TagInsertion::DateTimeClick() { InsertText(CaretDateTimeText(Now(), QLocale::system())); }

void TagInsertion::Include1Click() {
  Prompts::FileRequest request;
  request.filter = BuildFileFilter(Settings.Extension, Settings.GraphicExtension);
  // The first filter is preselected, and the dialog starts in the current page's folder.
  request.filterIndex = 0;
  request.directory = Pages.CurrentDir();
  const std::optional<QString> path = Ask.OpenFile(request);
  if (!path) return;
  // The chosen path is inserted as returned; a cancelled dialog inserts nothing.
  InsertText(QStringLiteral("<!--#include FILE=\"") + *path + QStringLiteral("\"-->"));
}

void TagInsertion::LCRArrowClick(const QString& tagName, QWidget& arrow, const QString& popup) {
  // The kind remembered here decides, when an entry is chosen, whether it is inserted as text or
  // as a tag pair.
  LCRKind = popup.isEmpty() ? tagName : popup;
  const QStringList entries = AlignmentEntries(tagName, popup);
  const QList<QAction*> items = LCRPopup->actions();
  // Only as many actions as both lists allow are refilled; any others keep their last text and
  // data.
  for (int i = 0; i < items.size() && i < entries.size(); ++i) {
    items[i]->setText(QString(entries[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    items[i]->setData(entries[i]);
  }
  // The pop-up opens at the arrow's bottom-left corner.
  LCRPopup->popup(arrow.mapToGlobal(QPoint(0, arrow.height())));
}

void TagInsertion::LCRPopupChoose(const QString& entry) {
  if (entry.isEmpty()) return;  // not filled by an arrow yet
  if (AlignmentActionOf(LCRKind) == AlignmentAction::Insert)
    InsertText(entry);
  else
    InsertCaptionAsTag(entry);
}
