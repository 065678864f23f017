/*
 * Tests ProgramFolder::Seed, which fills the user's data folder from the shipped folder. A first
 * start copies every file, and a second start rewrites nothing, not even the .shipped record kept
 * in the user folder. An upgrade updates only files the user left alone, and a shipped file
 * deleted by the user comes back. A folder that cannot be written, or a file where a folder is
 * needed, shows up in Errors. The user folder is Root/data, which the fixture never creates.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "file_permissions.h"
#include "qt_printers.h"

namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void Ship(const QString& name, const QByteArray& bytes) { Write(Shipped.filePath(name), bytes); }
  // mkpath makes parent folders so nested names such as template/default.htm work; Truncate lets a
  // shorter new version fully replace an old one.
  void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
  }
  // Reading a missing file gives "<missing>" instead of empty bytes, so an empty file can be told
  // apart from a missing one.
  QByteArray Mine(const QString& name) const {
    QFile file(User.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  ProgramFolder::SeedResult Start() {
    // The user folder is passed with a trailing slash.
    return ProgramFolder::Seed(Shipped.path(), User.path() + QLatin1Char('/'));
  }

  QTemporaryDir Shipped;
  QTemporaryDir Root;
  // This folder does not exist yet, so the first Start must create it. User is built from Root,
  // which is declared before it.
  QDir User{Root.path() + QStringLiteral("/data")};
};

TEST_F(ProgramFolderTest, FirstStartCopiesEverythingAndASecondChangesNothing) {
  Ship("TIPS.TXT", "tips");
  Ship("template/default.htm", "<HTML>");
  const auto first = Start();
  EXPECT_TRUE(first.Errors.isEmpty()) << first.Errors.join("; ").toStdString();
  EXPECT_EQ(first.Copied.size(), 2);
  EXPECT_EQ(Mine("template/default.htm"), "<HTML>");

  const QDateTime written = QFileInfo(User.filePath("TIPS.TXT")).lastModified();
  // A second start must leave the user folder's .shipped record byte for byte as it was.
  const QByteArray record = Mine(".shipped");
  const auto second = Start();
  EXPECT_TRUE(second.Copied.isEmpty() && second.Updated.isEmpty() && second.Errors.isEmpty());
  // An unchanged modification time shows the file was not rewritten.
  EXPECT_EQ(QFileInfo(User.filePath("TIPS.TXT")).lastModified(), written);
  EXPECT_EQ(Mine(".shipped"), record);
}

TEST_F(ProgramFolderTest, AnUpgradeUpdatesUntouchedFilesAndKeepsTheUsersOwn) {
  Ship("blkhlght.mnu", "menu v1");
  Ship("TIPS.TXT", "tips v1");
  Start();
  Write(User.filePath("blkhlght.mnu"), "my own menu");
  Write(User.filePath("project.dat"), "my projects");  // never shipped

  Ship("blkhlght.mnu", "menu v2");
  Ship("TIPS.TXT", "tips v2");
  Ship("project.dat", "an empty store");
  const auto upgrade = Start();
  // Only TIPS.TXT is updated. The menu the user edited is kept, and project.dat already existed,
  // so it is neither overwritten nor counted as copied.
  EXPECT_EQ(upgrade.Updated, QStringList{"TIPS.TXT"});
  EXPECT_TRUE(upgrade.Copied.isEmpty());
  EXPECT_EQ(Mine("TIPS.TXT"), "tips v2");
  EXPECT_EQ(Mine("blkhlght.mnu"), "my own menu");
  EXPECT_EQ(Mine("project.dat"), "my projects");

  // A file the user deleted comes back as shipped.
  QFile::remove(User.filePath("TIPS.TXT"));
  EXPECT_EQ(Start().Copied, QStringList{"TIPS.TXT"});
  EXPECT_EQ(Mine("TIPS.TXT"), "tips v2");
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeWrittenIsReported) {
  Ship("TIPS.TXT", "tips");
  QDir().mkpath(User.path());
  // Read and enter only, with no write.
  QFile::setPermissions(User.path(), QFile::ReadOwner | QFile::ExeOwner);
  const auto result = [this] {
    const FilePermissionsApply asUser;  // root too
    return Start();
  }();
  // Write access is given back before the assertions, so a failed ASSERT still lets QTemporaryDir
  // delete the folder.
  QFile::setPermissions(User.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_FALSE(result.Errors.isEmpty());
  EXPECT_TRUE(result.Errors.first().contains("TIPS.TXT")) << result.Errors.first().toStdString();
}

TEST_F(ProgramFolderTest, AFileInTheWayIsReportedAndNothingElseIsLost) {
  Ship("template/default.htm", "<HTML>");
  Ship("TIPS.TXT", "tips");
  // A file named template blocks template/default.htm. TIPS.TXT must still be copied, with exactly
  // one error, and the user's file left untouched.
  Write(User.filePath("template"), "a file where a folder should be");
  const auto result = Start();
  EXPECT_EQ(result.Copied, QStringList{"TIPS.TXT"});
  ASSERT_EQ(result.Errors.size(), 1);
  EXPECT_EQ(Mine("template"), "a file where a folder should be");
}

}  // namespace
