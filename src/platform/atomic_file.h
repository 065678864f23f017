#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

// Writes a whole file so that it is either replaced completely or left as it was.
// On failure `error` says why in words a user understands.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
// The same for a file made of pieces written one after the other, such as the two halves
// of an editor's buffer on either side of its gap: no joined copy of them is made.
bool WriteFileAtomically(const QString& path, std::initializer_list<QByteArrayView> pieces,
                         QString* error);

// Reads a whole file; false with a message when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error);
