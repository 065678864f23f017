#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/page_text.h"

// Checks a page's markup with HTML Tidy's library (tidy-html5) and lists what it finds.
// The page is read as its bytes on disk, in its own encoding and line ends, and nothing is
// written: the check never changes the page. Each call works on a document of its own, so
// checks may run on any thread, several at once.

struct HtmlProblem {
  enum class Severity { Error, Warning, Info };
  int Line = 0;    // from 1
  int Column = 0;  // from 1, in characters of the line (a tab is one)
  Severity Level = Severity::Warning;
  QString Message;  // the library's own words, without the line and column
};

struct HtmlCheck {
  std::vector<HtmlProblem> Problems;  // in the order the library found them
  QString Failure;                    // set when the library could not read the page at all
};

HtmlCheck CheckHtml(const QByteArray& page, PageEncoding encoding);
