#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The size of a picture as a browser shows it, read from the file's header without
// decoding it: width and height swapped when the picture's orientation turns it by a
// quarter. Invalid when the file is no readable picture.
QSize ImagePixelSize(const QString& path);

// A picture made to fit in `box` (keeping its proportions, never enlarged, turned as a
// browser shows it), decoded at that size from the file: a large picture is never read
// whole. Null when the file is no readable picture. Safe on any thread.
QImage ThumbnailImage(const QString& path, const QSize& box);
