#include "core/tag_attributes.h"

#include <algorithm>

namespace {

bool EndsName(QChar c) {
  return c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/');
}

}  // namespace

std::optional<QString> AttributeValue(QStringView tagText, QStringView name) {
  const qsizetype size = tagText.size();
  qsizetype at = 0;
  auto skipBlanks = [&] {
    while (at < size && tagText[at].isSpace()) ++at;
  };
  if (size > 0 && tagText[0] == QLatin1Char('<')) {
    at = 1;
    while (at < size && !EndsName(tagText[at])) ++at;  // the element's name
  }
  while (true) {
    while (at < size && (tagText[at].isSpace() || tagText[at] == QLatin1Char('/'))) ++at;
    if (at >= size || tagText[at] == QLatin1Char('>')) return std::nullopt;
    const qsizetype nameStart = at++;  // a stray "=" is read as a name, as browsers do
    while (at < size && !EndsName(tagText[at])) ++at;
    const QStringView attribute = tagText.mid(nameStart, at - nameStart);
    skipBlanks();
    if (at >= size || tagText[at] != QLatin1Char('=')) {
      // No value given; the next attribute starts here.
      continue;
    }
    ++at;
    skipBlanks();
    qsizetype valueStart = at;
    qsizetype valueEnd = at;
    if (at < size && (tagText[at] == QLatin1Char('"') || tagText[at] == QLatin1Char('\''))) {
      const QChar quote = tagText[at];
      valueStart = at + 1;
      valueEnd = tagText.indexOf(quote, valueStart);
      if (valueEnd < 0) valueEnd = size;  // an open quote runs to the end of the text
      at = std::min(valueEnd + 1, size);
    } else {
      while (valueEnd < size && !tagText[valueEnd].isSpace() &&
             tagText[valueEnd] != QLatin1Char('>'))
        ++valueEnd;
      at = valueEnd;
    }
    if (attribute.compare(name, Qt::CaseInsensitive) == 0)
      return tagText.mid(valueStart, valueEnd - valueStart).toString();
  }
}
