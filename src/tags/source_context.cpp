/*
 * Tracks where the caret stands in the page's HTML and drives the tag dialogs from there. Two
 * lights show whether the caret is inside a tag and inside the BODY element; WebPageClick sets
 * them after each mouse release when Settings.UseEWS is on. Every caret move recomputes the
 * angle-brace highlight on the caret's line. BuildCommands adds the menu commands, each of which
 * positions the selection with FindForward, HighlightTag or SelectSpan and then opens a dialog or
 * inserts text through TagInsertion. Double-clicks in the page or the spare editor dispatch on the
 * selected word to the colour, file, body or parameter choosers, and BodySettings keeps the BODY
 * tag's colours between them.
 */
#include "tags/source_context.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <stdexcept>

#include "core/app_settings.h"
#include "core/source_context_text.h"
#include "core/tag_attributes.h"
#include "core/tag_text.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/file_operations.h"
#include "platform/prompts.h"
#include "tags/body_form.h"
#include "tags/desktop_colors.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"
#include "tags/parm_form.h"
#include "tags/safesurf_form.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

namespace {

// Each hint serves as the tooltip, the status tip and part of the accessible name of its light.
const char* const TagLightHint =
    "If color is GREEN then you are inside TAG.  If it is RED then you are outside of a TAG.";
const char* const BodyLightHint =
    "If color is GREEN then you are inside the BODY tag.  If it is RED then you are outside "
    "of the BODY tag";

// A double-click selects a run of these characters, and WebPageDblClick inspects exactly that run.
void UseTagWords(EditorSurface& editor) {
  const QByteArray words = EditorWordCharacters();
  editor.SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, 0UL, words.constData());
}

}  // namespace

SourceContext::SourceContext(Prompts& ask, EditorSurface& page, EditorSurface& spare,
                             const AppSettings& settings, EditedPages& pages, PagePreview& preview,
                             TagInsertion& tags, CommandTable& commands, QWidget& lightsPanel,
                             QWidget& window)
    : Ask(ask),
      Page(page),
      Settings(settings),
      Pages(pages),
      Preview(preview),
      Tags(tags),
      Commands(commands),
      Window(window) {
  // The lights exist before any handler connected below can set them.
  BuildLights(lightsPanel);
  // One parameter form serves every ShowParmForm call; parented to the window, it is deleted along
  // with it.
  Parms = new TParmForm(*this, page, ask, settings, pages, &window);
  // Both editors share the word characters and the double-click handling; only the page gets the
  // click check and the brace highlight.
  for (EditorSurface* editor : {&page, &spare}) {
    UseTagWords(*editor);
    // The handler may open dialogs: it runs once the editor has finished the click.
    connect(editor, &QsciScintillaBase::SCN_DOUBLECLICK, this, [this, editor](int, int, int) {
      QTimer::singleShot(0, this, [this, editor] { WebPageDblClick(*editor); });
    });
  }
  // Mouse events reach the viewport, not the scroll area itself, so the filter sits there.
  Page.viewport()->installEventFilter(this);
  connect(&Page, &QsciScintilla::cursorPositionChanged, this,
          [this](int, int) { WebPageFindBrace(0); });
}

SourceContext::~SourceContext() = default;

void SourceContext::BuildCommands() {
  // Null when the table has no command of that name or the command has no submenu.
  auto menu = [this](const char* name) {
    QAction* holder = Commands.Command(QString::fromLatin1(name));
    return holder ? holder->menu() : nullptr;
  };
  // The member-function pointer is bound to this inside the lambda that each command runs.
  auto add = [&](const char* menuName, const QString& name, const QString& caption,
                 const QKeySequence& shortcut, void (SourceContext::*handler)()) {
    AddTagCommand(
        Commands, *this, menu(menuName), name, caption, [this, handler] { (this->*handler)(); },
        shortcut);
  };
  add("Edit", QStringLiteral("Title1"), QStringLiteral("&Title..."),
      QKeySequence(Qt::SHIFT | Qt::Key_F2), &SourceContext::Title1Click);
  add("Edit", QStringLiteral("UpdateLastModifiedTag1"), QStringLiteral("Update Last Modified Tag"),
      QKeySequence(Qt::CTRL | Qt::Key_M), &SourceContext::SetLastModifiedDate);
  add("Edit", QStringLiteral("EditBodyStatement"), QStringLiteral("&Body Statement..."),
      QKeySequence(Qt::SHIFT | Qt::Key_F1), &SourceContext::BodyStatementClick);
  add("Edit", QStringLiteral("MetaTag1"), QStringLiteral("Meta Tag..."),
      QKeySequence(Qt::SHIFT | Qt::Key_F3), &SourceContext::MetaTag1Click);
  // These commands open the shared parameter form on the named page instead of calling a member.
  auto addPage = [&](const char* menuName, const QString& name, const QString& caption,
                     const QString& parmPage) {
    AddTagCommand(Commands, *this, menu(menuName), name, caption,
                  [this, parmPage] { ShowParmForm(parmPage); });
  };
  addPage("HTMLCodes", QStringLiteral("Meta1"), QStringLiteral("Meta..."), QStringLiteral("meta"));
  addPage("HTMLCodes", QStringLiteral("Embed1"), QStringLiteral("&Embed..."),
          QStringLiteral("embed"));
  addPage("InsertMenu", QStringLiteral("Param1"), QStringLiteral("Param..."),
          QStringLiteral("Parameter"));
  add("Edit", QStringLiteral("SafeSurfRating1"), QStringLiteral("SafeSurf Rating"),
      QKeySequence(Qt::SHIFT | Qt::Key_F4), &SourceContext::SafeSurfRatingClick);
  add("Page1", QStringLiteral("CheckCursorPosition1"), QStringLiteral("Check Cursor Position"),
      QKeySequence(Qt::CTRL | Qt::Key_F5), &SourceContext::WebPageClick);
}

// ---------------------------------------------------------------- the lights

void SourceContext::BuildLights(QWidget& lightsPanel) {
  // The panel must already have a layout; any labels named TAG or BODY in it are removed before
  // the two new lights join it.
  QWidget* panel = &lightsPanel;
  QLayout* row = panel->layout();
  for (const char* name : {"TAG", "BODY"})
    if (auto* old = panel->findChild<QLabel*>(QString::fromLatin1(name))) {
      row->removeWidget(old);
      delete old;
    }
  auto addLight = [&](const QString& caption, const QString& name, const QString& hint) {
    auto* label = new QLabel(caption, panel);
    auto* light = new QLabel(panel);
    light->setObjectName(name);
    light->setFixedSize(16, 9);
    light->setToolTip(hint);
    light->setStatusTip(hint);
    light->setAccessibleName(caption + QLatin1Char(' ') + hint);
    label->setBuddy(light);
    label->setToolTip(hint);
    row->addWidget(label);
    row->addWidget(light);
    // The widget fields are assigned only after addLight returns, so this call sets the style
    // alone; the stored colours start Neutral anyway.
    SetLight(light, LightColor::Neutral);
    return light;
  };
  TagLightWidget = addLight(QStringLiteral("TAG:"), QStringLiteral("InATagLight"),
                            QString::fromLatin1(TagLightHint));
  BodyLightWidget = addLight(QStringLiteral("BODY:"), QStringLiteral("InABodyLight"),
                             QString::fromLatin1(BodyLightHint));
}

void SourceContext::SetLight(QLabel* light, LightColor color) {
  QString fill;
  switch (color) {
    case LightColor::Neutral:
      // Neutral copies the label's own button colour, so it follows the palette in use.
      fill = light->palette().color(QPalette::Button).name();
      break;
    case LightColor::Green:
      fill = QStringLiteral("#00ff00");
      break;
    case LightColor::Red:
      fill = QStringLiteral("#ff0000");
      break;
    case LightColor::Yellow:
      fill = QStringLiteral("#ffff00");
      break;
  }
  light->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: 4px;")
          .arg(fill));
  // The chosen fill is also kept as a dynamic property, readable without parsing the style sheet.
  light->setProperty("lightColor", fill);
  // Mirrored into the enum fields so that InATagLight and InABodyLight report the last colour
  // shown.
  if (light == TagLightWidget) TagLight = color;
  if (light == BodyLightWidget) BodyLight = color;
}

bool SourceContext::eventFilter(QObject* watched, QEvent* event) {
  // Reacts only to a button release on the page's viewport with UseEWS set. The check is deferred
  // until the editor has handled the release, and the event is always passed on.
  if (watched == Page.viewport() && event->type() == QEvent::MouseButtonRelease && Settings.UseEWS)
    QTimer::singleShot(0, this, [this] { WebPageClick(); });
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- caret and position

void SourceContext::GetCursorLocation(CursorLocation& location) const {
  // Captures the scroll position as well as both selection corners, which SetCursorLocation
  // restores in the same order.
  const EditorSurface& page = Page;
  location.FirstLine = page.FirstVisibleLine();
  location.FirstCol = page.FirstVisibleColumn();
  const EditorSurface::SelectionPoints points = page.GetSelectionPoints();
  location.StartLine = points.StartLine;
  location.StartCol = points.StartCol;
  location.EndLine = points.EndLine;
  location.EndCol = points.EndCol;
}

void SourceContext::SetCursorLocation(const CursorLocation& location) {
  EditorSurface& page = Page;
  page.SetFirstVisibleLine(location.FirstLine);
  page.SetFirstVisibleColumn(location.FirstCol);
  page.SetSelectionPoints(
      {location.StartLine, location.StartCol, location.EndLine, location.EndCol});
}

bool SourceContext::InATag() const {
  const EditorSurface::SelectionPoints points = Page.GetSelectionPoints();
  const TextPoint start =
      EarlierPoint({points.StartLine, points.StartCol}, {points.EndLine, points.EndCol});
  return ::InATag(Page.LineText(start.Line), start.Col);
}

void SourceContext::WebPageClick() {
  // Reset first, so that when there is a selection the early return leaves both lights neutral.
  SetLight(TagLightWidget, LightColor::Neutral);
  SetLight(BodyLightWidget, LightColor::Neutral);
  EditorSurface& page = Page;
  if (page.hasSelectedText()) return;
  const EditorSurface::SelectionPoints points = page.GetSelectionPoints();
  // Found in the editor's own bytes: a copy of the page would cost more than the finds.
  const BodyRange range = FindBodyRange(
      [&page](QLatin1String needle, qsizetype from) {
        return qsizetype(page.FindBytes(QByteArray(needle.data(), needle.size()), long(from)));
      },
      [&page](qsizetype position) {
        // Turns a byte position into the line and column that the body-range test compares.
        TextPoint point;
        page.LineColumnOf(long(position), &point.Line, &point.Col);
        return point;
      },
      [&page](qsizetype position) {
        // A body tag longer than this is no tag anyone wrote.
        const QString text = QString::fromUtf8(
            page.BytesBetween(long(position), std::min(page.ByteLength(), long(position) + 16384)));
        // ReadTag's end is a character index; converting that prefix back to UTF-8 gives the tag's
        // length in the editor's bytes, so a 10-character tag holding one é is 11 bytes.
        return qsizetype(text.left(ReadTag(text, 0).End).toUtf8().size());
      });
  // The warning is repeated on every check while the document has two closing tags.
  if (range.TwoClosingTags)
    Ask.Warn(QStringLiteral(
        "It appears as if you have two closing </BODY> tags in your document.  Remember that "
        "anything appearing after the first closing tag may not display in all browsers!  It "
        "will NOT appear in this viewer."));
  // The body light tests the selection's end point, while the tag light uses its earlier end.
  SetLight(BodyLightWidget,
           InABody(range, {points.EndLine, points.EndCol}) ? LightColor::Green : LightColor::Red);
  // Yellow means InATag is true, green that it is false.
  SetLight(TagLightWidget, InATag() ? LightColor::Yellow : LightColor::Green);
}

void SourceContext::WebPageFindBrace(int) {
  EditorSurface& page = Page;
  int line = 0;
  int index = 0;
  // getCursorPosition gives a zero-based line, hence line + 1 for LineText, while
  // positionFromLineIndex takes the zero-based line back.
  page.getCursorPosition(&line, &index);
  const QString text = page.LineText(line + 1);
  const TagBraces braces = TagBracesAt(text, index);
  // Scintilla's invalid position for both braces clears any brace highlight.
  const long none = -1;
  // Both braces are needed; if either is missing on the line, the old highlight is cleared.
  if (braces.Open < 0 || braces.Close < 0) {
    page.SendScintilla(QsciScintillaBase::SCI_BRACEHIGHLIGHT, none, none);
    return;
  }
  page.SendScintilla(QsciScintillaBase::SCI_BRACEHIGHLIGHT,
                     page.positionFromLineIndex(line, braces.Open),
                     page.positionFromLineIndex(line, braces.Close));
}

// ---------------------------------------------------------------- finding elements

void SourceContext::GoToTop() { Page.SetSelectionPoints({1, 0, 1, 0}); }

void SourceContext::SelectSpan(const QString& text, qsizetype start, qsizetype end) {
  SelectSpan(Page, text, start, end);
}

void SourceContext::SelectSpan(EditorSurface& editor, const QString& text, qsizetype start,
                               qsizetype end) {
  // Start and end are character offsets into the editor's whole text, and the points are found by
  // walking the text before them, so the text must be the editor's current contents.
  const TextPoint from = PointAfter(TextPoint{}, text.left(start));
  const TextPoint to = PointAfter(from, text.mid(start, end - start));
  editor.SetSelectionPoints({from.Line, from.Col, to.Line, to.Col});
}

bool SourceContext::HighlightTag(const QString& opening, const QString& closing) {
  EditorSurface& page = Page;
  // The match is read back as the selection that FindForward leaves.
  if (!page.FindForward(opening)) return false;
  const EditorSurface::SelectionPoints open = page.GetSelectionPoints();
  const TextPoint start =
      EarlierPoint({open.StartLine, open.StartCol}, {open.EndLine, open.EndCol});
  // Collapsing the selection to the opening's start makes the closing search begin there, so the
  // closing text is found at or after that point.
  page.SetSelectionPoints({start.Line, start.Col, start.Line, start.Col});
  if (!page.FindForward(closing)) {
    // Without a closing match, the selection goes back to the opening match and the call fails.
    page.SetSelectionPoints(open);
    return false;
  }
  const EditorSurface::SelectionPoints close = page.GetSelectionPoints();
  // The selection may run either way, so the later of its two ends closes the span.
  const bool forward = close.EndLine > close.StartLine ||
                       (close.EndLine == close.StartLine && close.EndCol >= close.StartCol);
  const TextPoint end =
      forward ? TextPoint{close.EndLine, close.EndCol} : TextPoint{close.StartLine, close.StartCol};
  page.SetSelectionPoints({start.Line, start.Col, end.Line, end.Col});
  return true;
}

void SourceContext::GetTitleText(QString& title) {
  GoToTop();
  title.clear();
  // When a title is found, the selection stays on the whole element, so the insertion in
  // Title1Click replaces it.
  if (HighlightTag(QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"))) {
    title = TitleOfElement(Page.SelectedText());
    return;
  }
  GoToTop();
  // Without a title, the caret goes just after <head>, or stays at the top when there is no
  // <head>.
  if (Page.FindForward(QStringLiteral("<head>"))) {
    const EditorSurface::SelectionPoints found = Page.GetSelectionPoints();
    Page.SetSelectionPoints({found.EndLine, found.EndCol, found.EndLine, found.EndCol});
  }
}

void SourceContext::Title1Click() {
  if (!Pages.PageOpen()) return;
  QString title;
  GetTitleText(title);
  // An empty existing title counts as none, so its replacement also gets a leading carriage
  // return.
  const bool wasEmpty = title.isEmpty();
  const std::optional<QString> answer =
      Ask.Input(QStringLiteral("Page Title"), QStringLiteral("New Title"), title);
  // Cancelling inserts nothing.
  if (!answer) return;
  QString element = QStringLiteral("<TITLE>") + *answer + QStringLiteral("</TITLE>");
  if (wasEmpty) element.prepend(QLatin1Char('\r'));
  Tags.InsertText(element);
}

void SourceContext::SetLastModifiedDate() {
  if (!Pages.PageOpen()) return;
  EditorSurface& page = Page;
  GoToTop();
  // An existing stamp is selected and replaced; otherwise the caret goes before </BODY>, or stays
  // at the top.
  if (!HighlightTag(QStringLiteral("<PAGEMODIFIED>"), QStringLiteral("</PAGEMODIFIED>"))) {
    GoToTop();
    if (page.FindForward(QStringLiteral("</BODY>"))) {
      const EditorSurface::SelectionPoints found = page.GetSelectionPoints();
      const TextPoint start =
          EarlierPoint({found.StartLine, found.StartCol}, {found.EndLine, found.EndCol});
      page.SetSelectionPoints({start.Line, start.Col, start.Line, start.Col});
    }
  }
  Tags.InsertText(LastModifiedStamp(Tags.Now()));
}

// ---------------------------------------------------------------- the body statement

void SourceContext::BodyStatementClick() {
  if (!Pages.PageOpen()) return;
  EditorSurface& page = Page;
  const QString text = page.WholeText();
  // The start tag is selected so the body dialog can write over it; a parse failure from
  // SetBodyVars is reported and no dialog opens.
  if (const std::optional<TagSpan> body = FindStartTag(text, u"body")) {
    SelectSpan(text, body->Start, body->End);
    try {
      SetBodyVars(page.SelectedText(), BodySettings);
    } catch (const std::invalid_argument& error) {
      Ask.Fail(QString::fromUtf8(error.what()));
      return;
    }
  } else {
    std::optional<TagSpan> head;
    // Looks for the first end tag named head, ignoring case; the caret goes right after it, or to
    // the start of the text when there is none.
    for (std::optional<TagSpan> tag = NextTag(text); tag && !head; tag = NextTag(text, tag->End))
      if (tag->EndTag && tag->Name.compare(u"head", Qt::CaseInsensitive) == 0) head = tag;
    SelectSpan(text, head ? head->End : 0, head ? head->End : 0);
  }
  {
    // The dialog is destroyed at the end of this block, before the preview refreshes.
    TBodyForm dialog(*this, Tags, Page, Ask, &Window);
    Ask.RunModal(dialog);
  }
  Preview.UpdateWebView();
}

// ---------------------------------------------------------------- the parameter dialog

void SourceContext::ShowParmForm(const QString& page) { ShowParmForm(page, Page); }

void SourceContext::ShowParmForm(const QString& page, EditorSurface& editor) {
  // The open-page check applies only to the page editor; the internal clipboard needs no open
  // page.
  if (&editor == &Page && !Pages.PageOpen()) return;
  // The page is chosen before FormShow reads the editor.
  Parms->SetPage(page);
  Parms->FormShow(editor);
  Ask.RunModal(*Parms);
}

void SourceContext::MetaTag1Click() {
  if (!Pages.PageOpen()) return;
  // The next META tag after the selection; without one the dialog writes a new tag at the
  // selection's end, never over text that is not a META tag.
  const QString text = Page.WholeText();
  const qsizetype from = Page.SelectionEndPosition();
  if (const std::optional<TagSpan> meta = FindStartTag(text, u"meta", from))
    SelectSpan(text, meta->Start, meta->End);
  else
    SelectSpan(text, from, from);
  ShowParmForm(QStringLiteral("meta"));
}

void SourceContext::SafeSurfRatingClick() {
  if (!Pages.PageOpen()) return;
  EditorSurface& page = Page;
  GoToTop();
  // The caret goes right after </title> only when no label is found and </title> is; otherwise the
  // selection is whatever the searches left.
  if (!HighlightTag(QStringLiteral("<META http-equiv=\"PICS-Label\" content='(PICS"),
                    QStringLiteral(">")) &&
      page.FindForward(QStringLiteral("</title>"))) {
    const EditorSurface::SelectionPoints found = page.GetSelectionPoints();
    page.SetSelectionPoints({found.EndLine, found.EndCol, found.EndLine, found.EndCol});
  }
  {
    TSafeSurfForm dialog(Tags, Page, Ask, &Window);
    // A label that cannot be read has already been reported, so the dialog is skipped.
    if (dialog.FormShow()) Ask.RunModal(dialog);
  }
  Preview.UpdateWebView();
}

// ---------------------------------------------------------------- the double-click

void SourceContext::WebPageDblClick(EditorSurface& editor) {
  const QString word = editor.SelectedText();
  const QString upper = word.toUpper();
  // The cases are tried in order: a word with '#' that is not a colour attribute falls through to
  // the others.
  if (word.contains(QLatin1Char('#')) && ChooseColor(editor)) {
    // the colour attribute is done
  } else if (word.mid(1, 4).compare(QLatin1String("BODY"), Qt::CaseInsensitive) == 0) {
    // word.mid(1, 4) skips the first character, so '<BODY' or '<body' matches; the command is
    // triggered as if it were chosen from the menu.
    if (QAction* body = Commands.Command(QStringLiteral("EditBodyStatement"))) body->trigger();
  } else if (upper.startsWith(QLatin1String("ALIGN=")) ||
             upper.startsWith(QLatin1String("VALIGN=")) ||
             upper.startsWith(QLatin1String("SIZE="))) {
    // The attribute name, lowered, names the parameter form page: 'VALIGN=top' opens page
    // 'valign'.
    ShowParmForm(upper.left(upper.indexOf(QLatin1Char('='))).toLower(), editor);
  } else {
    // BACKGROUND, SRC and LOWSRC values are chosen as files, and only the first matching prefix
    // counts.
    for (const char* attribute : {"BACKGROUND", "SRC", "LOWSRC"})
      if (upper.startsWith(QLatin1String(attribute) + QLatin1Char('='))) {
        ChooseFile(editor, QString::fromLatin1(attribute));
        break;
      }
  }
  // The preview refreshes whichever case ran, even when none did.
  Preview.UpdateWebView();
}

void SourceContext::WriteOver(EditorSurface& editor, const QString& text) {
  // The page is written through TagInsertion; the spare editor has its selection replaced
  // directly.
  if (&editor == &Page) {
    Tags.InsertText(text);
    return;
  }
  editor.ReplaceSelection(text);
}

bool SourceContext::ChooseColor(EditorSurface& editor) {
  // Only the value of a colour attribute in a tag: "#" in an entity, an anchor or
  // any other attribute is none of the chooser's business.
  const QString text = editor.WholeText();
  const qsizetype at = editor.SelectionStartPosition();
  // Finds the start tag around the selection's start; an end tag or no tag leaves the word to the
  // other cases.
  const std::optional<TagSpan> span = TagAround(text, at);
  if (!span || span->EndTag) return false;
  const TagReading tag = ReadTag(text, span->Start);
  const TagAttribute* attribute = nullptr;
  for (const TagAttribute& a : tag.Attributes)
    if (a.NameAt <= at && at < a.End) attribute = &a;
  if (!attribute || !attribute->HasValue || !IsColorAttribute(attribute->Name)) return false;
  const QString name = attribute->Name.toString();
  const qsizetype start = attribute->NameAt;
  const qsizetype end = attribute->End;
  const std::optional<ColorValue> first = HexToColor(attribute->Value.toString(), Ask);
  // An unreadable value or a cancelled chooser still returns true, so no other double-click case
  // runs.
  if (!first) return true;
  SharedColorDialog& box = Tags.ColorBox;
  box.SetColor(*first);
  const std::optional<ColorValue> chosen = box.Execute();
  if (!chosen) return true;
  // The whole attribute, from its name through its value, is rewritten with a quoted hex value,
  // keeping the name's spelling.
  SelectSpan(editor, text, start, end);
  WriteOver(editor, name + QStringLiteral("=\"#") + ColorToHex(*chosen) + QLatin1Char('"'));
  // The page's own colours are those of its BODY tag.
  if (span->Name.compare(u"body", Qt::CaseInsensitive) != 0) return true;
  // The chosen colour is copied into the BodySettings field whose name matches the attribute,
  // ignoring case; other names change nothing.
  const std::pair<const char*, ColorValue PageBodySettings::*> fields[] = {
      {"TEXT", &PageBodySettings::Text},
      {"LINK", &PageBodySettings::Link},
      {"VLINK", &PageBodySettings::VLink},
      {"ALINK", &PageBodySettings::ALink},
      {"BGCOLOR", &PageBodySettings::Background}};
  for (const auto& [field, member] : fields)
    if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
      BodySettings.*member = *chosen;
  return true;
}

QString SourceContext::PageDirectory() const {
  const QString& file = Pages.CurrentFileName();
  // With no file name yet, this is the cleaned current directory; otherwise it is the file's
  // absolute directory.
  return file.isEmpty() ? QDir::cleanPath(Pages.CurrentDir()) : QFileInfo(file).absolutePath();
}

void SourceContext::ChooseFile(EditorSurface& editor, const QString& attribute) {
  Prompts::FileRequest request;
  request.caption = QStringLiteral("Open File");
  request.filter = QStringLiteral("Images|*.GIF;*.JPG;*.PNG;");
  request.directory = PageDirectory();
  const std::optional<QString> chosen = Ask.OpenImage(request);
  if (!chosen) return;
  const QFileInfo file(*chosen);
  // Only the file name is written, as a reference relative to the page, which is why the file may
  // be copied beside it.
  WriteOver(editor, attribute + QStringLiteral("=\"") + file.fileName() + QLatin1Char('"'));
  // Changes the process's working directory to the page's; a failure only warns.
  if (!QDir::setCurrent(PageDirectory())) Ask.Warn(QStringLiteral("Cannot find directory"));
  // Paths are compared ignoring case, and a file already in the page directory is not copied.
  if (QDir::cleanPath(file.absolutePath()).compare(PageDirectory(), Qt::CaseInsensitive) != 0)
    CopyToPageDirectory(file.absoluteFilePath());
}

void SourceContext::CopyToPageDirectory(const QString& fileName) {
  const QString target = QDir(PageDirectory()).filePath(QFileInfo(fileName).fileName());
  // A file of that name already there is kept, whatever its contents.
  if (QFileInfo::exists(target)) return;
  QString error;
  // The reference was already written, so a failed copy only warns.
  if (!CopyFileSafely(fileName, target, &error))
    Ask.Warn(error + QStringLiteral(" The reference is inserted all the same."));
}
