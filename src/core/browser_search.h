#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The browser masks in the order they are searched; the user's additional name follows.
QStringList BrowserMasks(const QString& additionalName);

// Executable files under `root` whose names match one of `masks` (wildcards, letter case
// ignored): every match of the first mask, then of the second, and so on; for each mask
// depth first, the files of a directory before its subdirectories, in the order the file
// system lists them. Symbolic links to directories are never entered (a loop would never
// end), nor are /proc, /sys, /dev or directories of another file system than `root`'s.
// `keepGoing` is asked every few hundred entries; when it says no, the walk stops and
// returns what it found so far.
QStringList SearchExecutables(const QString& root, const QStringList& masks,
                              const std::function<bool()>& keepGoing);

// The executables on `pathVariable` (a PATH value) matching `masks`, by mask, then by the
// order of the PATH's directories.
QStringList ExecutablesOnPath(const QStringList& masks, const QString& pathVariable);
