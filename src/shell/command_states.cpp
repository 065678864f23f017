#include "shell/command_states.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

#include "core/app_settings.h"
#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "tags/edited_pages.h"

namespace {

// Every item of a menu and of its submenus, so that their shortcuts follow too.
void EnableAll(QMenu& menu, bool enabled) {
  for (QAction* item : menu.actions()) {
    item->setEnabled(enabled);
    if (QMenu* submenu = item->menu()) EnableAll(*submenu, enabled);
  }
}

}  // namespace

CommandStates::CommandStates(CommandTable& commands, const EditedPages& pages,
                             const AppSettings& settings, EditorSurface& page, EditorSurface& spare,
                             HtmlViewer& preview, QObject* parent)
    : QObject(parent),
      Commands(commands),
      Pages(pages),
      Settings(settings),
      Page(page),
      Spare(spare),
      Preview(preview),
      EditMenu(commands.Command(QStringLiteral("Edit"))->menu()),
      PreviewPopup(preview.findChild<QMenu*>(QStringLiteral("HTMLPopup"))) {
  for (EditorSurface* editor : {&Page, &Spare})
    connect(editor, &QsciScintilla::selectionChanged, this, &CommandStates::Update);
  connect(&Page, &QsciScintilla::modificationChanged, this, &CommandStates::Update);
  connect(&Preview, &HtmlViewer::SelectionChanged, this, &CommandStates::Update);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CommandStates::Update);
  // The focused editor, or the preview, is what Cut, Copy and Paste work on.
  connect(qApp, &QApplication::focusChanged, this, &CommandStates::Update);
  Update();
}

void CommandStates::SetEnabled(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names)
    if (QAction* action = Commands.Command(QString::fromLatin1(name))) action->setEnabled(enabled);
}

void CommandStates::Update() {
  const bool open = Pages.PageOpen();
  const bool previewFocused = Preview.hasFocus();
  const bool previewSelection = Preview.SelLength() > 0;
  const EditorSurface* focused = Spare.hasFocus() ? &Spare : &Page;
  const bool selection = focused->hasSelectedText();
  const bool clipboardText = !QApplication::clipboard()->text().isEmpty();

  SetEnabled(
      {"SaveAs1", "ClosePage", "CloseAll", "InsertFile1", "Print1", "PrinterSetup1", "View1",
       "RefreshHTML1", "Evaluate1", "Evaluate2", "CheckCursorPosition1", "ViewPageinBrowser1",
       "ViewPageinBrowser21", "Viewinlineimages1", "FrameDodiVuv", "FrameWizeGuy1"},
      open);
  SetEnabled({"Save1"}, open && Page.Modified());
  if (QToolButton* browser = Commands.ToolButton(QStringLiteral("Launch external browser #1")))
    browser->setEnabled(open && !Settings.Browser1.isEmpty());
  SetEnabled({"ListType1", "Image1", "Text1", "URLReferencePageAnchor1", "Applet1", "Calendar1",
              "DataFormZodaRuv1", "FormZodaRuv1", "TableZodaRuv1", "TableZodaRuv2",
              "TableCellAttributes1"},
             open);

  // With the preview focused only Copy works on it; otherwise on the focused editor.
  EnableAll(*EditMenu, open && !previewFocused);
  SetEnabled({"Cut1", "Delete1", "Duplicate1"}, open && !previewFocused && selection);
  // It colours the page editor's selection only.
  SetEnabled({"Rainbowize1"}, open && !previewFocused && focused == &Page && selection);
  SetEnabled({"Copy1"}, open && (previewFocused ? previewSelection : selection));
  SetEnabled({"Paste1"}, open && !previewFocused && clipboardText);
  // With the preview focused it checks the page, which is still there to check.
  SetEnabled({"SpellCheck1"}, open);
  // The pop-up's edit items follow the page editor, whatever has the focus.
  SetEnabled({"Cut2", "Copy3", "Delete2", "Duplicate2"}, open && Page.hasSelectedText());
  SetEnabled({"Paste2"}, open && clipboardText);

  for (const char* menu : {"Search1", "InsertMenu", "HTMLCodes"})
    if (QAction* item = Commands.Command(QString::fromLatin1(menu))) EnableAll(*item->menu(), open);
  // Editing the tag menus themselves needs no page.
  SetEnabled({"ModifyMenuTags1"}, true);
  SetEnabled({"SearchSource"}, open && previewSelection);
  if (PreviewPopup) {
    for (QAction* item : PreviewPopup->actions()) item->setEnabled(open);
    for (const char* name : {"SearchSource2", "Copy2"})
      if (auto* item = PreviewPopup->findChild<QAction*>(QString::fromLatin1(name)))
        item->setEnabled(open && previewSelection);
  }
}
