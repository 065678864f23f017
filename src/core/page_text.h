#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// How a page's bytes became text, so that saving gives the same bytes back. Ascii is for
// a page declaring an encoding the program does not write: everything outside ASCII goes
// out as a character reference, which reads right whatever that encoding is.
enum class PageEncoding { Utf8, Utf8Bom, Windows1252, Ascii };

// Line ends written on save: Default keeps the text's own line ends.
enum class LineEndStyle { Default, Mac, Unix };

struct DecodedPage {
  QString Text;
  PageEncoding Encoding = PageEncoding::Utf8;
};

// Valid UTF-8 (with or without a byte-order mark) is read as UTF-8, anything else as
// Windows-1252, byte for byte.
DecodedPage DecodePage(const QByteArray& bytes);
// The encoding DecodePage finds, without decoding anything.
PageEncoding DetectPageEncoding(const QByteArray& bytes);

// For a page about to be edited: its bytes decide when they can. A page all in ASCII
// reads the same in every encoding, so there the page's own declaration decides how new
// characters are written (UTF-8 when it declares none); `byDeclaration` learns which.
PageEncoding DetectEditedPageEncoding(QByteArrayView bytes, bool* byDeclaration = nullptr);
// The encoding the page declares in its head: a META charset, the charset of a META
// http-equiv Content-Type, or failing both the XML declaration. Nothing when none does.
// The labels are read as browsers read them (ISO-8859-1, latin1 and US-ASCII mean
// Windows-1252; UTF-16 in a META means UTF-8).
// Only the first PageDeclarationBytes are read: a page's head declares, and does so early.
std::optional<PageEncoding> DeclaredPageEncoding(QByteArrayView bytes);
constexpr qsizetype PageDeclarationBytes = 64 * 1024;
bool IsAsciiText(QByteArrayView bytes);

// The inverse of DecodePage. A character Windows-1252 (or ASCII) cannot hold is written
// as an HTML numeric character reference, so nothing the user typed is lost.
QByteArray EncodePage(const QString& text, PageEncoding encoding);

// Windows-1252 exactly, for fixed-size binary fields where an entity would not fit:
// nothing when the text holds a character the code page cannot.
std::optional<QByteArray> Windows1252Bytes(const QString& text);
QString Windows1252Text(const QByteArray& bytes);

// Rewrites every line end (CR LF, CR or LF) in the given style; Default leaves the text.
QString ApplyLineEnds(const QString& text, LineEndStyle style);
