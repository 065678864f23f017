/*
 * Reads a picture's size and a thumbnail through QImageReader, which reads the file's header
 * before any pixels, so the size needs no decoding and the thumbnail is decoded already scaled.
 */
#include "platform/image_size.h"

#include <QImageReader>

QSize ImagePixelSize(const QString& path) {
  QImageReader reader(path);
  QSize size = reader.size();
  if (!size.isValid()) return QSize();
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
  return size;
}

QImage ThumbnailImage(const QString& path, const QSize& box) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (!stored.isValid()) return QImage();
  // The box is for the picture as shown; the reader scales the picture as stored.
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize shown = turned ? stored.transposed() : stored;
  if (shown.width() > box.width() || shown.height() > box.height()) {
    // expandedTo keeps a thin picture from shrinking to nothing: a 4000×10 picture in a 100×100
    // box scales to 100×0, raised here to 100×1.
    const QSize fitted = shown.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(turned ? fitted.transposed() : fitted);
  }
  return reader.read();
}
