#pragma once

#include <QString>

#include "core/color_value.h"

// The colours a browser gives a page whose BODY tag does not set them.
constexpr ColorValue DefaultText = RgbColor(0, 0, 0);
constexpr ColorValue DefaultLink = RgbColor(0, 0, 0xEE);
constexpr ColorValue DefaultVLink = RgbColor(0x55, 0x1A, 0x8B);
constexpr ColorValue DefaultALink = RgbColor(0xFF, 0, 0);
constexpr ColorValue DefaultBackground = RgbColor(0xFF, 0xFF, 0xFF);

// The body colours, background image and margins the main window last saw in a page.
struct PageBodySettings {
  ColorValue Text = DefaultText;
  ColorValue Link = DefaultLink;
  ColorValue VLink = DefaultVLink;
  ColorValue ALink = DefaultALink;
  ColorValue Background = DefaultBackground;
  QString BackgroundImage;  // as written in the page, or a full path chosen in the dialog
  int TopMargin = -1;       // -1: not set
  int BottomMargin = -1;
  int LeftMargin = -1;
  int RightMargin = -1;
  bool FixedBackground = false;
};

// Reads a BODY start tag into `settings`: what the tag does not set is what a browser
// shows then (its colours, no image, no margins). Attributes are matched by their whole names, so a
// VLINK or ALINK is never read as the LINK colour. A colour that is not hexadecimal or a margin
// that is not a number throws std::invalid_argument with the conversion message, and `settings` is
// then left as it was.
void SetBodyVars(const QString& tag, PageBodySettings& settings);

// The BODY start tag the body dialog writes over `tag` (the page's own, or empty when the
// page has none): `shown` is what the dialog opened with, `chosen` what it closes with;
// `hex` turns a colour into its six digits. Only what the user changed is written: an
// attribute of the tag in its place (a colour as NAME="#RRGGBB"), a new one before the
// tag's end, a margin set back to -1, a cleared image or fixed background taken out;
// every other attribute stays as written. The background image is written without its
// directory.
QString BuildBodyTag(const QString& tag, const PageBodySettings& shown,
                     const PageBodySettings& chosen, QString (*hex)(ColorValue));
