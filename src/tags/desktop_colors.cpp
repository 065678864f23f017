/*
 * Converts colour numbers to and from QColor and text, resolving system colours through the
 * application's current palette. SystemColorRgb maps a system colour index to a palette group and
 * role. QColorOf and the one-argument ColorToHex route system colours through it, so they follow
 * the desktop's palette. The setting-text pair stores a colour as the decimal text of its number.
 * The Prompts overload of HexToColor turns a conversion error into a message for the user.
 */
#include "tags/desktop_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <climits>
#include <stdexcept>

#include "platform/prompts.h"

// The table is searched linearly, and several indexes share one role. For example,
// SysActiveCaption, SysHighlight and SysMenuHighlight all read Active Highlight. An index with no
// row gives 0.
ColorValue SystemColorRgb(int index) {
  // The palette role nearest to what each system colour paints.
  const struct {
    int Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
  } roles[] = {
      {SysScrollBar, QPalette::Active, QPalette::Button},
      {SysBackground, QPalette::Active, QPalette::Dark},
      {SysActiveCaption, QPalette::Active, QPalette::Highlight},
      {SysInactiveCaption, QPalette::Inactive, QPalette::Mid},
      {SysMenu, QPalette::Active, QPalette::Window},
      {SysWindow, QPalette::Active, QPalette::Base},
      {SysWindowFrame, QPalette::Active, QPalette::Shadow},
      {SysMenuText, QPalette::Active, QPalette::WindowText},
      {SysWindowText, QPalette::Active, QPalette::Text},
      {SysCaptionText, QPalette::Active, QPalette::HighlightedText},
      {SysActiveBorder, QPalette::Active, QPalette::Window},
      {SysInactiveBorder, QPalette::Inactive, QPalette::Window},
      {SysAppWorkSpace, QPalette::Active, QPalette::Dark},
      {SysHighlight, QPalette::Active, QPalette::Highlight},
      {SysHighlightText, QPalette::Active, QPalette::HighlightedText},
      {SysBtnFace, QPalette::Active, QPalette::Button},
      {SysBtnShadow, QPalette::Active, QPalette::Dark},
      {SysGrayText, QPalette::Disabled, QPalette::Text},
      {SysBtnText, QPalette::Active, QPalette::ButtonText},
      {SysInactiveCaptionText, QPalette::Inactive, QPalette::WindowText},
      {SysBtnHighlight, QPalette::Active, QPalette::Light},
      {Sys3DDkShadow, QPalette::Active, QPalette::Shadow},
      {Sys3DLight, QPalette::Active, QPalette::Midlight},
      {SysInfoText, QPalette::Active, QPalette::ToolTipText},
      {SysInfoBk, QPalette::Active, QPalette::ToolTipBase},
      {SysHotLight, QPalette::Active, QPalette::Link},
      {SysGradientActiveCaption, QPalette::Active, QPalette::Highlight},
      {SysGradientInactiveCaption, QPalette::Inactive, QPalette::Mid},
      {SysMenuHighlight, QPalette::Active, QPalette::Highlight},
      {SysMenuBar, QPalette::Active, QPalette::Window},
  };
  // The palette is read on every call, so a change of desktop colours shows in the next lookup.
  const QPalette palette = QGuiApplication::palette();
  for (const auto& role : roles)
    if (role.Index == index) return ColorValueOf(palette.color(role.Group, role.Role));
  return 0;
}

QString ColorToHex(ColorValue c) { return ColorToHex(c, &SystemColorRgb); }

std::optional<ColorValue> HexToColor(const QString& text, Prompts& ask) {
  try {
    // Only std::invalid_argument is caught; any other exception from the one-argument overload
    // reaches the caller.
    return HexToColor(text);
  } catch (const std::invalid_argument& error) {
    ask.Fail(QString::fromUtf8(error.what()));
    return std::nullopt;
  }
}

QColor QColorOf(ColorValue c) {
  // Only the low byte of a system colour selects the role, e.g. a system value whose low byte is 5
  // resolves as SystemColorRgb(5).
  if (IsSystemColor(c)) c = SystemColorRgb(int(c & 0xFF));
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

ColorValue ColorValueOf(const QColor& color) {
  // Alpha is dropped; only red, green and blue enter the value.
  return RgbColor(color.red(), color.green(), color.blue());
}

QString ColorSettingText(const QColor& color) { return QString::number(ColorValueOf(color)); }

std::optional<QColor> ColorFromSettingText(const QString& text) {
  bool ok = false;
  const qlonglong number = text.trimmed().toLongLong(&ok);
  // Both signed and unsigned 32-bit texts are accepted, so a colour stored as a negative int keeps
  // its bits: "-1" becomes 0xFFFFFFFF through the quint32 cast. Empty, non-numeric or out-of-range
  // text gives nothing.
  if (!ok || number < INT_MIN || number > UINT_MAX) return std::nullopt;
  return QColorOf(ColorValue(quint32(number)));
}
