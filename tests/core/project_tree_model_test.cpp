/*
 * Checks ProjectTreeModel, which holds a project file as a tree of "description - target" entries.
 * Projects sit at level 1 and pages at level 2, with leading tabs or spaces giving the level.
 * Items are numbered 1 to ItemCount in tree order, and 0 stands for none or the root. The tests
 * cover reading entries, sorted insertion, child navigation, how selection follows collapse and
 * delete, load errors, keeping the file's encoding, and writing text that reads back to the same
 * tree.
 */
#include "core/project_tree_model.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

// "level:text" for every item, in tree order.
QStringList Items(const ProjectTreeModel& tree) {
  QStringList items;
  // Items are numbered from 1.
  for (int n = 1; n <= tree.ItemCount(); ++n)
    items << QString::number(tree.Level(n)) + ':' + tree.Text(n);
  return items;
}

ProjectTreeModel Tree(const QByteArray& projectDat) {
  const ProjectTreeModel::LoadResult loaded = ProjectTreeModel::Read(projectDat);
  // BadLine 0 means every line loaded; each input given to this helper is expected to load fully.
  EXPECT_EQ(loaded.BadLine, 0);
  return loaded.Tree;
}

TEST(ProjectEntry, IsReadBackByItsFirstDash) {
  // The entry is split at its first dash. One character either side of the dash is dropped as the
  // surrounding space, so "A-B" gives two empty parts. An entry without a dash is both description
  // and target.
  const struct {
    const char* Entry;
    const char* Description;
    const char* Target;
  } cases[] = {
      {"Readme File - readme.htm", "Readme File", "readme.htm"},
      {"Old - new-page.htm", "Old", "new-page.htm"},
      {"Site - /web/site", "Site", "/web/site"},
      {"#Default Project Settings - PROJECT.INI", "#Default Project Settings", "PROJECT.INI"},
      {"A-B", "", ""},  // the characters either side of the dash are dropped
      {"- x", "", "x"},
      {"bare", "bare", "bare"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryDescription(c.Entry), c.Description) << c.Entry;
    EXPECT_EQ(EntryTarget(c.Entry), c.Target) << c.Entry;
  }
}

TEST(ProjectTreeModel, DefaultContentIsWrittenWithTabsAndCrLf) {
  const ProjectTreeModel tree = ProjectTreeModel::DefaultContent();
  EXPECT_EQ(tree.Write(PageEncoding::Windows1252),
            "Welcome - Welcome\r\n"
            "\tInternational Vendors - internat.htm\r\n"
            "\tReadme File - readme.htm\r\n"
            "\tSafesurf Ratings Explanation - ssplan.htm\r\n"
            "\tUpdate notices - updates.htm\r\n");
  // Item 1, the first project, starts selected.
  EXPECT_EQ(tree.Selected(), 1);
}

TEST(ProjectTreeModel, AddThePageKeepsPagesInOrderOfTheirWholeText) {
  // Items: 1 Site, 2 #Default, 3 Home, 4 Other, 5 Page. Branches load collapsed, so selecting 5
  // selects its project 4.
  ProjectTreeModel tree = Tree(
      "Site - site\r\n\t#Default Project Settings - PROJECT.INI\r\n\tHome - index.htm\r\n"
      "Other - other\r\n\tPage - p.htm\r\n");
  tree.SetSelected(5);  // a page of "Other"; its branch is collapsed so "Other" is selected
  EXPECT_EQ(tree.Selected(), 4);

  // Pages are kept sorted by whole entry text in code-unit order: "#Default" < "Contact" < "Home"
  // < "zeta". Contact becomes 3, and zeta, after Home, becomes 5. Selection moves from 4 to 6 with
  // Other.
  EXPECT_EQ(tree.AddThePage("Contact - contact.htm", 1), 3);
  EXPECT_EQ(tree.AddThePage("zeta - z.htm", 1), 5);  // lower case sorts after upper case
  EXPECT_EQ(tree.Selected(), 6) << "adding to a numbered project keeps the selection";

  // -1 adds to the selected project: "Another" sorts before "Page" and becomes item 7 under Other.
  EXPECT_EQ(tree.AddThePage("Another - a.htm", -1), 7);  // into the selected project
  EXPECT_EQ(tree.Selected(), 6) << "the collapsed branch leaves its project selected";
  tree.SetExpanded(6, true);
  // Once the branch is expanded, the new page, 9, takes the selection.
  EXPECT_EQ(tree.AddThePage("Zed - zed.htm", -1), 9);
  EXPECT_EQ(tree.Selected(), 9);

  EXPECT_EQ(Items(tree), QStringList({"1:Site - site", "2:#Default Project Settings - PROJECT.INI",
                                      "2:Contact - contact.htm", "2:Home - index.htm",
                                      "2:zeta - z.htm", "1:Other - other", "2:Another - a.htm",
                                      "2:Page - p.htm", "2:Zed - zed.htm"}));
  ProjectTreeModel empty;
  // With no projects there is nowhere to add, and 0 is returned.
  EXPECT_EQ(empty.AddThePage("Lost - lost.htm", -1), 0);
  EXPECT_EQ(empty.AddThePage("First - f.htm", 1), 0);
}

TEST(ProjectTreeModel, AddThePageGivesAProjectWithoutPagesItsFirstChild) {
  ProjectTreeModel tree = Tree("One - one\r\nTwo - two\r\n");
  tree.SetSelected(2);
  // The project without pages gets the page as item 2, and the selected project "Two" moves from 2
  // to 3.
  EXPECT_EQ(tree.AddThePage("Page - p.htm", 1), 2);
  EXPECT_EQ(Items(tree), QStringList({"1:One - one", "2:Page - p.htm", "1:Two - two"}));
  EXPECT_EQ(tree.Selected(), 3);
}

TEST(ProjectTreeModel, WalksChildrenAndKeepsTheSelectionOnAVisibleItem) {
  // Items: 1 A, 2 A1, 3 A2, 4 B, 5 C, 6 C1. NextChild returns 0 after the last sibling, and the
  // root's children are the projects.
  ProjectTreeModel tree = Tree("A - a\n\tA1 - 1\n\tA2 - 2\nB - b\nC - c\n\tC1 - 1\n");
  EXPECT_EQ(tree.FirstChild(0), 1);
  EXPECT_EQ(tree.NextChild(1), 4);
  EXPECT_EQ(tree.NextChild(4), 5);
  EXPECT_EQ(tree.NextChild(5), 0);
  EXPECT_EQ(tree.LastChild(0), 5);
  EXPECT_EQ(tree.FirstChild(1), 2);
  EXPECT_EQ(tree.LastChild(1), 3);
  EXPECT_FALSE(tree.HasChildren(4));
  EXPECT_EQ(tree.Parent(3), 1);
  EXPECT_EQ(tree.ProjectOf(6), 5);

  tree.FullExpand(1);
  tree.SetSelected(3);
  EXPECT_EQ(tree.Selected(), 3);
  tree.SetExpanded(1, false);  // collapsing hides the selected page: its project takes over
  EXPECT_EQ(tree.Selected(), 1);

  tree.SetExpanded(1, true);
  tree.SetSelected(3);
  tree.Delete(3);  // the item above takes the selection
  EXPECT_EQ(tree.Selected(), 2);
  // After the earlier delete, item 4 is C. Deleting A removes its pages too, three items in all,
  // so C becomes 2 and keeps the selection.
  tree.SetSelected(4);
  tree.Delete(1);  // a project goes with its pages
  EXPECT_EQ(Items(tree), QStringList({"1:B - b", "1:C - c", "2:C1 - 1"}));
  EXPECT_EQ(tree.Selected(), 2);
  tree.Delete(1);
  tree.Delete(1);
  EXPECT_TRUE(tree.IsEmpty());
  // With no items left, the selection is 0.
  EXPECT_EQ(tree.Selected(), 0);
}

TEST(ProjectTreeModel, ReadsCrLfOrLfAndCountsBlanksAsLevels) {
  // LF and CRLF may be mixed, a leading space gives the same level as a tab, and empty lines are
  // skipped. Writing always uses tabs and CRLF.
  const ProjectTreeModel tree =
      Tree("Site - site\n\tHome - index.htm\r\n Blank - b.htm\r\n\r\nNext - next");
  EXPECT_EQ(Items(tree), QStringList({"1:Site - site", "2:Home - index.htm", "2:Blank - b.htm",
                                      "1:Next - next"}));
  EXPECT_EQ(tree.Write(PageEncoding::Utf8),
            "Site - site\r\n\tHome - index.htm\r\n\tBlank - b.htm\r\nNext - next\r\n");
}

TEST(ProjectTreeModel, AnEntryNestedTooDeepStopsTheLoadAfterTheEntriesBeforeIt) {
  const struct {
    const char* Name;
    QByteArray Bytes;
    int BadLine;
    int Kept;
  } cases[] = {
      {"page first", "\tPage - p.htm\r\nSite - site\r\n", 1, 0},
      {"two levels at once", "Site - site\r\n\tHome - h.htm\r\nOther - o\r\n\t\tDeep - d\r\n", 4,
       3},
      {"three levels", "Site - site\r\n\tHome - h.htm\r\n\t\tDeeper - d.htm\r\nLast - l\r\n", 3, 2},
  };
  for (const auto& c : cases) {
    const ProjectTreeModel::LoadResult loaded = ProjectTreeModel::Read(c.Bytes);
    EXPECT_EQ(loaded.BadLine, c.BadLine) << c.Name;
    EXPECT_EQ(loaded.Tree.ItemCount(), c.Kept) << c.Name;
  }
}

TEST(ProjectTreeModel, KeepsTheEncodingItWasReadIn) {
  // Bytes that are not valid UTF-8 are read as Windows-1252, and writing in that encoding gives
  // the same bytes.
  const QByteArray latin = "Caf\xE9 - cafe\r\n\tMen\xFC - menu.htm\r\n";
  const ProjectTreeModel::LoadResult loaded = ProjectTreeModel::Read(latin);
  EXPECT_EQ(loaded.Encoding, PageEncoding::Windows1252);
  EXPECT_EQ(loaded.Tree.Text(1), QString::fromUtf8("Caf\u00E9 - cafe"));
  EXPECT_EQ(loaded.Tree.Write(loaded.Encoding), latin);

  // A character the code page lacks makes the file UTF-8 rather than lose it.
  ProjectTreeModel tree = loaded.Tree;
  tree.SetText(2, QString::fromUtf8("\u6F22\u5B57 - kanji.htm"));
  const QByteArray written = tree.Write(loaded.Encoding);
  // Because the code page lacks the kanji, the whole file becomes UTF-8, so é is also written as
  // C3 A9.
  EXPECT_EQ(written, "Caf\xC3\xA9 - cafe\r\n\t\xE6\xBC\xA2\xE5\xAD\x97 - kanji.htm\r\n");
  EXPECT_EQ(Items(ProjectTreeModel::Read(written).Tree), Items(tree));
}

TEST(ProjectTreeModel, WritesEntriesSoThatTheyReadBackAtTheirLevel) {
  ProjectTreeModel tree;
  // AddChild returns the new item's number.
  const int project = tree.AddChild(0, "  Padded - p");
  tree.AddChild(project, "Two\r\nlines - t.htm");
  const QByteArray written = tree.Write(PageEncoding::Utf8);
  // Leading spaces are dropped, since they would read back as a level. CR and LF each become a
  // space, so "\r\n" leaves two spaces.
  EXPECT_EQ(written, "Padded - p\r\n\tTwo  lines - t.htm\r\n");
  EXPECT_EQ(ProjectTreeModel::Read(written).Tree.ItemCount(), 2);

  // Found by fuzzing: a first entry starting with an invisible byte-order mark read back
  // as a page without a project, and the whole file failed to load.
  const ProjectTreeModel::LoadResult odd = ProjectTreeModel::Read("\r\xEF\xBB\xBF Site - s\r\n");
  // The entry is preceded by a CR, a byte-order mark and a space.
  ASSERT_EQ(odd.Tree.ItemCount(), 1);
  const ProjectTreeModel::LoadResult again = ProjectTreeModel::Read(odd.Tree.Write(odd.Encoding));
  EXPECT_EQ(again.BadLine, 0);
  ASSERT_EQ(again.Tree.ItemCount(), 1);
  EXPECT_EQ(again.Tree.Text(1), "Site - s");
  // An entry of nothing but such marks is no entry, as it is written as an empty line.
  EXPECT_EQ(ProjectTreeModel::Read("Site - s\n\xEF\xBB\xBF\n").Tree.ItemCount(), 1);
}

}  // namespace
