#include "platform/image_size.h"

#include <QImageReader>

QSize ImagePixelSize(const QString& path) {
  QImageReader reader(path);
  QSize size = reader.size();
  if (!size.isValid()) return QSize();
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
  return size;
}
