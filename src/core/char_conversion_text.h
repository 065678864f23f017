#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The named entity for a typed character from U+00C0 to U+00FF ("&eacute;" for é), or
// an empty text: × and ÷, and every other character, have none.
QString EntityFor(QChar c);
// `text` with every character that has an entity written as that entity.
QString ExpandEntities(const QString& text);

// Whether the end of `before` (the page up to the caret) lies inside a <script> or
// <style> element, where an entity would change what the code says.
bool InsideScriptOrStyle(QByteArrayView before);
// What the last <script>, </script>, <style> or </style> in `before` says about its end:
// inside after an opening tag, outside after a closing one; nothing when there is none.
std::optional<bool> ScriptOrStyleBefore(QByteArrayView before);
// The same read forward: inside when the first such tag in `after` closes its element.
std::optional<bool> ScriptOrStyleAfter(QByteArrayView after);

// `text` without its empty colour attributes (BGCOLOR="" and COLOR="", any letter case):
// whole attributes inside tags only, never inside scripts, styles or comments, and never
// the end of a longer name (BORDERCOLOR=""). The blank before an attribute stays.
QString RemoveEmptyColorAttributes(const QString& text, int* removed = nullptr);
// The same attributes in UTF-8 text, as byte spans to remove, in order.
std::vector<std::pair<qsizetype, qsizetype>> EmptyColorAttributeSpans(QByteArrayView text);

// Plain text written so that a page shows it as it is: "&", "<" and ">" as entities.
QString HtmlEscapedText(const QString& text);
