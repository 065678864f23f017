/*
 * Builds the tag commands of the Edit, Insert and HTML Codes menus and the page editor's context
 * menu, each action calling a TagInsertion method. Every command goes through AddTagCommand. It
 * names the action, sets any shortcut, connects the handler with a context object, adds it to a
 * menu when given and registers it in the CommandTable. Submenus register their menu action in the
 * same table. Build takes the three menus from the CommandTable by command name and returns the
 * context menu. Handlers hold the TagInsertion by reference, and Tags is the context of their
 * connections, so the connections end when it is destroyed.
 */
#include "tags/tag_menus.h"

#include <QAction>
#include <QMenu>

#include "platform/command_table.h"
#include "platform/editor_surface.h"
#include "tags/tag_insertion.h"

namespace {
// A caption shown as it is, without mnemonics.
QString Literal(const QString& text) { return QString(text).replace('&', QStringLiteral("&&")); }
}  // namespace

QMenu* TagMenus::Build(QWidget& window) {
  // The menus come from commands already in the table.
  BuildEditMenu(Commands.Command(QStringLiteral("Edit"))->menu());
  BuildInsertMenu(Commands.Command(QStringLiteral("InsertMenu"))->menu());
  BuildHtmlCodesMenu(Commands.Command(QStringLiteral("HTMLCodes"))->menu());
  return BuildWebPagePopup(window);
}

QAction* AddTagCommand(CommandTable& commands, QObject& context, QMenu* menu, const QString& name,
                       const QString& caption, const std::function<void()>& handler,
                       const QKeySequence& shortcut) {
  // Owned within the window either way, where the editor looks for the keys to give up.
  auto* action = new QAction(caption, menu ? static_cast<QObject*>(menu) : &context);
  action->setObjectName(name);
  // The editor gives up keys that collide with a command in one place, once every
  // command exists (EditCommands::ReleaseEditorKeys).
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  // The handler is copied into the slot; with context as receiver, the connection ends when
  // context is destroyed.
  if (handler) QObject::connect(action, &QAction::triggered, &context, [handler] { handler(); });
  if (menu) menu->addAction(action);
  // The action is registered whether or not it sits in a menu.
  commands.Register(action);
  return action;
}

QAction* TagMenus::Add(QMenu* menu, const QString& name, const QString& caption,
                       const std::function<void()>& handler, const QKeySequence& shortcut) {
  return AddTagCommand(Commands, Tags, menu, name, caption, handler, shortcut);
}

QMenu* TagMenus::AddSubmenu(QMenu* menu, const QString& name, const QString& caption) {
  QMenu* submenu = menu->addMenu(caption);
  // The submenu and its menu action both carry the name; only the action is registered.
  submenu->setObjectName(name);
  submenu->menuAction()->setObjectName(name);
  Commands.Register(submenu->menuAction());
  return submenu;
}

void TagMenus::BuildEditMenu(QMenu* menu) {
  TagInsertion& t = Tags;
  menu->addSeparator();
  Add(
      menu, QStringLiteral("Bold1"), QStringLiteral("Bold"),
      [&t] { t.InsertSelected(QStringLiteral("<B>")); },
      QKeySequence(QStringLiteral("Ctrl+Shift+B")));
  Add(
      menu, QStringLiteral("Italics1"), QStringLiteral("Italics"),
      [&t] { t.InsertSelected(QStringLiteral("<I>")); },
      QKeySequence(QStringLiteral("Ctrl+Shift+I")));
  Add(
      menu, QStringLiteral("Underline1"), QStringLiteral("Underline"),
      [&t] { t.InsertSelected(QStringLiteral("<U>")); },
      QKeySequence(QStringLiteral("Ctrl+Shift+U")));
  Add(
      menu, QStringLiteral("Center1"), QStringLiteral("Center"),
      [&t] { t.InsertSelected(QStringLiteral("<CENTER>")); },
      QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  menu->addSeparator();
  Add(menu, QStringLiteral("InsertStandardTags1"), QStringLiteral("Insert Standard Tags"),
      [&t] { t.InsertBasicTags(); });
}

void TagMenus::BuildInsertMenu(QMenu* menu) {
  TagInsertion& t = Tags;
  Add(
      menu, QStringLiteral("HorizontalBar1"), QStringLiteral("Horizontal &Bar"),
      [&t] { t.InsertText(QStringLiteral("<HR>")); }, QKeySequence(QStringLiteral("Ctrl+B")));
  Add(menu, QStringLiteral("Include1"), QStringLiteral("# Include..."),
      [&t] { t.Include1Click(); });
}

void TagMenus::BuildHtmlCodesMenu(QMenu* menu) {
  TagInsertion& t = Tags;
  QMenu* headings = AddSubmenu(menu, QStringLiteral("Headings1"), QStringLiteral("Headings"));
  for (int n = 1; n <= 6; ++n) {
    // Both %1 take n: n = 3 gives "H3 - Size 3", the tag "<H3>" and the name "H3Size3".
    const QString caption = QStringLiteral("H%1 - Size %1").arg(n);
    // The first word of the caption is the tag, as for the user's own tag menus.
    const QString tag =
        QLatin1Char('<') + caption.section(QLatin1Char(' '), 0, 0) + QLatin1Char('>');
    Add(headings, QStringLiteral("H%1Size%1").arg(n), caption,
        [&t, tag] { t.InsertSelected(tag); });
  }

  QMenu* separators = AddSubmenu(menu, QStringLiteral("Separators1"), QStringLiteral("Separators"));
  Add(separators, QStringLiteral("HRHorizontalBar1"), QStringLiteral("HR - Horizontal Bar"),
      [&t] { t.InsertText(QStringLiteral("<HR>")); });
  QMenu* paragraph = AddSubmenu(separators, QStringLiteral("ParagraphMarker1"),
                                QStringLiteral("Paragraph Marker"));
  Add(
      paragraph, QStringLiteral("P1"), QStringLiteral("<P></P>"), [&t] { t.ParagraphMenuClick(); },
      QKeySequence(QStringLiteral("Ctrl+P")));
  const struct {
    const char* Name;
    const char* Caption;
  } aligned[] = {{"PLeft1", "<P ALIGN=\"left\"></P>"},
                 {"PCenter1", "<P ALIGN=\"center\"></P>"},
                 {"PRight1", "<P ALIGN=\"right\"></P>"}};
  for (const auto& entry : aligned) {
    const QString caption = QString::fromLatin1(entry.Caption);
    // Only the shown caption goes through Literal; InsertCaptionAsTag gets the caption unchanged.
    Add(paragraph, QString::fromLatin1(entry.Name), Literal(caption),
        [&t, caption] { t.InsertCaptionAsTag(caption); });
  }
  QMenu* lineBreak =
      AddSubmenu(separators, QStringLiteral("Linebreak1"), QStringLiteral("Line break"));
  const struct {
    const char* Name;
    const char* Caption;
  } breaks[] = {
      {"BR1", "<BR>"}, {"BRLeft1", "<BR CLEAR=\"left\">"}, {"BRRight1", "<BR CLEAR=\"right\">"}};
  for (const auto& entry : breaks) {
    const QString caption = QString::fromLatin1(entry.Caption);
    // Line breaks are single tags, inserted at the caret with no closing part.
    Add(lineBreak, QString::fromLatin1(entry.Name), Literal(caption),
        [&t, caption] { t.InsertText(caption); });
  }
  QMenu* div = AddSubmenu(separators, QStringLiteral("DIV1"), QStringLiteral("DIV"));
  const struct {
    const char* Name;
    const char* Caption;
  } divisions[] = {{"DIVNone1", "<DIV></DIV>"},
                   {"DIVLeft1", "<DIV ALIGN=\"left\"></DIV>"},
                   {"DIVCenter1", "<DIV ALIGN=\"center\"></DIV>"},
                   {"DIVRight1", "<DIV ALIGN=\"right\"></DIV>"}};
  for (const auto& entry : divisions) {
    const QString caption = QString::fromLatin1(entry.Caption);
    Add(div, QString::fromLatin1(entry.Name), Literal(caption),
        [&t, caption] { t.InsertCaptionAsTag(caption); });
  }
  Add(
      separators, QStringLiteral("NonBreakingSpace1"),
      QStringLiteral("Non-breaking space (&&nbsp;)"),
      [&t] { t.InsertText(QStringLiteral("&nbsp;")); },
      QKeySequence(QStringLiteral("Ctrl+Alt+Space")));

  QMenu* now =
      AddSubmenu(menu, QStringLiteral("CurrentDateTime1"), QStringLiteral("Current Date/Time"));
  Add(now, QStringLiteral("Date1"), QStringLiteral("Date"), [&t] { t.DateClick(); });
  Add(now, QStringLiteral("Time1"), QStringLiteral("Time"), [&t] { t.TimeClick(); });
  Add(now, QStringLiteral("DateTime1"), QStringLiteral("Date/Time"), [&t] { t.DateTimeClick(); });
}

QMenu* TagMenus::BuildWebPagePopup(QWidget& window) {
  TagInsertion& t = Tags;
  // The pop-up belongs to the window; its submenu actions are registered like menu commands.
  auto* popup = new QMenu(&window);
  popup->setObjectName(QStringLiteral("WebPagePopup"));
  QMenu* edit = AddSubmenu(popup, QStringLiteral("Edit1"), QStringLiteral("Edit"));
  Add(edit, QStringLiteral("TableCell1"), QStringLiteral("Table Cell"),
      [&t] { t.InsertSelected2(QStringLiteral("<TD>"), QStringLiteral("</TD>")); });
  Add(edit, QStringLiteral("UnorderedListItem1"), QStringLiteral("Unordered List Item"),
      [&t] { t.UOListItem(); });

  EditorSurface* page = &Page;
  // This pop-up replaces the editor's own context menu; the request point is in editor coordinates
  // and is mapped to the screen.
  page->setContextMenuPolicy(Qt::CustomContextMenu);
  // With Tags as context, the connection ends when Tags is destroyed.
  QObject::connect(page, &QWidget::customContextMenuRequested, &Tags,
                   [page, popup](const QPoint& at) { popup->popup(page->mapToGlobal(at)); });
  return popup;
}
