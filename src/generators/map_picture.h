#pragma once

#include <QImage>
#include <QWidget>

// A picture at its natural size, one widget pixel per image pixel, that reports where the
// pointer is and where it is pressed. Shapes are drawn on a copy, so the clean picture can
// be shown again at any time.
class MapPicture : public QWidget {
  Q_OBJECT

 public:
  explicit MapPicture(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  // The copy that shapes are drawn on; call update() after drawing.
  QImage& Canvas() { return Drawn; }
  // Shows the clean picture again.
  void Restore();

 signals:
  void PointerMoved(QPoint pixel);
  void Pressed(QPoint pixel, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPoint PixelAt(const QPointF& position) const;

  QImage Clean;
  QImage Drawn;
};
