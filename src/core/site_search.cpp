#include "core/site_search.h"

#include <cstring>

#include "core/page_references.h"
#include "core/page_text.h"
#include "core/text_points.h"

namespace {

bool IsAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Whether `needle` (ASCII, lower case) occurs in `bytes` ignoring the case of ASCII
// letters.
bool ContainsIgnoringCase(QByteArrayView bytes, const QByteArray& needle) {
  const qsizetype n = needle.size();
  if (n == 0) return true;
  const char first = needle[0];
  const char firstUpper = (first >= 'a' && first <= 'z') ? char(first - 32) : first;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i + n <= size; ++i) {
    const char c = data[i];
    if (c != first && c != firstUpper) continue;
    qsizetype k = 1;
    for (; k < n; ++k) {
      char b = data[i + k];
      if (b >= 'A' && b <= 'Z') b = char(b + 32);
      if (b != needle[k]) break;
    }
    if (k == n) return true;
  }
  return false;
}

}  // namespace

SiteSearch::SiteSearch(const SiteSearchOptions& options) : Options(options) {
  if (options.Text.isEmpty()) {
    Error = QStringLiteral("Type the text to look for.");
    return;
  }
  QString pattern = options.Regex ? options.Text : QRegularExpression::escape(options.Text);
  if (options.WholeWords) {
    // A word may not go on past either end of the match; an end that is not part of a
    // word ("<a href=") needs nothing there.
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const bool wordStart = options.Regex || isWord(options.Text.front());
    const bool wordEnd = options.Regex || isWord(options.Text.back());
    pattern = (wordStart ? QStringLiteral("(?<!\\w)(?:") : QStringLiteral("(?:")) + pattern +
              (wordEnd ? QStringLiteral(")(?!\\w)") : QStringLiteral(")"));
  }
  QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
  if (!options.MatchCase) flags |= QRegularExpression::CaseInsensitiveOption;
  Expression.setPattern(pattern);
  Expression.setPatternOptions(flags);
  if (!Expression.isValid()) {
    Error = QStringLiteral("The regular expression is not valid: ") + Expression.errorString() +
            QStringLiteral(" (at character ") +
            QString::number(Expression.patternErrorOffset() + 1) + QLatin1Char(')');
    return;
  }
  Expression.optimize();
  // Plain ASCII text can be looked for in the bytes of either encoding as it is. Ignoring
  // case, "k" and "s" also match the Kelvin sign and the long s, which no ASCII look finds.
  if (!options.Regex && IsAscii(options.Text)) {
    const QString lower = options.Text.toLower();
    if (options.MatchCase) {
      Quick = options.Text.toLatin1();
    } else if (!lower.contains(QLatin1Char('k')) && !lower.contains(QLatin1Char('s'))) {
      Quick = lower.toLatin1();
      QuickIgnoresCase = true;
    }
  }
}

bool SiteSearch::MayMatch(QByteArrayView bytes) const {
  if (!IsValid()) return false;
  if (Quick.isEmpty()) return true;
  return QuickIgnoresCase ? ContainsIgnoringCase(bytes, Quick) : bytes.indexOf(Quick) >= 0;
}

std::vector<TextMatch> SiteSearch::FindAll(const QString& text) const {
  std::vector<TextMatch> matches;
  if (!IsValid()) return matches;
  LinePlaces places(text);
  QRegularExpressionMatchIterator found = Expression.globalMatch(text);
  while (found.hasNext()) {
    const QRegularExpressionMatch match = found.next();
    TextMatch one;
    one.Start = match.capturedStart();
    one.Length = match.capturedLength();
    std::tie(one.Line, one.Column) = places.At(one.Start);
    const qsizetype lineStart = one.Start - one.Column;
    qsizetype lineEnd = lineStart;
    while (lineEnd < text.size() && text[lineEnd] != QLatin1Char('\n') &&
           text[lineEnd] != QLatin1Char('\r'))
      ++lineEnd;
    one.LineText = text.mid(lineStart, lineEnd - lineStart);
    matches.push_back(std::move(one));
  }
  return matches;
}

QString SiteSearch::Expand(const QString& replacement, const QRegularExpressionMatch& match) const {
  if (!Options.Regex) return replacement;
  QString out;
  for (qsizetype i = 0; i < replacement.size(); ++i) {
    const QChar c = replacement[i];
    if (c == QLatin1Char('\\') && i + 1 < replacement.size()) {
      const QChar next = replacement[i + 1];
      if (next.isDigit() && next.unicode() < 0x80) {
        out += match.captured(next.digitValue());
        ++i;
        continue;
      }
      if (next == QLatin1Char('\\')) {
        out += next;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString SiteSearch::ReplaceAll(const QString& text, const QString& replacement, int* count) const {
  int made = 0;
  QString out;
  if (IsValid()) {
    QString lineBreak = LineBreakOf(text);
    const bool breaks =
        replacement.contains(QLatin1Char('\n')) || replacement.contains(QLatin1Char('\r'));
    const QString written =
        breaks && !lineBreak.isEmpty() ? WithLineBreaks(replacement, lineBreak) : replacement;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator found = Expression.globalMatch(text);
    while (found.hasNext()) {
      const QRegularExpressionMatch match = found.next();
      out += QStringView(text).mid(copied, match.capturedStart() - copied);
      out += Expand(written, match);
      copied = match.capturedEnd();
      ++made;
    }
    if (made) out += QStringView(text).mid(copied);
  }
  if (count) *count = made;
  return made ? out : text;
}

std::vector<TextMatch> SearchPageBytes(const QByteArray& bytes, const SiteSearch& search) {
  if (!search.MayMatch(bytes)) return {};
  return search.FindAll(DecodePage(bytes).Text);
}

QByteArray ReplaceInPageBytes(const QByteArray& bytes, const SiteSearch& search,
                              const QString& replacement, int* count) {
  if (count) *count = 0;
  if (!search.MayMatch(bytes)) return bytes;
  int made = 0;
  const QString text = search.ReplaceAll(DecodePage(bytes).Text, replacement, &made);
  if (count) *count = made;
  if (!made) return bytes;
  return EncodePage(text, DetectEditedPageEncoding(bytes));
}
