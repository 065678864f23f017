// A save killed or failed at any of its writes, syncs and renames leaves the old bytes or
// the new ones, never a mixture, and every failure names the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "qt_printers.h"

namespace {

struct SaveCall {
  QString Name;  // the system call
  int Number;    // its invocation number among calls of that name
  QString Line;  // as traced, for the failure message
  // A write, or the sync that carries written bytes to the disk: nothing can make up
  // for its failure. Other calls may fail into a fallback that still saves.
  bool MustFail;
};

class SaveFaultsTest : public ::testing::Test {
 protected:
  SaveFaultsTest() {
    Page = Dir.filePath("page.htm");
    Source = Dir.filePath("new.bin");
    Write(Source, New);
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  // Runs the save under strace with the given options; its exit code, -1 when killed.
  int RunSave(const QStringList& straceOptions, QString* errors = nullptr) {
    QProcess strace;
    strace.start("strace",
                 QStringList{"-qq"} + straceOptions + QStringList{SAVE_CHILD, Page, Source});
    EXPECT_TRUE(strace.waitForFinished(60000));
    if (errors) *errors = QString::fromLocal8Bit(strace.readAllStandardError());
    return strace.exitStatus() == QProcess::NormalExit ? strace.exitCode() : -1;
  }
  // Every write, sync and rename of the save that touches the page's folder.
  std::vector<SaveCall> TraceSave() {
    const QString log = Dir.filePath("trace.log");
    EXPECT_EQ(RunSave({"-y", "-o", log, "-e", "trace=" + Calls}), 0);
    std::vector<SaveCall> calls;
    QHash<QString, int> counts;
    bool unsynced = false;  // written since the last sync
    static const QRegularExpression call(QStringLiteral("^(\\w+)\\("));
    for (const QString& line : QString::fromLocal8Bit(Read(log)).split('\n')) {
      const QRegularExpressionMatch match = call.match(line);
      if (!match.hasMatch()) continue;
      const int number = ++counts[match.captured(1)];
      if (!line.contains(Dir.path()) || line.contains("new.bin")) continue;
      const QString name = match.captured(1);
      const bool sync = name.endsWith("sync");
      calls.push_back({name, number, line.left(160), name.contains("write") || (sync && unsynced)});
      unsynced = sync ? false : unsynced || name.contains("write");
    }
    QFile::remove(log);
    return calls;
  }

  void CheckEveryFault();

  const QString Calls =
      "write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2,link,linkat";
  const QByteArray Old = QByteArray(100000, 'o');
  const QByteArray New = QByteArray(300000, 'n') + "\n";
  QTemporaryDir Dir;
  QString Page, Source;
};

TEST_F(SaveFaultsTest, EveryWriteSyncAndRenameKilledOrFailedLeavesOldOrNewBytes) {
  // A usual name, and one whose temporary name must be shorter than name + suffix to fit
  // the file system's limit of 255 bytes.
  for (const QString& name : {QString("page.htm"), QString(246, 'p') + ".htm"}) {
    SCOPED_TRACE(name.size());
    QFile::remove(Page);
    Page = Dir.filePath(name);
    CheckEveryFault();
  }
}

void SaveFaultsTest::CheckEveryFault() {
  Write(Page, Old);
  const std::vector<SaveCall> calls = TraceSave();
  ASSERT_TRUE(Read(Page) == New) << "the undisturbed save did not save";
  QStringList names;
  for (const SaveCall& c : calls) names << c.Name;
  EXPECT_TRUE(names.contains("write")) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains("fsync") || names.contains("fdatasync"))
      << names.join(' ').toStdString();
  EXPECT_TRUE(names.filter("rename").size() + names.filter("link").size() > 0)
      << names.join(' ').toStdString();
  std::cout << "save calls: " << names.join(' ').toStdString() << "\n";

  for (const SaveCall& c : calls) {
    for (const QString fault : {"signal=KILL", "error=ENOSPC", "error=EIO", "error=EACCES"}) {
      SCOPED_TRACE((fault + " at " + c.Line).toStdString());
      Write(Page, Old);
      QString errors;
      const int code = RunSave({"-o", "/dev/null", "-e", "trace=" + c.Name, "-e",
                                QString("inject=%1:%2:when=%3").arg(c.Name, fault).arg(c.Number)},
                               &errors);
      const QByteArray after = Read(Page);
      if (fault.startsWith("signal")) {
        EXPECT_TRUE(after == Old || after == New) << "a mixture of " << after.size() << " bytes";
      } else if (code == 0) {
        // The save went on past the fault: then it saved.
        EXPECT_FALSE(c.MustFail) << "the failure went unnoticed";
        EXPECT_TRUE(after == New) << "reported as saved, but holds " << after.size() << " bytes";
      } else {
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(after == Old) << "a failed save left " << after.size() << " bytes";
        EXPECT_TRUE(errors.contains("Could not write " + Page)) << errors.toStdString();
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << "a failed save left files behind: "
            << QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
      }
      for (const QString& left : QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (Dir.filePath(left) != Page && left != "new.bin") QFile::remove(Dir.filePath(left));
    }
  }
}

}  // namespace
