/*
 * Records polygons with the pen and brush in force when each was drawn, so that a picture can be
 * replayed on another canvas or compared with a second one. A tag set by BeginFace waits for the
 * next Polygon call, which takes it. Difference pairs shapes by their position in the lists and
 * grows one rectangle around those that differ.
 */
#include "render/polygon_list.h"

#include <algorithm>
#include <cmath>

namespace {

void Include(PolygonList::Rect& r, const PolygonList::Shape& s) {
  // The pen reaches at most its radius beyond the points; one more pixel for the rounding.
  const int reach = static_cast<int>(std::ceil(s.pen_width / 2)) + 1;
  for (int m = 0; m < s.count; ++m) {
    const ScreenPoint p = s.points[m];
    // An empty r holds corner values that would distort the minimum and maximum, so the first
    // point replaces them.
    if (r.Empty()) r = {p.x, p.y, p.x, p.y};
    r.x0 = std::min(r.x0, p.x - reach);
    r.x1 = std::max(r.x1, p.x + reach);
    r.y0 = std::min(r.y0, p.y - reach);
    r.y1 = std::max(r.y1, p.y + reach);
  }
}

}  // namespace

bool operator==(const PolygonList::Shape& a, const PolygonList::Shape& b) {
  return a.count == b.count && a.pen_width == b.pen_width && a.pen == b.pen && a.brush == b.brush &&
         std::equal(a.points, a.points + a.count, b.points);
}

void PolygonList::SetPen(double width, Colour colour) {
  pen_width_ = width;
  pen_ = colour;
}

void PolygonList::Polygon(const ScreenPoint* points, int count) {
  // Taken before the count check, so a rejected polygon uses up its tag and the next one cannot
  // inherit it.
  const FaceTag tag = next_tag_;
  next_tag_ = {};
  if (count < 1 || count > kMaxPoints) return;
  Shape& s = shapes.emplace_back();
  s.tag = tag;
  std::copy(points, points + count, s.points);
  s.count = count;
  s.pen_width = pen_width_;
  s.pen = pen_;
  s.brush = brush_;
}

void PolygonList::DrawOn(Canvas& canvas) const {
  for (const Shape& s : shapes) {
    canvas.SetPen(s.pen_width, s.pen);
    canvas.SetBrush(s.brush);
    if (s.tag.face != 0) canvas.BeginFace(s.tag.i, s.tag.j, s.tag.k, s.tag.face);
    canvas.Polygon(s.points, s.count);
  }
}

PolygonList::Rect PolygonList::Difference(const PolygonList& a, const PolygonList& b) {
  Rect r;
  const std::size_t common = std::min(a.shapes.size(), b.shapes.size());
  for (std::size_t n = 0; n < common; ++n) {
    if (a.shapes[n] == b.shapes[n]) continue;
    Include(r, a.shapes[n]);
    Include(r, b.shapes[n]);
  }
  // Shapes without a partner count as differing; at most one of these two loops runs.
  for (std::size_t n = common; n < a.shapes.size(); ++n) Include(r, a.shapes[n]);
  for (std::size_t n = common; n < b.shapes.size(); ++n) Include(r, b.shapes[n]);
  return r;
}
