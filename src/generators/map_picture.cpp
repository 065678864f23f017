/*
 * Shows one picture at its natural size and turns pointer positions into pixel coordinates.
 * SetPicture keeps a clean copy and a drawn copy; callers draw shapes into the drawn copy through
 * Canvas, and Restore copies the clean one back over it.
 */
#include "generators/map_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
}

void MapPicture::SetPicture(const QImage& picture) {
  // Inverting the pixels beneath a shape needs a 32-bit raster.
  Clean = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
  Drawn = Clean;
  setFixedSize(Clean.size());
  update();
}

void MapPicture::Restore() {
  Drawn = Clean;
  update();
}

void MapPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), Drawn, event->rect());
}

QPoint MapPicture::PixelAt(const QPointF& position) const {
  // Floor rather than truncation keeps fractional positions left of or above zero from landing on
  // pixel 0 before the clamp.
  const QPoint pixel(int(std::floor(position.x())), int(std::floor(position.y())));
  // Every reported pixel lies inside the picture: x = 400.7 on a 400-wide widget gives 399. qMax
  // keeps the bound at 0 for an empty picture.
  return QPoint(qBound(0, pixel.x(), qMax(0, width() - 1)),
                qBound(0, pixel.y(), qMax(0, height() - 1)));
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved(PixelAt(event->position()));
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
  emit Pressed(PixelAt(event->position()), event->button());
}
