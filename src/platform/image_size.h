#pragma once

#include <QSize>
#include <QString>

// The size of a picture as a browser shows it, read from the file's header without
// decoding it: width and height swapped when the picture's orientation turns it by a
// quarter. Invalid when the file is no readable picture.
QSize ImagePixelSize(const QString& path);
