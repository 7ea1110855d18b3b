#include "render/picking_canvas.h"

#include <algorithm>
#include <cstdint>

void PickingCanvas::Polygon(const ScreenPoint* points, int count) {
  Face face{tag_, {}, std::min(count, 4)};
  std::copy(points, points + face.count, face.points.begin());
  faces_.push_back(face);
  tag_ = {};  // a polygon drawn without its own tag is not taken for the previous face
}

bool Covers(const PickingCanvas::Face& face, ScreenPoint p) {
  // Every projected face is convex: p is covered when it lies on one side of every edge (or
  // on an edge), whichever way round the polygon goes.
  bool left = false, right = false;
  std::int64_t area2 = 0;
  for (int e = 0; e < face.count; ++e) {
    const ScreenPoint a = face.points[e];
    const ScreenPoint b = face.points[(e + 1) % face.count];
    area2 += static_cast<std::int64_t>(a.x) * b.y - static_cast<std::int64_t>(b.x) * a.y;
    const std::int64_t side = static_cast<std::int64_t>(b.x - a.x) * (p.y - a.y) -
                              static_cast<std::int64_t>(b.y - a.y) * (p.x - a.x);
    left |= side > 0;
    right |= side < 0;
  }
  return area2 != 0 && !(left && right);
}

std::optional<FaceTag> PickingCanvas::FaceAt(ScreenPoint p) const {
  for (auto it = faces_.rbegin(); it != faces_.rend(); ++it) {
    if (Covers(*it, p)) return it->tag;
  }
  return std::nullopt;
}
