#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The words the user added while spelling: a UTF-8 list, one word a line, in the program
// folder. Every addition writes the whole list anew, atomically.
class UserDictionary {
 public:
  explicit UserDictionary(const QString& path) : Path(path) {}

  // Reads the list; a missing file is an empty list. A file that is there but cannot be
  // read gives false with `error`, and is then never written over this run.
  bool Load(QString* error);
  const QStringList& Words() const { return List; }
  bool Contains(const QString& word) const { return Known.contains(word); }
  // Adds `word` to the file and the list. When the file cannot be written both stay as
  // they were and `error` says why.
  bool Add(const QString& word, QString* error);

 private:
  QString Path;
  QStringList List;
  QSet<QString> Known;
  bool Unreadable = false;
};
