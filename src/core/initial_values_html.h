#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/color_value.h"

// The starting page the Initial Values generator writes, as lines, from the user's choices.

// Where the page's pictures are named from: the preview reads them where they are, the
// page in the editor names them beside itself.
enum class ImagePlaces { WhereTheyAre, BesidePage };

struct InitialValuesOptions {
  QString DocType;  // written only when not empty
  QString Title = QStringLiteral("Web Page Title Here");
  QString Comments = QStringLiteral("Comments go here");
  QString Keywords;
  QString Description;
  QString Author;  // cut to 50 characters

  QString ThemesDir;  // ending in "/"
  QString Theme;      // empty or "[None]": no theme
  // The file names in the themes folder, so the page names each theme file as it is spelled
  // on disk; a file not among them is named prefix + theme + ".gif".
  QStringList ThemeFolderFiles;
  bool LeftArrow = false, RightArrow = false, UpArrow = false, DownArrow = false,
       QuestionMark = false;
  QString Background;  // as typed; empty with a theme gives the theme's tile
  bool FixedBackground = false;

  QString Logo;
  int LogoWidth = 0, LogoHeight = 0;  // 0: not known, not written
  QString Heading;
  int HeadingSize = 1;          // 1..6
  ColorValue HeadingColor = 0;  // 0: none chosen
  QString Email;
  QString EmailCaption = QStringLiteral("Click here to send us an email message");
  bool Center = true;

  QString Greeting;
  QStringList OtherInfo;
  int BaseFontSize = 3;

  // Six hexadecimal digits as typed, a leading "#" allowed; empty ones are not written.
  QString TextColor, LinkColor, VLinkColor, ALinkColor, BgColor;
  int LeftMargin = -1, RightMargin = -1;  // -1: not set

  QDateTime Created;
  QLocale Locale;
};

// Whether the options name a theme.
bool ThemeInUse(const InitialValuesOptions& options);
// The background the page gets: the field as typed, or the theme's tile when it is empty.
QString BackgroundValue(const InitialValuesOptions& options);
// The page's lines.
QStringList InitialValuesLines(const InitialValuesOptions& options,
                               ImagePlaces places = ImagePlaces::WhereTheyAre);

// Whether a page field names a URL rather than a file: a scheme, or "//".
bool IsUrlValue(const QString& value);
// The files of theme `theme` among the file names of the themes folder: two characters,
// the theme name and ".gif", compared without regard to case, never as patterns.
QStringList ThemeFiles(const QStringList& folderFiles, const QString& theme);

// The line the guide leaves in the page when it closes.
QString GuideCreditLine();
