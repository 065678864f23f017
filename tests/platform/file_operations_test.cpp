// Copy, move, remove and folder making: each does all it was asked or leaves the disk as
// it was, never replaces a file, and says why it failed in the system's words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "file_faults.h"
#include "platform/file_operations.h"
#include "qt_printers.h"

namespace {

class FileOperationsTest : public ::testing::Test {
 protected:
  // The ASSERTs sit in a void helper, so a failure ends only this helper, not the test that called
  // it.
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // A file that cannot be opened reads as "(missing)" rather than as empty bytes, so it never
  // equals an expected page.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  // The names in a folder, hidden ones too: a failed command leaves no temporary file.
  static QStringList Names(const QString& folder) {
    // Hidden entries are listed so that a leftover dot-file is seen, "." and ".." are dropped, and
    // sorting by name lets whole lists be compared.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
  }
  QString Path(const QString& name) const { return Dir.filePath(name); }

  QTemporaryDir Dir;
  // Page is 20 * 1024 = 20480 bytes, more than the 8 KiB that FillLeaving leaves free in the
  // full-disk test, so it cannot fit there.
  const QByteArray Page = QByteArray(20 * 1024, 'p');
};

using Operation = std::function<bool(const QString&, const QString&, QString*)>;

// Name appears inside the expected error texts ("Could not copy ..."), and KeepsSource says
// whether the source must still exist after a successful run.
struct Command {
  const char* Name;
  Operation Run;
  bool KeepsSource;
};

const Command Commands[] = {{"copy", CopyFileSafely, true}, {"move", MoveFileSafely, false}};

// Each command runs twice, into the temporary folder and into the SmallDisk folder, which the
// permission test below treats as another file system, so a move is tried both as a rename and as
// a copy followed by a removal.
TEST_F(FileOperationsTest, CopyAndMoveWithinAndAcrossFileSystems) {
  SmallDisk other;
  // SmallDisk reports through Problem() when it could not be prepared, and the test is skipped
  // with that text rather than failed.
  if (!other.Problem().isEmpty()) GTEST_SKIP() << other.Problem().toStdString();
  for (const Command& command : Commands) {
    for (const QString& folder : {Dir.path(), other.Path()}) {
      // The loop runs four times (two commands into two folders), so each failure is labelled with
      // which pass it came from.
      SCOPED_TRACE(std::string(command.Name) + " into " + folder.toStdString());
      const QString source = Path("page.htm");
      const QString destination = folder + "/Copied Page.htm";
      Write(source, Page);
      // An unusual permission set (owner read and write, group read) proves at the check below
      // that permissions were carried over rather than given defaults.
      QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
      const QFile::Permissions permissions = QFile::permissions(source);
      QString error;
      ASSERT_TRUE(command.Run(source, destination, &error)) << error.toStdString();
      EXPECT_TRUE(Read(destination) == Page) << Read(destination).size() << " bytes arrived";
      EXPECT_EQ(QFile::permissions(destination), permissions);
      EXPECT_EQ(QFileInfo::exists(source), command.KeepsSource);
      // After a successful run, no name in the target folder contains ".quorvane".
      EXPECT_EQ(Names(folder).filter(".quorvane").size(), 0);
      // Both files are removed so the next pass starts clean; a destination left behind would make
      // the next run fail with "File exists".
      QFile::remove(destination);
      QFile::remove(source);
    }
  }
}

// The file at the destination, in any letter case, is never touched; the source stays.
TEST_F(FileOperationsTest, AnExistingDestinationOrAMissingSourceChangesNothing) {
  SmallDisk other;
  if (!other.Problem().isEmpty()) GTEST_SKIP() << other.Problem().toStdString();
  for (const Command& command : Commands) {
    for (const QString& folder : {Dir.path(), other.Path()}) {
      SCOPED_TRACE(std::string(command.Name) + " into " + folder.toStdString());
      const QString source = Path("page.htm");
      const QString taken = folder + "/taken.htm";
      Write(source, Page);
      Write(taken, "theirs");
      QString error;
      // The expected error takes the verb from command.Name, for example "Could not move <source>
      // to <taken>: File exists.".
      EXPECT_FALSE(command.Run(source, taken, &error));
      EXPECT_EQ(error,
                QString("Could not %1 %2 to %3: File exists.").arg(command.Name, source, taken));
      EXPECT_EQ(Read(taken), "theirs");
      EXPECT_TRUE(Read(source) == Page) << "the source was changed";

      // The same error string is reused, so this check sees only the text written by this failing
      // run.
      EXPECT_FALSE(command.Run(Path("gone.htm"), folder + "/new.htm", &error));
      EXPECT_EQ(error, QString("Could not %1 %2 to %3: No such file or directory.")
                           .arg(command.Name, Path("gone.htm"), folder + "/new.htm"));
      EXPECT_FALSE(QFileInfo::exists(folder + "/new.htm"));
      // The source is left in place and simply overwritten by Write on the next pass.
      QFile::remove(taken);
    }
  }
}

// A page too big for the room left: nothing at the destination, the source whole, and a
// retry with room succeeds.
TEST_F(FileOperationsTest, AFullDiskLeavesTheDestinationAsItWas) {
  SmallDisk small;
  if (!small.Problem().isEmpty()) GTEST_SKIP() << small.Problem().toStdString();
  for (const Command& command : Commands) {
    SCOPED_TRACE(command.Name);
    const QString source = Path("page.htm");
    const QString destination = small.Path("page.htm");
    Write(source, Page);
    // FillLeaving(8 * 1024) leaves 8192 bytes free, and the 20480-byte page must fail partway
    // through.
    ASSERT_TRUE(small.FillLeaving(8 * 1024));
    QString error;
    EXPECT_FALSE(command.Run(source, destination, &error));
    EXPECT_EQ(error, QString("Could not %1 %2 to %3: No space left on device.")
                         .arg(command.Name, source, destination));
    // Only the filler remains: no partial destination and no temporary file.
    EXPECT_EQ(Names(small.Path()), QStringList({"filler.bin"}));
    EXPECT_TRUE(Read(source) == Page) << "the source was changed";
    // After Empty the same call must succeed; for a move this removes the source, which the next
    // pass writes again.
    small.Empty();
    ASSERT_TRUE(command.Run(source, destination, &error)) << error.toStdString();
    EXPECT_TRUE(Read(destination) == Page) << Read(destination).size() << " bytes arrived";
    QFile::remove(destination);
  }
}

// The folder "locked" gets owner read and execute only, so its entries can be listed but none can
// be added or removed; secret.htm gets owner write only, so it cannot be read.
TEST_F(FileOperationsTest, WithoutPermissionNothingChangesAndTheReasonIsGiven) {
  SmallDisk other;
  if (!other.Problem().isEmpty()) GTEST_SKIP() << other.Problem().toStdString();
  const QString locked = Path("locked");
  const QString source = Path("page.htm");
  const QString unreadable = Path("secret.htm");
  const QString kept = locked + "/kept.htm";
  QDir().mkpath(locked);
  Write(source, Page);
  Write(unreadable, "secret");
  Write(kept, Page);
  QFile::setPermissions(unreadable, QFile::WriteOwner);
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  // asUser lives to the end of the test and so covers every permission check below.
  const FilePermissionsApply asUser;
  for (const Command& command : Commands) {
    SCOPED_TRACE(command.Name);
    QString error;
    // Only the ending of the text is checked here, and the folder must still hold just kept.htm.
    EXPECT_FALSE(command.Run(source, locked + "/page.htm", &error));
    EXPECT_TRUE(error.endsWith(": Permission denied.")) << error.toStdString();
    EXPECT_EQ(Names(locked), QStringList({"kept.htm"}));
    EXPECT_TRUE(Read(source) == Page) << "the source was changed";
  }
  QString error;
  // The copy fails on reading the source, and no empty or partial copy.htm may be left.
  EXPECT_FALSE(CopyFileSafely(unreadable, Path("copy.htm"), &error));
  EXPECT_EQ(error,
            "Could not copy " + unreadable + " to " + Path("copy.htm") + ": Permission denied.");
  EXPECT_FALSE(QFileInfo::exists(Path("copy.htm")));

  // Across file systems a move copies, then removes the source: when the source's folder
  // does not let it go, the copy goes again and the page stays where it was.
  EXPECT_FALSE(MoveFileSafely(kept, other.Path("kept.htm"), &error));
  EXPECT_EQ(error, "Could not move " + kept + " to " + other.Path("kept.htm") +
                       ": the original could not be removed, Permission denied.");
  EXPECT_FALSE(QFileInfo::exists(other.Path("kept.htm")));
  EXPECT_TRUE(Read(kept) == Page) << "the source was changed";
  // Owner write is given back so that the temporary folder and its contents can be deleted at
  // teardown.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// RemoveFile counts a path that does not exist as removed, and MakeFolder creates missing parents
// and accepts a folder that already exists, even with a trailing slash.
TEST_F(FileOperationsTest, RemoveAndFoldersSayWhy) {
  const QString locked = Path("locked");
  QDir().mkpath(locked);
  Write(locked + "/page.htm", "x");
  Write(Path("file"), "x");
  QString error;
  EXPECT_TRUE(RemoveFile(Path("never.htm"), &error)) << "a file that is not there is removed";
  EXPECT_TRUE(MakeFolder(Path("a/b/c"), &error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(Path("a/b/c")).isDir());
  EXPECT_TRUE(MakeFolder(Path("a/b/c/"), &error)) << "a folder that is there is made";
  // "file" is a regular file, so a folder beneath it fails with "Not a directory.".
  EXPECT_FALSE(MakeFolder(Path("file/sub"), &error));
  EXPECT_EQ(error, "Could not make the folder " + Path("file/sub") + ": Not a directory.");
  // RemoveFolder does not delete contents: a folder that is not empty is refused.
  EXPECT_FALSE(RemoveFolder(locked, &error));
  EXPECT_EQ(error, "Could not remove the folder " + locked + ": Directory not empty.");
  // The folder is locked only after the non-empty check, so that check fails for its own reason.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  {
    // The inner block limits asUser to the two checks that depend on permissions.
    const FilePermissionsApply asUser;
    EXPECT_FALSE(RemoveFile(locked + "/page.htm", &error));
    EXPECT_EQ(error, "Could not delete " + locked + "/page.htm: Permission denied.");
    EXPECT_FALSE(MakeFolder(locked + "/sub", &error));
    EXPECT_EQ(error, "Could not make the folder " + locked + "/sub: Permission denied.");
  }
  EXPECT_TRUE(QFileInfo::exists(locked + "/page.htm"));
  // Owner write is given back so that teardown can delete the folder and its page.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
