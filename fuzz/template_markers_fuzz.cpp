// Template content: whatever follows a marker, the wizard's readers take it without
// crashing, and what the wizard writes settles: written again after being read, it is
// the same text, so nothing piles up from one Refresh to the next.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "core/template_markers.h"
#include "fuzz_check.h"

using namespace TemplateMarkers;

namespace {

const SystemColorLookup NoSystemColors = [](int) { return ColorValue(0); };

QStringList LinesOf(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

// Reads the content after a marker of `kind` and writes it as the wizard would.
QString ReadAndWrite(Kind kind, const QStringList& lines) {
  const Following after{[&lines](int n) { return lines.value(n); }, int(lines.size())};
  const int span = ContentSpan(kind, after);
  const auto line = [&](int n) { return n < span ? lines.value(n) : QString(); };
  switch (kind) {
    case Kind::Defaults:
      return WriteDefaults(ReadDefaults(line(0), line(1), line(2))).join(QStringLiteral("\r\n"));
    case Kind::Heading:
      return WriteHeading(ReadHeading(line(0)), NoSystemColors);
    case Kind::Text:
      return WriteText(ReadText(lines.mid(0, span)));
    case Kind::Image:
      return WriteImage(ReadImage(line(0)));
    case Kind::Link:
    case Kind::MailLink:
      return WriteLink(ReadLink(line(0), kind == Kind::MailLink));
    case Kind::Body:
      return WriteBody(ReadBody(line(0)));
    case Kind::Invalid:
      break;
  }
  return QString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Kind kind = Kind(data[0] % 7);
  const QStringList lines =
      LinesOf(QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  KindOf(lines.value(0));
  try {
    // Content in a shape of its own may be brought into the wizard's by the first write;
    // from the second on the text stays as it is.
    const QString first = ReadAndWrite(kind, lines);
    const QString second = ReadAndWrite(kind, LinesOf(first));
    FUZZ_CHECK(ReadAndWrite(kind, LinesOf(second)) == second);
  } catch (const std::invalid_argument&) {
    // A number that is none: the wizard reports it and writes nothing.
  }
  return 0;
}
