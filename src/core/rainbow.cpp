#include "core/rainbow.h"

#include <QTextBoundaryFinder>

namespace Rainbow {

namespace {
constexpr quint32 Step = 34;

QString Hex2(quint32 n) {
  return QStringLiteral("%1").arg(n & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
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

QString ColorDigits(ColorValue c) { return Hex2(c) + Hex2(c >> 8) + Hex2(c >> 16); }

QList<Unit> Units(const QString& text) {
  QList<Unit> units;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  int at = 0;
  while (at < text.size()) {
    const QChar c = text.at(at);
    int length = 0;
    bool tag = false;
    if (c == QLatin1Char('<')) {
      const int close = text.indexOf(QLatin1Char('>'), at);
      if (close > at) {
        length = close - at + 1;
        tag = true;
      }
    } else if (c == QLatin1Char('&')) {
      length = EntityLength(text, at);
    }
    if (length == 0) {
      graphemes.setPosition(at);
      const int next = graphemes.toNextBoundary();
      length = next > at ? next - at : 1;
    }
    units.append({text.mid(at, length), tag});
    at += length;
  }
  return units;
}

QString Rainbowize(const QString& text, const Options& options, std::mt19937& random) {
  const QStringList& names = HtmlColorNames();
  std::uniform_int_distribution<int> nameDraw(0, 14);  // never White
  std::uniform_int_distribution<int> channel(0, 254);
  ColorValue c = options.Base & 0xFFFFFF;
  QString result;
  result.reserve(text.size() * 30);
  for (const Unit& unit : Units(text)) {
    if (unit.Tag) {
      result += unit.Text;
      continue;
    }
    QString color;
    if (!options.UseRandom) {
      c = NextColor(c, options.RandomSteps, random);
      color = QLatin1Char('#') + ColorDigits(c);
    } else if (options.SixteenColorOnly) {
      color = names.at(nameDraw(random));
    } else {
      const int red = channel(random);
      const int green = channel(random);
      const int blue = channel(random);
      color = QLatin1Char('#') + ColorDigits(RgbColor(red, green, blue));
    }
    result += QStringLiteral("<FONT COLOR=\"") + color + QStringLiteral("\">") + unit.Text +
              QStringLiteral("</FONT>");
  }
  return result;
}

}  // namespace Rainbow
