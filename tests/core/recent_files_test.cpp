/*
 * Checks the recent-files list, a fixed four-entry list kept most recent first, and the
 * open-dialog filter built from the extension settings. It also checks how image files are told
 * apart by name.
 */
#include <gtest/gtest.h>

#include "core/file_filter.h"
#include "core/recent_files.h"
#include "qt_printers.h"

namespace {

TEST(RecentFilesTest, OpeningMovesAPathToTheTop) {
  struct Case {
    const char* opened;
    RecentFiles expected;
    bool changed;
  };
  RecentFiles files{"a", "b", "c", "d"};
  // The cases run in order on one list. Opening an entry moves it to the top, and a new path
  // pushes the last one out. Reopening the top entry reports no change. Letter case makes "A" a
  // different path from "a".
  const Case cases[] = {
      {"c", {"c", "a", "b", "d"}, true},  {"e", {"e", "c", "a", "b"}, true},
      {"e", {"e", "c", "a", "b"}, false}, {"A", {"A", "e", "c", "a"}, true},  // letter case counts
      {"a", {"a", "A", "e", "c"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetLastFiles(files, c.opened), c.changed) << c.opened;
    EXPECT_EQ(files, c.expected) << c.opened;
  }
}

TEST(RecentFilesTest, AnEmptyListFillsFromTheTop) {
  RecentFiles files;
  SetLastFiles(files, "x");
  SetLastFiles(files, "y");
  // An empty list still has four slots; names fill it from the top and push earlier ones down.
  EXPECT_EQ(files, (RecentFiles{"y", "x", "", ""}));
}

TEST(FileFilterTest, BuiltFromTheExtensionSettings) {
  struct Case {
    const char* extension;
    const char* graphics;
    const char* expected;
  };
  // Pairs of description and pattern are joined by "|", and each extension becomes "*.ext;". An
  // empty entry ends the list. Without web extensions the fallback is "*.htm;*.html", and without
  // graphics it is gif, jpg and png. Spaces are kept, so " bmp" gives "*. bmp;".
  const Case cases[] = {
      {"html,htm,shtm,shtml", "gif,jpg",
       "Web Documents|*.html;*.htm;*.shtm;*.shtml;|HTMLFiles|*.html|Graphics|*.gif;*.jpg;"
       "|Executable|*.exe|FrameSettings|*.set|JavaClass|*.class"},
      {"htm,,html", "",
       "Web Documents|*.htm;|HTMLFiles|*.html|Graphics|*.gif;*.jpg;*.png"
       "|Executable|*.exe|FrameSettings|*.set|JavaClass|*.class"},
      {"", "png, bmp",
       "Web Documents|*.htm;*.html|HTMLFiles|*.html|Graphics|*.png;*. bmp;"
       "|Executable|*.exe|FrameSettings|*.set|JavaClass|*.class"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildFileFilter(c.extension, c.graphics), c.expected) << c.extension;
}

TEST(FileFilterTest, ImageNamesAreToldByTheirExtensionAnywhereInTheName) {
  // gif, jpg and bmp count in any letter case, even before a later extension. png does not count,
  // and a name without a dot is not an image.
  for (const char* name : {"logo.gif", "PHOTO.JPG", "a.bmp", "x.gif.htm"})
    EXPECT_TRUE(IsImageFileName(name)) << name;
  for (const char* name : {"page.htm", "logo.png", "gif", ""})
    EXPECT_FALSE(IsImageFileName(name)) << name;
}

}  // namespace
