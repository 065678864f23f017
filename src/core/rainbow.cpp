#include "core/rainbow.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstring>
#include <optional>

namespace Rainbow {

namespace {
constexpr quint32 Step = 34;

void AppendHex2(QString& out, quint32 n) {
  static const char digits[] = "0123456789ABCDEF";
  out += QLatin1Char(digits[(n >> 4) & 0xF]);
  out += QLatin1Char(digits[n & 0xF]);
}

// Length of the entity at `at` ("&amp;", "&#169;"), 0 when there is none.
int EntityLength(const QString& text, int at) {
  int end = at + 1;
  while (end < text.size() && end - at <= 32) {
    const QChar c = text.at(end);
    if (c == QLatin1Char(';')) return end > at + 1 ? end - at + 1 : 0;
    if (!(c.isLetterOrNumber() || c == QLatin1Char('#'))) return 0;
    ++end;
  }
  return 0;
}

// Whether the character at `at` joins the one before it into one unit.
bool Joins(const QString& text, int at) {
  if (at >= text.size()) return false;
  const QChar c = text.at(at);
  return c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing ||
         c.category() == QChar::Mark_SpacingCombining || c.category() == QChar::Mark_Enclosing ||
         c.unicode() == 0x200D;
}

// Grapheme boundaries, worked out for the whole text only when a character needs them.
class Graphemes {
 public:
  explicit Graphemes(const QString& text) : Text(text) {}
  int Next(int at) {
    if (!Finder) Finder.emplace(QTextBoundaryFinder::Grapheme, Text);
    Finder->setPosition(at);
    return int(Finder->toNextBoundary());
  }

 private:
  const QString& Text;
  std::optional<QTextBoundaryFinder> Finder;
};

// The unit at `at`: its length, and whether it is a tag.
int UnitLength(const QString& text, int at, Graphemes& graphemes, bool* tag) {
  *tag = false;
  const QChar c = text.at(at);
  if (c == QLatin1Char('<')) {
    const int close = text.indexOf(QLatin1Char('>'), at);
    if (close > at) {
      *tag = true;
      return close - at + 1;
    }
  } else if (c == QLatin1Char('&')) {
    if (const int length = EntityLength(text, at)) return length;
  }
  // Most characters stand alone; only pairs, marks and line ends need the full rules.
  if (c != QLatin1Char('\r') && !c.isSurrogate() && !Joins(text, at + 1)) return 1;
  const int next = graphemes.Next(at);
  return next > at ? next - at : 1;
}
}  // namespace

ColorValue NextColor(ColorValue c, bool randomStep, std::mt19937& random) {
  quint32 r = c & 0xFF;
  quint32 g = c & 0xFF00;
  quint32 b = c & 0xFF0000;
  if (!randomStep) {
    r += Step;
    g += Step;
    b -= Step;
  } else {
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
      case 0:
        r += Step;
        break;
      case 1:
        b += Step;
        break;
      default:
        g += Step;
        break;
    }
  }
  // Red and blue change places; a sum that runs over six digits is cut back to them.
  return ((r << 16) + g + (b >> 16)) & 0xFFFFFF;
}

QString ColorDigits(ColorValue c) {
  QString digits;
  digits.reserve(6);
  AppendHex2(digits, c);
  AppendHex2(digits, c >> 8);
  AppendHex2(digits, c >> 16);
  return digits;
}

QList<Unit> Units(const QString& text) {
  QList<Unit> units;
  Graphemes graphemes(text);
  bool tag = false;
  for (int at = 0; at < text.size();) {
    const int length = UnitLength(text, at, graphemes, &tag);
    units.append({text.mid(at, length), tag});
    at += length;
  }
  return units;
}

QString Rainbowize(const QString& text, const Options& options, std::mt19937& random) {
  const QStringList& names = HtmlColorNames();
  std::uniform_int_distribution<int> nameDraw(0, 14);  // never White
  std::uniform_int_distribution<int> channel(0, 254);
  static const QString opening = QStringLiteral("<FONT COLOR=\"");
  static const QString middle = QStringLiteral("\">");
  static const QString closing = QStringLiteral("</FONT>");
  static const char digits[] = "0123456789ABCDEF";
  qsizetype longestColor = 7;  // "#RRGGBB"
  for (const QString& name : names) longestColor = std::max(longestColor, name.size());
  // Written straight into a buffer of the largest size it can take (every unit of one
  // character, coloured), then cut to what was written.
  QString result(text.size() * (1 + opening.size() + longestColor + middle.size() + closing.size()),
                 Qt::Uninitialized);
  QChar* out = result.data();
  const auto put = [&out](QStringView piece) {
    std::memcpy(static_cast<void*>(out), piece.data(), size_t(piece.size()) * sizeof(QChar));
    out += piece.size();
  };
  const auto putHex2 = [&out](quint32 n) {
    *out++ = QLatin1Char(digits[(n >> 4) & 0xF]);
    *out++ = QLatin1Char(digits[n & 0xF]);
  };
  Graphemes graphemes(text);
  ColorValue c = options.Base & 0xFFFFFF;
  bool tag = false;
  for (int at = 0; at < text.size();) {
    const int length = UnitLength(text, at, graphemes, &tag);
    const QStringView unit = QStringView(text).mid(at, length);
    at += length;
    if (tag) {
      put(unit);
      continue;
    }
    put(opening);
    if (options.UseRandom && options.SixteenColorOnly) {
      put(names.at(nameDraw(random)));
    } else {
      if (!options.UseRandom) {
        c = NextColor(c, options.RandomSteps, random);
      } else {
        const int red = channel(random);
        const int green = channel(random);
        const int blue = channel(random);
        c = RgbColor(red, green, blue);
      }
      *out++ = QLatin1Char('#');
      putHex2(c);
      putHex2(c >> 8);
      putHex2(c >> 16);
    }
    put(middle);
    put(unit);
    put(closing);
  }
  result.resize(out - result.constData());
  return result;
}

}  // namespace Rainbow
