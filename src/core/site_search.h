#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <vector>

// Find and replace across the pages of a site: plain text or a regular expression, with or
// without regard to letter case, whole words or anywhere. Pages are searched as their
// bytes read (UTF-8 or Windows-1252) and written back in the same encoding and line ends,
// every byte outside the matches as it was.

struct SiteSearchOptions {
  QString Text;
  bool Regex = false;
  bool MatchCase = false;
  bool WholeWords = false;  // no letter, digit or "_" just before or after a match
};

// One match: its length (in characters), its line (from 1) and column (from 0), and the
// text of that line.
struct TextMatch {
  qsizetype Length = 0;
  int Line = 1;
  int Column = 0;
  QString LineText;
};

class SiteSearch {
 public:
  explicit SiteSearch(const SiteSearchOptions& options);

  // False for an empty search or an expression that does not compile; Error() says why.
  bool IsValid() const { return Error.isEmpty(); }
  QString Problem() const { return Error; }

  std::vector<TextMatch> FindAll(const QString& text) const;
  // The text with every match replaced, and how many were. In an expression's replacement
  // \0 to \9 stand for the match and its groups and \\ for a backslash. Line breaks in the
  // replacement are written as the text's own.
  QString ReplaceAll(const QString& text, const QString& replacement, int* count) const;

  // False when the page's bytes cannot hold a match, which spares decoding most pages a
  // search does not concern. True when it cannot tell.
  bool MayMatch(QByteArrayView bytes) const;

  // The matches of plain ASCII text found in a page's bytes without decoding the page, as
  // FindAll finds them in its text; nothing when only FindAll can tell.
  std::optional<std::vector<TextMatch>> FindInBytes(const QByteArray& bytes) const;

 private:
  QString Expand(const QString& replacement, const QRegularExpressionMatch& match) const;

  SiteSearchOptions Options;
  QRegularExpression Expression;
  QString Error;
  QByteArray Quick;  // the text as ASCII bytes (lower case unless case matters), or empty
  bool QuickIgnoresCase = false;
};

// The matches in a page's bytes.
std::vector<TextMatch> SearchPageBytes(const QByteArray& bytes, const SiteSearch& search);

// The page's bytes with every match replaced, in the page's own encoding (a character it
// cannot hold written as a character reference) and line ends; `count` learns how many.
QByteArray ReplaceInPageBytes(const QByteArray& bytes, const SiteSearch& search,
                              const QString& replacement, int* count);
