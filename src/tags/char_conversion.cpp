#include "tags/char_conversion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>

#include "core/app_settings.h"
#include "core/char_conversion_text.h"
#include "core/text_points.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/prompts.h"
#include "platform/wait_cursor.h"
#include "tags/edited_pages.h"
#include "tags/page_preview.h"
#include "tags/tag_insertion.h"
#include "tags/tag_menus.h"

CharConversion::CharConversion(Prompts& ask, EditorSurface& page, EditorSurface& spare,
                               const AppSettings& settings, EditedPages& pages,
                               PagePreview& preview, QObject* parent)
    : QObject(parent), Ask(ask), Page(page), Settings(settings), Pages(pages), Preview(preview) {
  for (EditorSurface* editor : {&page, &spare}) editor->installEventFilter(this);
}

void CharConversion::BuildEditMenu(CommandTable& commands, QMenu* edit) {
  edit->addSeparator();
  auto add = [&](const char* name, const char* caption, void (CharConversion::*handler)()) {
    AddTagCommand(commands, *this, edit, QString::fromLatin1(name), QString::fromLatin1(caption),
                  [this, handler] { (this->*handler)(); });
  };
  add("StripHTMLCodes1", "Strip HTML Codes", &CharConversion::StripHTMLCodesClick);
  add("RemoveInvalidColorsTags1", "Remove Invalid Colors Tags...",
      &CharConversion::RemoveInvalidColorsTagsClick);
}

bool CharConversion::eventFilter(QObject* watched, QEvent* event) {
  // Only the editors are watched, but one being taken down is no editor any more.
  auto* editor = qobject_cast<EditorSurface*>(watched);
  if (!editor) return false;
  if (event->type() == QEvent::KeyPress)
    return WebPageKeyPress(*editor, *static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::InputMethod && Settings.ExpandCharstoHTML) {
    // Dead keys and compose hand their letters over as committed text.
    auto& input = *static_cast<QInputMethodEvent*>(event);
    const QString expanded = ExpandEntities(input.commitString());
    if (expanded != input.commitString() && !CaretInScriptOrStyle(*editor))
      input.setCommitString(expanded, input.replacementStart(), input.replacementLength());
  }
  return false;
}

bool CharConversion::CaretInScriptOrStyle(const EditorSurface& editor) const {
  // Asked at every accented key: the tags around the caret are read, not the page up to
  // it, which on a page of megabytes costs many times the keystroke. Only a script or
  // style running on for more than the window on both sides of the caret is missed.
  constexpr long Window = 64 * 1024;
  const long caret = editor.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
  const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
  const auto range = [&editor](long start, long end) {
    return QByteArrayView(
        reinterpret_cast<const char*>(editor.SendScintilla(
            QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)),
        end - start);
  };
  const long from = std::max(0L, caret - Window);
  if (const std::optional<bool> before = ScriptOrStyleBefore(range(from, caret))) return *before;
  if (from == 0) return false;
  return ScriptOrStyleAfter(range(caret, std::min(length, caret + Window))).value_or(false);
}

bool CharConversion::WebPageKeyPress(EditorSurface& editor, QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (enter && modifiers == Qt::ControlModifier) {
    // Always a line-break tag and the line break, as one step to undo.
    editor.beginUndoAction();
    editor.ReplaceSelection(QStringLiteral("<BR>"));
    editor.SendScintilla(QsciScintilla::SCI_NEWLINE);
    editor.endUndoAction();
    return true;
  }
  if (enter && modifiers == Qt::NoModifier) {
    if (Settings.UseBR) editor.ReplaceSelection(QStringLiteral("<BR>"));
    return false;  // the line break follows the tag
  }
  if (!Settings.ExpandCharstoHTML || key.text().isEmpty()) return false;
  const QString expanded = ExpandEntities(key.text());
  if (expanded == key.text() || CaretInScriptOrStyle(editor)) return false;
  editor.ReplaceSelection(expanded);
  return true;
}

void CharConversion::StripHTMLCodesClick() {
  if (Ask.Message(Prompts::Kind::Information,
                  QStringLiteral(
                      "Are you sure that you want to strip all of the HTML codes from this page?"),
                  Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
    return;
  EditorSurface& page = Page;
  const QString source = page.WholeText();
  const QString file = Pages.CurrentFileName();
  // The text comes from a finished render of the source as it is now, in a viewer of its
  // own, so that nothing the preview is doing meanwhile can get in between.
  bool rendered = false;
  QString plain;
  {
    const WaitCursor wait;
    HtmlViewer viewer;
    viewer.SetImagesEnabled(false);
    QEventLoop loop;
    connect(&viewer, &HtmlViewer::RenderFinished, &loop, [&](bool ok) {
      if (!ok) {
        loop.quit();
        return;
      }
      viewer.page()->toPlainText([&](const QString& text) {
        rendered = true;
        plain = text;
        loop.quit();
      });
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    viewer.RenderText(source, QFileInfo(file).absolutePath(), QFileInfo(file).fileName());
    loop.exec();
  }
  if (Pages.CurrentFileName() != file || page.WholeText() != source) {
    Ask.Warn(
        QStringLiteral("The page changed while its text was being read; it was left "
                       "as it is."));
    return;
  }
  if (!rendered || (plain.trimmed().isEmpty() && !source.trimmed().isEmpty())) {
    Ask.Warn(
        QStringLiteral("The preview shows no text for this page (a frame set shows "
                       "only its frames), so the page was left as it is."));
    return;
  }
  QApplication::clipboard()->setText(plain);
  // What the preview showed as text stays text: "<B>" on the page becomes "&lt;B&gt;";
  // its lines end as the page's did.
  page.ReplaceText(WithLineBreaks(HtmlEscapedText(plain), LineBreakFor(page)));
  page.SetSelectionPoints({1, 0, 1, 0});
  if (!Settings.AutoUpdate) Preview.UpdateWebView();
}

void CharConversion::RemoveInvalidColorsTagsClick() {
  if (Ask.Message(
          Prompts::Kind::Information,
          QStringLiteral("Remove COLOR and BGCOLOR tags with empty contents such as COLOR=\"\"?"),
          Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
    return;
  EditorSurface& page = Page;
  // Found in the editor's own bytes and removed where they are: no copy of the page.
  std::vector<EditorSurface::ByteEdit> edits;
  for (const auto& [start, end] : EmptyColorAttributeSpans(page.Bytes()))
    edits.push_back({long(start), long(end), QByteArray()});
  if (edits.empty()) return;
  page.ReplaceSpans(edits);
  if (!Settings.AutoUpdate) Preview.UpdateWebView();
}
