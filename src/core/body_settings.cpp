/*
 * Converts between a page's BODY start tag and PageBodySettings. SetBodyVars fills a fresh default
 * struct from the tag's attributes and copies it into the caller's settings only after every
 * conversion has succeeded. BuildBodyTag compares the settings the dialog opened with against
 * those it closes with. It collects a list of set-or-remove attribute edits and has EditTag apply
 * them to the tag text, so attributes it does not touch stay as written.
 */
#include "core/body_settings.h"

#include <QFileInfo>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "core/effects_html.h"
#include "core/tag_attributes.h"

namespace {

// Throws rather than returning 0, so a value such as "10px" or an empty text leaves the caller's
// settings unchanged.
int MarginOf(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok)
    throw std::invalid_argument(
        QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  return value;
}

}  // namespace

void SetBodyVars(const QString& tag, PageBodySettings& settings) {
  // Starts from the defaults, so anything the tag omits reads as what a browser shows. It is
  // copied out only at the end, so an exception thrown partway leaves `settings` as it was.
  PageBodySettings read;
  auto value = [&](const char* name, const std::function<void(const QString&)>& take) {
    // Calls `take` only when the tag has the attribute; absent ones keep their default.
    if (const std::optional<QString> v = AttributeValue(tag, QString::fromLatin1(name))) take(*v);
  };
  value("BACKGROUND", [&](const QString& v) { read.BackgroundImage = v; });
  value("TEXT", [&](const QString& v) { read.Text = HexToColor(v); });
  value("LINK", [&](const QString& v) { read.Link = HexToColor(v); });
  value("VLINK", [&](const QString& v) { read.VLink = HexToColor(v); });
  value("ALINK", [&](const QString& v) { read.ALink = HexToColor(v); });
  value("BGCOLOR", [&](const QString& v) { read.Background = HexToColor(v); });
  value("RIGHTMARGIN", [&](const QString& v) { read.RightMargin = MarginOf(v); });
  value("LEFTMARGIN", [&](const QString& v) { read.LeftMargin = MarginOf(v); });
  value("TOPMARGIN", [&](const QString& v) { read.TopMargin = MarginOf(v); });
  value("BOTTOMMARGIN", [&](const QString& v) { read.BottomMargin = MarginOf(v); });
  // Only the attribute's presence counts; its value is not checked.
  read.FixedBackground = AttributeValue(tag, u"BGPROPERTIES").has_value();
  settings = read;
}

QString BuildBodyTag(const QString& tag, const PageBodySettings& shown,
                     const PageBodySettings& chosen, QString (*hex)(ColorValue)) {
  // With no tag, edits are applied to a bare "<BODY>", so every attribute is new.
  const QString written = tag.isEmpty() ? QStringLiteral("<BODY>") : tag;
  const TagReading reading = ReadTag(written, 0);
  std::vector<AttributeEdit> edits;
  auto has = [&](const char* name) { return FindAttribute(reading, QString::fromLatin1(name)); };
  auto set = [&](const char* name, const QString& value) {
    edits.push_back({QString::fromLatin1(name), value});
  };
  auto remove = [&](const char* name) {
    edits.push_back({QString::fromLatin1(name), std::nullopt});
  };

  // Only the file name is written; for example, "/a/b/bg.gif" becomes "bg.gif".
  const QString image = QFileInfo(chosen.BackgroundImage).fileName();
  // Clearing the image removes the attribute. A set image is written if the tag lacks one or the
  // chosen image differs from the shown one.
  if (chosen.BackgroundImage.isEmpty()) {
    if (has("BACKGROUND")) remove("BACKGROUND");
  } else if (!has("BACKGROUND") || chosen.BackgroundImage != shown.BackgroundImage) {
    set("BACKGROUND", AttributeText(image));
  }
  // A colour the tag lacks is written only when it is not what a browser shows anyway.
  const std::tuple<const char*, ColorValue, ColorValue, ColorValue> colours[] = {
      {"TEXT", shown.Text, chosen.Text, DefaultText},
      {"LINK", shown.Link, chosen.Link, DefaultLink},
      {"ALINK", shown.ALink, chosen.ALink, DefaultALink},
      {"VLINK", shown.VLink, chosen.VLink, DefaultVLink},
      {"BGCOLOR", shown.Background, chosen.Background, DefaultBackground}};
  // If the tag has the attribute, it is rewritten only when the colour changed. If it lacks it, it
  // is written only when the colour differs from the browser default; for example, black TEXT on a
  // tag without TEXT writes nothing.
  for (const auto& [name, before, after, browser] : colours)
    if (has(name) ? after != before : after != browser) set(name, QLatin1Char('#') + hex(after));
  const std::tuple<const char*, int, int> margins[] = {
      {"LEFTMARGIN", shown.LeftMargin, chosen.LeftMargin},
      {"RIGHTMARGIN", shown.RightMargin, chosen.RightMargin},
      {"TOPMARGIN", shown.TopMargin, chosen.TopMargin},
      {"BOTTOMMARGIN", shown.BottomMargin, chosen.BottomMargin}};
  // A negative margin removes the attribute. Otherwise it is written when missing or changed, so
  // an unchanged 10 on a tag without LEFTMARGIN is still added.
  for (const auto& [name, before, after] : margins) {
    if (after < 0) {
      if (has(name)) remove(name);
    } else if (!has(name) || after != before) {
      set(name, QString::number(after));
    }
  }
  // Only a change in presence edits the tag; an existing BGPROPERTIES keeps its written value.
  if (!chosen.FixedBackground && has("BGPROPERTIES"))
    remove("BGPROPERTIES");
  else if (chosen.FixedBackground && !has("BGPROPERTIES"))
    set("BGPROPERTIES", QStringLiteral("FIXED"));
  return EditTag(written, edits);
}
