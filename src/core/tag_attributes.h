#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The value of the attribute `name` in one start tag such as <BODY LINK="#00FF00">, found
// by its whole name ("LINK" never matches inside "VLINK" or "ALINK", nor in another
// attribute's value) without regard to letter case. Values may be written in double
// quotes, single quotes or none; blanks and line breaks may stand around "=". The value
// comes as written, without its quotes. No value when the tag has no such attribute or
// gives it none (<BODY BGPROPERTIES>). The tag's own name is not an attribute; a text
// that does not begin with "<" is read as attributes from its start.
std::optional<QString> AttributeValue(QStringView tagText, QStringView name);
