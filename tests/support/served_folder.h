#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The fresh folder a test server serves, where tests prepare and check the server's files.
class ServedFolder {
 public:
  QString Root() const { return Folder.path(); }
  QString Path(const QString& name) const { return Folder.filePath(name); }
  // The file's bytes, or "<missing>".
  QByteArray Read(const QString& name) const;
  // Writes a file, making its folders.
  void Put(const QString& name, const QByteArray& bytes) const;

 protected:
  QTemporaryDir Folder;
};
