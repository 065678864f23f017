#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A page of the record and where its working copy is: empty when beside the page (its path
// with "_" appended), else the absolute path of the copy kept in the program's folder.
struct OpenPage {
  QString Page;
  QString WorkingCopy;
  bool operator==(const OpenPage& other) const {
    return Page == other.Page && WorkingCopy == other.WorkingCopy;
  }
};

// The record of the pages open in the editor (and of those whose recovery the user put off),
// read at the next start to find working copies left by a crash: one absolute path a line,
// UTF-8, followed by a line of a tab and the working copy's path when that is not beside the
// page. Empty lines and relative paths are skipped, so a damaged record only offers less.
QList<OpenPage> ParseOpenPages(const QByteArray& bytes);
QByteArray FormatOpenPages(const QList<OpenPage>& pages);
