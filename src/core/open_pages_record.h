#pragma once

#include <QByteArray>
#include <QStringList>

// The record of the pages open in the editor (and of those whose recovery the user put off),
// read at the next start to find working copies left by a crash: one absolute path a line,
// UTF-8. Empty lines and relative paths are skipped, so a damaged record only offers less.
QStringList ParseOpenPages(const QByteArray& bytes);
QByteArray FormatOpenPages(const QStringList& paths);
