/*
 * Keeps the user's added words both in a file and in memory. Load fills the ordered List and the
 * Known lookup set from the file, skipping blank lines and repeats. Add writes the whole list with
 * the new word before it changes either one. A failed read sets Unreadable, which refuses every
 * Add until a later Load succeeds, so a file that exists is never replaced by a shorter list.
 */
#include "platform/user_dictionary.h"

#include <QFileInfo>

#include "core/page_text.h"
#include "platform/atomic_file.h"

bool UserDictionary::Load(QString* error) {
  List.clear();
  Known.clear();
  Unreadable = false;
  // A missing file counts as an empty list and leaves Unreadable false, so the first Add creates
  // the file.
  if (!QFileInfo::exists(Path)) return true;
  QByteArray bytes;
  if (!ReadWholeFile(Path, &bytes, error)) {
    Unreadable = true;
    return false;
  }
  // A list written elsewhere in Windows-1252 still reads; it is written back as UTF-8.
  const QString text = DecodePage(bytes).Text;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    const QString word = line.trimmed().toString();
    if (!word.isEmpty() && !Known.contains(word)) {
      List << word;
      Known.insert(word);
    }
  }
  return true;
}

bool UserDictionary::Add(const QString& word, QString* error) {
  if (Known.contains(word)) return true;
  if (Unreadable) {
    if (error)
      *error = QStringLiteral("%1 could not be read when spelling started, so it is not written.")
                   .arg(Path);
    return false;
  }
  // The new list is built on the side, so a failed write leaves List and Known exactly as they
  // were.
  const QStringList words = List + QStringList{word};
  if (!WriteFileAtomically(Path, (words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                           error))
    return false;
  List = words;
  Known.insert(word);
  return true;
}
