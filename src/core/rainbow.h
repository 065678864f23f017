#pragma once

#include <QString>
#include <QStringList>
#include <random>

#include "core/color_value.h"

// Rainbowized text: every character in a FONT element of its own colour.
namespace Rainbow {

struct Options {
  bool UseRandom = false;
  bool SixteenColorOnly = false;
  bool RandomSteps = false;  // "Generate:" is "Random"
  ColorValue Base = RgbColor(255, 0, 0);
};

// The next colour of the sequence, kept to 24 bits. A random step takes one of three
// draws from `random`.
ColorValue NextColor(ColorValue c, bool randomStep, std::mt19937& random);
// Six upper-case digits: red, green, blue.
QString ColorDigits(ColorValue c);

// The units that are coloured one by one: a character as the user sees it (never half of
// a pair beyond the Basic Multilingual Plane), an entity, or a line break. Tags are units
// that pass through uncoloured.
struct Unit {
  QString Text;
  bool Tag = false;
};
QList<Unit> Units(const QString& text);

QString Rainbowize(const QString& text, const Options& options, std::mt19937& random);

}  // namespace Rainbow
