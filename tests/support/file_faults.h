#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "file_permissions.h"

// A small file system of its own (a tmpfs on a temporary folder, unmounted at the end),
// for a full disk and for moves between file systems. Mounting needs root; where it is
// refused, Problem() says why and the test skips.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes = 256 * 1024) {
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (!Folder.isValid())
      Why = QStringLiteral("no temporary folder");
    else if (::mount("tmpfs", QFile::encodeName(Folder.path()).constData(), "tmpfs",
                     MS_NOSUID | MS_NODEV, options.constData()) != 0)
      Why = QStringLiteral("a tmpfs cannot be mounted here: ") + std::strerror(errno);
    else
      Mounted = true;
  }
  ~SmallDisk() {
    if (Mounted) ::umount2(QFile::encodeName(Folder.path()).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  QString Problem() const { return Why; }
  QString Path(const QString& name = QString()) const {
    return name.isEmpty() ? Folder.path() : Folder.filePath(name);
  }
  // Takes up the room until only about `left` bytes are free.
  bool FillLeaving(qint64 left) {
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(Folder.path()).constData(), &disk) != 0) return false;
    const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    QFile filler(Path(QStringLiteral("filler.bin")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return free <= left || filler.write(QByteArray(free - left, 'f')) == free - left;
  }
  void Empty() { QFile::remove(Path(QStringLiteral("filler.bin"))); }

 private:
  QTemporaryDir Folder;
  bool Mounted = false;
  QString Why;
};
