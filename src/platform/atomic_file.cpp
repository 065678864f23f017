#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {
QString Reason(const QFileDevice& file) {
  switch (file.error()) {
    case QFileDevice::ResourceError:
      return QStringLiteral("the disk is full");
    case QFileDevice::PermissionsError:
      return QStringLiteral("permission denied");
    default:
      return file.errorString();
  }
}

QString SystemReason(int code) {
  if (code == ENOSPC || code == EDQUOT) return QStringLiteral("the disk is full");
  if (code == EACCES || code == EPERM) return QStringLiteral("permission denied");
  return QString::fromLocal8Bit(std::strerror(code));
}

// QSaveFile names its temporary file after the file with six characters and a dot added,
// which a name near the file system's limit cannot take. Such a file is written the same
// way through a short temporary name in its folder.
bool TemporaryNameFits(const QString& path) {
  const QFileInfo info(path);
  const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
  return limit <= 0 || QFile::encodeName(info.fileName()).size() + 7 <= limit;
}

bool WriteThroughShortName(const QString& path, std::initializer_list<QByteArrayView> pieces,
                           QString* error) {
  // A link is written through, as QSaveFile does, so the link stays a link.
  const QFileInfo link(path);
  const QString target = link.isSymLink() ? link.symLinkTarget() : path;
  const QByteArray targetName = QFile::encodeName(target);
  QByteArray temporary = QFile::encodeName(QFileInfo(target).absolutePath() + "/.qv-XXXXXX");
  auto fail = [&](int code) {
    if (error) *error = QStringLiteral("Could not write %1: %2.").arg(path, SystemReason(code));
    return false;
  };
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      if (error)
        *error = QStringLiteral("Could not write %1: the folder does not exist.").arg(path);
      return false;
    }
    return fail(errno);
  }
  auto abandon = [&](int code) {
    ::close(fd);
    ::unlink(temporary.constData());
    return fail(code);
  };
  for (const QByteArrayView piece : pieces) {
    for (qsizetype done = 0; done < piece.size();) {
      const ssize_t n = ::write(fd, piece.data() + done, size_t(piece.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return abandon(n < 0 ? errno : ENOSPC);
      done += n;
    }
  }
  // The file keeps its permissions; a new one gets those any new file gets.
  struct stat existing;
  mode_t mode;
  if (::stat(targetName.constData(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return abandon(errno);
  if (::fdatasync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temporary.constData());
    return fail(code);
  }
  if (::rename(temporary.constData(), targetName.constData()) != 0) {
    const int code = errno;
    ::unlink(temporary.constData());
    return fail(code);
  }
  return true;
}
}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  return WriteFileAtomically(path, {QByteArrayView(bytes)}, error);
}

bool WriteFileAtomically(const QString& path, std::initializer_list<QByteArrayView> pieces,
                         QString* error) {
  if (!TemporaryNameFits(path)) return WriteThroughShortName(path, pieces, error);
  QSaveFile file(path);
  auto fail = [&](const QString& why) {
    file.cancelWriting();
    if (error) *error = QStringLiteral("Could not write %1: %2.").arg(path, why);
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) {
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
      return fail(QStringLiteral("the folder does not exist"));
    return fail(Reason(file));
  }
  for (const QByteArrayView piece : pieces)
    if (!piece.isEmpty() && file.write(piece.data(), piece.size()) != piece.size())
      return fail(Reason(file));
  // QSaveFile::commit() can report success although its last buffered write failed
  // (seen on a full disk): flush first and check.
  if (!file.flush()) return fail(Reason(file));
  // QSaveFile::commit() ignores a failed sync, and the new bytes may then never reach the
  // disk: sync here, where a failure can still keep the old file.
  if (::fdatasync(file.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (!file.commit()) {
    if (error) *error = QStringLiteral("Could not write %1: %2.").arg(path, Reason(file));
    return false;
  }
  return true;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error) {
  // A folder opens like a file and reads as empty: that is no file to read.
  if (QFileInfo(path).isDir()) {
    if (error) *error = QStringLiteral("Could not read %1: it is a folder.").arg(path);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Could not read %1: %2.").arg(path, file.errorString());
    return false;
  }
  *bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = QStringLiteral("Could not read %1: %2.").arg(path, file.errorString());
    return false;
  }
  return true;
}
