/*
 * Passes pen, brush and polygons on to a QPainter that stays open on the image, which must
 * therefore outlive the canvas.
 */
#include "app/qt_canvas.h"

#include <QPen>
#include <QPoint>

#include "app/ui_style.h"

QtCanvas::QtCanvas(QImage& image) : painter_(&image) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::SetPen(int width, Colour colour) {
  painter_.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void QtCanvas::SetBrush(Colour colour) {
  painter_.setBrush(ToQColor(colour));
}

void QtCanvas::Polygon(const ScreenPoint* points, int count) {
  // Room for four corners: count may be at most 4.
  QPoint q[4];
  for (int m = 0; m < count; ++m) q[m] = QPoint(points[m].x, points[m].y);
  painter_.drawPolygon(q, count);
}
