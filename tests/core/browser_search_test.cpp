// The browser search's walk over a folder: executables only, masks in order, depth first,
// and never round a symbolic link loop.
#include "core/browser_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

namespace {

class BrowserSearchTest : public ::testing::Test {
 protected:
  void File(const QString& relative, bool executable) {
    const QString path = Root.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    ASSERT_TRUE(file.setPermissions(permissions));
  }
  QString Path(const QString& relative) const { return Root.filePath(relative); }

  QTemporaryDir Root;
};

TEST_F(BrowserSearchTest, ListsExecutablesByMaskDepthFirstWithoutFollowingLinks) {
  File("a/firefox", true);
  File("a/b/firefox-esr", true);
  File("a/b/opera", true);
  File("firefox.desktop", false);  // matches, but nobody runs it
  File("c/Chromium", true);
  // A loop back to the top and a link to a folder the walk already sees.
  ASSERT_EQ(::symlink(qPrintable(Root.path()), qPrintable(Path("a/b/loop"))), 0);
  ASSERT_EQ(::symlink(qPrintable(Path("a")), qPrintable(Path("c/again"))), 0);
  // A link to an executable is a program to run, and is listed.
  ASSERT_EQ(::symlink(qPrintable(Path("a/firefox")), qPrintable(Path("firefox-link"))), 0);

  const QStringList found =
      SearchExecutables(Root.path(), BrowserMasks(QStringLiteral("opera")), [] { return true; });
  // Every firefox* match before any chromium* one, the user's name last; a folder's files
  // before its subfolders.
  EXPECT_EQ(found, (QStringList{Path("firefox-link"), Path("a/firefox"), Path("a/b/firefox-esr"),
                                Path("c/Chromium"), Path("a/b/opera")}));
}

TEST_F(BrowserSearchTest, StopsWhenToldAndSkipsWhatCannotBeWalked) {
  File("a/firefox", true);
  for (int i = 0; i < 600; ++i) File(QStringLiteral("firefox%1").arg(i), true);
  int asked = 0;
  const QStringList found = SearchExecutables(Root.path(), BrowserMasks({}), [&] {
    return ++asked < 2;  // stop at the second question
  });
  EXPECT_EQ(asked, 2);
  EXPECT_GT(found.size(), 250);
  EXPECT_LT(found.size(), 600);
  EXPECT_FALSE(found.contains(Path("a/firefox")));
  EXPECT_TRUE(SearchExecutables(Path("missing"), BrowserMasks({}), [] { return true; }).isEmpty());
}

TEST_F(BrowserSearchTest, PathBrowsersComeByMaskThenByPathOrder) {
  File("bin1/chromium", true);
  File("bin2/firefox", true);
  File("bin2/chromium", true);
  File("bin2/firefox-notes", false);
  const QString path = Path("bin1") + ":" + Path("missing") + ":" + Path("bin2");
  EXPECT_EQ(ExecutablesOnPath(BrowserMasks({}), path),
            (QStringList{Path("bin2/firefox"), Path("bin1/chromium"), Path("bin2/chromium")}));
}

}  // namespace
