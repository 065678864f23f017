#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/page_references.h"

// The link check of a whole site: every page of a project read once, each reference
// (files, pictures, frames, style sheets and what they name, image maps, anchors in the
// same or another page) resolved on disk, and the web addresses gathered for the network
// check.

// One row of the report: a reference that does not lead where it says, or a web address
// and what became of it.
struct LinkFinding {
  QString Page;  // relative to the project folder, "/" between parts
  int Line = 1;
  int Column = 0;
  QString What;       // "Link", "Picture", "Anchor", ...
  QString Reference;  // the value as the page has it
  QString Problem;    // what is wrong, or where a redirect led
};

// A place a web address is used.
struct ExternalUse {
  QString Page;
  int Line = 1;
  int Column = 0;
  QString What;
  QString Reference;
};

struct SiteLinkReport {
  std::vector<LinkFinding> Broken;  // local problems, page by page in page order
  // Web addresses (without "#fragment") in the order first met, and where each is used.
  QStringList Urls;
  QHash<QString, std::vector<ExternalUse>> UsesOf;
  QStringList Unreadable;  // pages that could not be read
  int PagesRead = 0;
  int ReferencesChecked = 0;
};

// Checks `pages` (names relative to `folder`); style sheets they link inside the folder are
// read too, once each. Web addresses are gathered only when `withExternal` is set.
SiteLinkReport CheckSiteLinks(const QString& folder, const QStringList& pages, bool withExternal);

// What the report calls a reference of this kind in this tag.
QString ReferenceWhat(ReferenceKind kind, const QString& tag);

// A web address for the network check when the value is one ("http:", "https:" or "//"),
// without its fragment; empty otherwise.
QString ExternalUrl(const QString& value);

// The report as CSV (RFC 4180: fields with a comma, quote or line break quoted, quotes
// doubled, CR LF between records), UTF-8, with a header line.
QByteArray LinkReportCsv(const std::vector<LinkFinding>& rows);
