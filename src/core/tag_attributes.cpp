#include "core/tag_attributes.h"

namespace {

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Where a name (of a tag or an attribute) ends.
qsizetype NameEnd(QStringView text, qsizetype at, bool attribute) {
  const qsizetype size = text.size();
  // A name takes at least one character, so "=" or "/" cannot stall the reader.
  qsizetype end = at + 1;
  while (end < size) {
    const QChar c = text[end];
    if (IsBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/') ||
        (attribute && c == QLatin1Char('=')))
      break;
    ++end;
  }
  return end;
}

qsizetype SkipBlanks(QStringView text, qsizetype at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

}  // namespace

TagReading ReadTag(QStringView text, qsizetype at) {
  TagReading tag;
  const qsizetype size = text.size();
  qsizetype i = at;
  if (i < size && text[i] == QLatin1Char('<')) {
    ++i;
    if (i < size && !IsBlank(text[i]) && text[i] != QLatin1Char('>')) {
      const qsizetype end = NameEnd(text, i, false);
      tag.Name = text.mid(i, end - i);
      i = end;
    }
  }
  while (true) {
    while (i < size && (IsBlank(text[i]) || text[i] == QLatin1Char('/'))) ++i;
    if (i >= size) break;
    if (text[i] == QLatin1Char('>')) {
      ++i;
      break;
    }
    TagAttribute attribute;
    attribute.NameAt = i;
    const qsizetype nameEnd = NameEnd(text, i, true);
    attribute.Name = text.mid(i, nameEnd - i);
    i = SkipBlanks(text, nameEnd);
    if (i < size && text[i] == QLatin1Char('=')) {
      attribute.HasValue = true;
      i = SkipBlanks(text, i + 1);
      if (i < size && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        const QChar quote = text[i];
        qsizetype close = text.indexOf(quote, i + 1);
        if (close < 0) close = size;
        attribute.Value = text.mid(i + 1, close - i - 1);
        i = std::min(close + 1, size);
      } else {
        const qsizetype start = i;
        while (i < size && !IsBlank(text[i]) && text[i] != QLatin1Char('>')) ++i;
        attribute.Value = text.mid(start, i - start);
      }
    }
    tag.Attributes.push_back(std::move(attribute));
  }
  tag.End = i;
  return tag;
}

std::optional<QString> AttributeValue(QStringView tagText, QStringView name) {
  const qsizetype start = SkipBlanks(tagText, 0);
  for (const TagAttribute& attribute : ReadTag(tagText, start).Attributes)
    if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0) return attribute.Value.toString();
  return std::nullopt;
}
