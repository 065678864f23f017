#pragma once

#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdlib>

// Makes a folder refuse every write the way a read-only disk does. Permissions do not stop
// root, so as root the folder is bound over itself read-only; otherwise it loses its write
// permission. Everything is given back when the object goes.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path) : Path(std::move(path)) {}
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  ~ReadOnlyFolder() {
    if (Mounted) Run(QStringLiteral("umount '%1'"));
    if (Chmodded) QFile::setPermissions(Path, Saved);
  }

  // False when this machine lets the test do neither.
  bool Protect() {
    if (::geteuid() == 0) {
      Mounted = Run(QStringLiteral("mount --bind '%1' '%1' 2>/dev/null"));
      return Mounted && Run(QStringLiteral("mount -o remount,bind,ro '%1' 2>/dev/null"));
    }
    Saved = QFile::permissions(Path);
    Chmodded = QFile::setPermissions(Path, QFile::ReadOwner | QFile::ExeOwner);
    return Chmodded;
  }

 private:
  bool Run(const QString& command) const {
    return std::system(command.arg(Path).toLocal8Bit().constData()) == 0;
  }

  QString Path;
  bool Mounted = false;
  bool Chmodded = false;
  QFile::Permissions Saved;
};
