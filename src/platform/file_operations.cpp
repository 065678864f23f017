/*
 * Carries out file commands with POSIX calls. Each public function encodes its paths, works
 * through helpers that return 0 or an error number, and on failure writes a sentence with the
 * system's reason into *error when that pointer is not null. A file takes a new name only through
 * PlaceNoReplace: CopyBytes fills a temporary file and then places it, and Move renames, or across
 * file systems copies and then removes the source. Descriptor closes each open file on every
 * return path.
 */
#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// "a/b" gives "a", "/x" gives "/" and a bare "x" gives ".", so the temporary file lands in the
// destination's folder.
QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : Fd(fd) {}
  ~Descriptor() {
    if (Fd >= 0) ::close(Fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return Fd; }
  // Closes now, for the error a delayed write can still report; 0 or the error number.
  int Close() {
    // Fd becomes -1 first, so the destructor does not close the descriptor a second time.
    const int fd = Fd;
    Fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int Fd;
};

// Gives `from` the name `to` unless something has that name already; 0 or the error
// number (EXDEV when they lie on different file systems).
int PlaceNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  // These errors mean the flag is not supported. Any other error, EEXIST or EXDEV among them, is
  // the answer.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without that kind of rename: a hard link refuses an existing name too.
  if (::link(from.constData(), to.constData()) == 0) {
    // Once linked, the source name goes. If it cannot, the new link is removed, so the file keeps
    // a single name.
    if (::unlink(from.constData()) == 0) return 0;
    const int failed = errno;
    ::unlink(to.constData());
    return failed;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
  // Nor links (FAT): look, then rename.
  struct stat existing;
  // lstat, so a symbolic link whose target is gone still counts as a taken name.
  if (::lstat(to.constData(), &existing) == 0) return EEXIST;
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
// interrupted by a signal is retried.
int WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size_t(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= written;
  }
  return 0;
}

// Copies through a temporary file beside the destination; 0 or the error number.
int CopyBytes(const QByteArray& from, const QByteArray& to) {
  Descriptor in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) return errno;
  struct stat source;
  if (::fstat(in.Get(), &source) != 0) return errno;
  if (S_ISDIR(source.st_mode)) return EISDIR;
  if (!S_ISREG(source.st_mode)) return ENOTSUP;
  // A short name of its own, so that it fits wherever the destination's name fits.
  QByteArray temporary = FolderOf(to) + "/.quorvane-XXXXXX";
  // mkostemp replaces the X's in place, so temporary then names the file it made, for the rename
  // or unlink below.
  Descriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
  if (out.Get() < 0) return errno;
  int result = 0;
  char buffer[65536];
  while (result == 0) {
    const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = errno;
    if (got <= 0) break;
    result = WriteAll(out.Get(), buffer, got);
  }
  // mkostemp makes a file only its owner can read. The source's permission bits are put on it
  // before it takes the name.
  if (result == 0 && ::fchmod(out.Get(), source.st_mode & 07777) != 0) result = errno;
  // On the disk before it takes the name: a crash never leaves a short file under it.
  if (result == 0 && ::fdatasync(out.Get()) != 0) result = errno;
  const int closed = out.Close();
  // The first error wins: a close error counts only when everything before it went well.
  if (result == 0) result = closed;
  if (result == 0) result = PlaceNoReplace(temporary, to);
  // Every failure, EEXIST from the placing included, removes the temporary file.
  if (result != 0) ::unlink(temporary.constData());
  return result;
}

}  // namespace

// exists() is false for a link whose target is gone, and isSymLink keeps such a name. Otherwise
// the folder is listed, hidden and system entries included, and the first name that is equal when
// case is ignored is returned. A missing folder lists nothing, so the result is empty.
QString ExistingNameIgnoringCase(const QString& path) {
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink()) return info.fileName();
  const QStringList names = info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
  for (const QString& name : names)
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return name;
  return QString();
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool CopyFileSafely(const QString& from, const QString& to, QString* error) {
  const int result = CopyBytes(Native(from), Native(to));
  if (result == 0) return true;
  if (error)
    *error = QStringLiteral("Could not copy %1 to %2: %3.").arg(from, to, SystemReason(result));
  return false;
}

namespace {
// Across file systems the file is copied and the source removed. When the source cannot be
// removed, the copy is removed too, and step adds that to the message before the reason.
bool Move(const QString& from, const QString& to, const QString& verb, QString* error) {
  const QByteArray source = Native(from);
  const QByteArray destination = Native(to);
  int result = PlaceNoReplace(source, destination);
  QString step;
  if (result == EXDEV) {
    result = CopyBytes(source, destination);
    if (result == 0 && ::unlink(source.constData()) != 0) {
      result = errno;
      ::unlink(destination.constData());
      step = QStringLiteral("the original could not be removed, ");
    }
  }
  if (result == 0) return true;
  if (error)
    *error = QStringLiteral("Could not %1 %2 to %3: %4%5.")
                 .arg(verb, from, to, step, SystemReason(result));
  return false;
}
}  // namespace

bool MoveFileSafely(const QString& from, const QString& to, QString* error) {
  return Move(from, to, QStringLiteral("move"), error);
}

bool RenameFileSafely(const QString& from, const QString& to, QString* error) {
  return Move(from, to, QStringLiteral("rename"), error);
}

bool CreateFileWith(const QString& path, const QByteArray& bytes, QString* error) {
  const QByteArray name = Native(path);
  // O_EXCL makes an existing name fail with EEXIST. The umask narrows the 0666 mode.
  Descriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    const int failed = errno;
    if (error) *error = QStringLiteral("Could not create %1: %2.").arg(path, SystemReason(failed));
    return false;
  }
  int result = WriteAll(file.Get(), bytes.constData(), bytes.size());
  if (result == 0 && ::fdatasync(file.Get()) != 0) result = errno;
  const int closed = file.Close();
  if (result == 0) result = closed;
  if (result == 0) return true;
  ::unlink(name.constData());  // a file cut short is no file
  if (error) *error = QStringLiteral("Could not create %1: %2.").arg(path, SystemReason(result));
  return false;
}

bool RemoveFile(const QString& path, QString* error) {
  if (::unlink(Native(path).constData()) == 0 || errno == ENOENT) return true;
  const int failed = errno;
  if (error) *error = QStringLiteral("Could not delete %1: %2.").arg(path, SystemReason(failed));
  return false;
}

// Makes each prefix that ends just before a slash or at the end: "/a/b/" tries "/a", then "/a/b".
// Empty parts from a leading, doubled or trailing slash are skipped. An empty path makes nothing
// and succeeds.
bool MakeFolder(const QString& path, QString* error) {
  const QByteArray whole = Native(path);
  int result = 0;
  for (qsizetype end = 1; end <= whole.size() && result == 0; ++end) {
    if (end < whole.size() && whole[end] != '/') continue;
    if (whole[end - 1] == '/') continue;
    const QByteArray part = whole.left(end);
    if (::mkdir(part.constData(), 0777) == 0) continue;
    if (errno != EEXIST) {
      result = errno;
      break;
    }
    // The name exists. stat follows links, so a link to a folder passes, while a file gives
    // ENOTDIR.
    struct stat existing;
    if (::stat(part.constData(), &existing) != 0)
      result = errno;
    else if (!S_ISDIR(existing.st_mode))
      result = ENOTDIR;
  }
  if (result == 0) return true;
  if (error)
    *error = QStringLiteral("Could not make the folder %1: %2.").arg(path, SystemReason(result));
  return false;
}

bool RemoveFolder(const QString& path, QString* error) {
  if (::rmdir(Native(path).constData()) == 0) return true;
  const int failed = errno;
  if (error)
    *error = QStringLiteral("Could not remove the folder %1: %2.").arg(path, SystemReason(failed));
  return false;
}
