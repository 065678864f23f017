#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its own files. The shipped data is read-only (under the
// install prefix, or the build's share folder); the program directory the program
// works in is per user and seeded from it.
namespace ProgramFolder {

// $XDG_DATA_HOME/Halvorend/Quorvane/ (by default ~/.local/share/...), ending in "/".
QString UserDir();
// <prefix>/share/quorvane/ beside the executable's bin/, ending in "/".
QString ShippedDir();

struct SeedResult {
  QStringList Copied;   // were missing
  QStringList Updated;  // were still as an earlier version shipped them
  QStringList Errors;   // what could not be copied, and why
};

// Copies every shipped file that is missing in `userDir`, updates the ones the user never
// changed, and never touches a file the user changed or made. The record of what was
// shipped is kept in `userDir` as ".shipped".
SeedResult Seed(const QString& shippedDir, const QString& userDir);

}  // namespace ProgramFolder
