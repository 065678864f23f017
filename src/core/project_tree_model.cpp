/*
 * Keeps the project tree as a flat vector of items in tree order, each item with its level.
 * Parents, children and branches are found by scanning the levels forwards or backwards from an
 * item's number. Inserting or deleting shifts Current so it still names the same item where it
 * can. Every change to items or expansion then ends in KeepSelectionVisible, which keeps the rule
 * that the selection is a real, visible item. Read and Write turn the tree into the project file
 * and back: one line per item, with the level given by leading TABs. The entry helpers split an
 * entry's text at its first dash.
 */
#include "core/project_tree_model.h"

#include <algorithm>

#include <QDir>
#include <QRegularExpression>

#include "core/settings_text.h"

QString EntryDescription(const QString& entry) {
  const qsizetype dash = entry.indexOf(QLatin1Char('-'));
  if (dash < 0) return entry;
  // "Home - index.htm" has its dash at 5, so the description is left(4), "Home". This assumes a
  // single blank before the dash; a dash at 0 gives "".
  return entry.left(std::max<qsizetype>(dash - 1, 0));
}

QString EntryTarget(const QString& entry) {
  const qsizetype dash = entry.indexOf(QLatin1Char('-'));
  if (dash < 0) return entry;
  // Skips the dash and the one blank after it: mid(7) gives "index.htm".
  return entry.mid(dash + 2);
}

bool ProjectTreeModel::IsVisible(int n) const {
  for (int p = Parent(n); p != 0; p = Parent(p))
    if (!IsExpanded(p)) return false;
  return true;
}

int ProjectTreeModel::Parent(int n) const {
  const int level = Level(n);
  // The nearest earlier item with a lower level. A project finds none and gets 0.
  for (int p = n - 1; p >= 1; --p)
    if (Level(p) < level) return p;
  return 0;
}

int ProjectTreeModel::ProjectOf(int n) const {
  for (int p = n; p >= 1; --p)
    if (Level(p) == ProjectLevel) return p;
  return 0;
}

void ProjectTreeModel::SetSelected(int n) {
  if (!IsItem(n)) return;
  Current = n;
  KeepSelectionVisible();
}

void ProjectTreeModel::KeepSelectionVisible() {
  // An empty tree selects 0, the only case where Selected() is 0.
  if (Items.empty()) {
    Current = 0;
    return;
  }
  // The climb always ends, because a project's Parent is 0 and IsVisible checks no ancestor above
  // 0, so a project always counts as visible.
  if (!IsItem(Current)) Current = 1;
  while (!IsVisible(Current)) Current = Parent(Current);
}

int ProjectTreeModel::BranchEnd(int n) const {
  // For levels [1,2,2,1], BranchEnd(1) is 4. For the root it is one past the last item, so new
  // projects are appended.
  if (n == 0) return ItemCount() + 1;
  int end = n + 1;
  while (end <= ItemCount() && Level(end) > Level(n)) ++end;
  return end;
}

int ProjectTreeModel::FirstChild(int n) const {
  const int first = n + 1;
  // Since Level(0) is 0, FirstChild(0) is item 1 whenever the tree holds anything.
  return IsItem(first) && Level(first) == Level(n) + 1 ? first : 0;
}

int ProjectTreeModel::NextChild(int n) const {
  if (!IsItem(n)) return 0;
  const int next = BranchEnd(n);
  return IsItem(next) && Level(next) == Level(n) ? next : 0;
}

int ProjectTreeModel::LastChild(int n) const {
  int last = FirstChild(n);
  if (last == 0) return 0;
  for (int next = NextChild(last); next != 0; next = NextChild(next)) last = next;
  return last;
}

int ProjectTreeModel::InsertAt(int position, int level, const QString& text) {
  // position runs from 1 to ItemCount()+1. Shifting Current keeps the old selection on the same
  // item.
  Items.insert(Items.begin() + (position - 1), Item{level, text, false});
  if (Current >= position) ++Current;
  KeepSelectionVisible();
  return position;
}

int ProjectTreeModel::InsertBefore(int n, const QString& text) {
  if (!IsItem(n)) return 0;
  return InsertAt(n, Level(n), text);
}

int ProjectTreeModel::AddAfter(int n, const QString& text) {
  if (n != 0 && !IsItem(n)) return 0;
  return InsertAt(BranchEnd(n), n == 0 ? ProjectLevel : Level(n), text);
}

int ProjectTreeModel::AddChild(int n, const QString& text) {
  if (n != 0 && !IsItem(n)) return 0;
  // Inserting at n's branch end makes the new item n's last child.
  return InsertAt(BranchEnd(n), Level(n) + 1, text);
}

void ProjectTreeModel::Delete(int n) {
  if (!IsItem(n)) return;
  const int end = BranchEnd(n);
  Items.erase(Items.begin() + (n - 1), Items.begin() + (end - 1));
  // Deleting item 3 with branch end 5 moves a selection at 6 to 4. A selection inside the removed
  // branch moves to the item above it, or to item 1.
  if (Current >= end)
    Current -= end - n;
  else if (Current >= n)
    Current = n > 1 ? n - 1 : 1;  // the item above takes the selection
  KeepSelectionVisible();
}

void ProjectTreeModel::SetExpanded(int n, bool expanded) {
  if (!IsItem(n)) return;
  Items[size_t(n - 1)].Expanded = expanded;
  KeepSelectionVisible();
}

void ProjectTreeModel::FullExpand(int n) {
  if (!IsItem(n)) return;
  // Expanding hides nothing, so the selection needs no check here.
  for (int i = n; i < BranchEnd(n); ++i) Items[size_t(i - 1)].Expanded = true;
}

void ProjectTreeModel::SetText(int n, const QString& text) {
  if (IsItem(n)) Items[size_t(n - 1)].Text = text;
}

int ProjectTreeModel::AddThePage(const QString& text, int project) {
  const bool ofSelection = project == -1;
  if (ofSelection) project = ProjectOf(Current);
  if (!IsItem(project)) return 0;
  int added;
  if (HasChildren(project)) {
    int child = FirstChild(project);
    while (child != 0 && QString::compare(Text(child), text, Qt::CaseSensitive) < 0)
      child = NextChild(child);
    // With pages "B" and "D", the page "C" goes before "D". A page "E" finds no such page and goes
    // after the last page's branch, which is the end of the project.
    added = child != 0 ? InsertBefore(child, text) : AddAfter(LastChild(project), text);
  } else {
    added = AddChild(project, text);
  }
  // If the project is collapsed, SetSelected falls back to the project itself.
  if (ofSelection) SetSelected(added);
  return added;
}

int ProjectTreeModel::PageWithTarget(int project, const QString& fileName) const {
  if (!IsItem(project)) return 0;
  for (int child = FirstChild(project); child != 0; child = NextChild(child))
    if (EntryTarget(Text(child)).compare(fileName, Qt::CaseInsensitive) == 0) return child;
  return 0;
}

QString ProjectTreeModel::ProjectDirectory(const QString& programDir, const QString& projectEntry) {
  const QString target = EntryTarget(projectEntry);
  // A relative target is joined to programDir without a separator being added. A lone "/" survives
  // the trimming.
  QString directory = QDir::isAbsolutePath(target) ? target : programDir + target;
  while (directory.size() > 1 && directory.endsWith(QLatin1Char('/'))) directory.chop(1);
  return directory;
}

int ProjectTreeModel::OtherProjectUsing(const QString& programDir, const QString& path,
                                        int project) const {
  const QString file = QDir::cleanPath(path);
  for (int other = FirstChild(0); other != 0; other = NextChild(other)) {
    if (other == project) continue;
    const QString folder = QDir::cleanPath(ProjectDirectory(programDir, Text(other)));
    // Paths are compared after cleanPath, but case-sensitively, unlike PageWithTarget.
    if (folder == file || file == folder + QStringLiteral("/PROJECT.INI")) return other;
    for (int page = FirstChild(other); page != 0; page = NextChild(page))
      if (QDir::cleanPath(folder + QLatin1Char('/') + EntryTarget(Text(page))) == file)
        return other;
  }
  return 0;
}

namespace {
// What a written entry never starts with: blanks would read back as levels, and an
// invisible byte-order mark first in the file would be taken for the file's own.
bool IsEntryLead(QChar c) {
  return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QChar(0xFEFF);
}
}  // namespace

ProjectTreeModel::LoadResult ProjectTreeModel::Read(const QByteArray& bytes) {
  LoadResult result;
  const DecodedPage decoded = DecodePage(bytes);
  result.Encoding = decoded.Encoding;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  // A trailing line break leaves a last empty line, which the blank-line check skips.
  const QStringList lines = decoded.Text.split(lineEnd);
  int previousLevel = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    qsizetype indent = 0;
    while (indent < line.size() &&
           (line[indent] == QLatin1Char('\t') || line[indent] == QLatin1Char(' ')))
      ++indent;
    // A line of blanks (and invisible byte-order marks) holds no entry: it is written so.
    if (std::all_of(line.begin() + indent, line.end(), IsEntryLead)) continue;
    // Each TAB or space counts as one level.
    const int level = int(indent) + 1;
    // A line may go one level deeper than the one before it, and the tree has two levels:
    // anything deeper would make a page the directory of another page.
    if (level > previousLevel + 1 || level > PageLevel) {
      result.BadLine = int(i) + 1;
      break;
    }
    result.Tree.Items.push_back(Item{level, line.mid(indent), false});
    previousLevel = level;
  }
  // Every item is read collapsed, so the selection lands on item 1, a project.
  result.Tree.KeepSelectionVisible();
  return result;
}

QByteArray ProjectTreeModel::Write(PageEncoding encoding) const {
  QString text;
  for (const Item& item : Items) {
    // A line break would read back as a new entry.
    QString entry = item.Text;
    entry.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype lead = 0;
    while (lead < entry.size() && IsEntryLead(entry[lead])) ++lead;
    // Leading blanks and byte-order marks were stripped from the entry, so Read recovers the level
    // from these TABs alone.
    text += QString(item.Level - 1, QLatin1Char('\t')) + entry.mid(lead) + QLatin1String("\r\n");
  }
  return EncodeSettingsText(text, encoding);
}

ProjectTreeModel ProjectTreeModel::DefaultContent() {
  ProjectTreeModel tree;
  // The welcome project is item 1. Each page is added as its last child, in the order listed.
  const int welcome = tree.AddChild(0, QStringLiteral("Welcome - Welcome"));
  for (const char* page :
       {"International Vendors - internat.htm", "Readme File - readme.htm",
        "Safesurf Ratings Explanation - ssplan.htm", "Update notices - updates.htm"})
    tree.AddChild(welcome, QString::fromLatin1(page));
  tree.SetSelected(welcome);
  return tree;
}
