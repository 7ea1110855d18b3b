#include <array>

#include "cylinder/cylinder.h"

namespace {

// One polygon of a wedge: up to four corner numbers of the wedge's cubie (a 0 in the fourth
// place makes a triangle), its fixed colour and the face it is tagged with: the cubie face it
// lies in, or for the slanted face the two faces whose edge was cut off.
struct WedgePolygon {
  std::array<int, 4> corners;
  Colour colour;
  int face;
};

using WedgeRow = std::array<WedgePolygon, 5>;

// Rows for the shape codes 5, 4, 3, 2. Polygon 3 is the slanted outer face; none uses the
// corners of the cut edge.
constexpr std::array<WedgeRow, 4> kWedgeFaces{{
    {{{{2, 7, 6, 0}, colours::kRed, 2},
      {{1, 5, 8, 0}, colours::kOrange, 5},
      {{2, 1, 8, 7}, colours::kBlue, SlantedFace(1, 3)},
      {{5, 8, 7, 6}, colours::kBlack, 4},
      {{1, 2, 6, 5}, colours::kBlack, 6}}},
    {{{{1, 4, 5, 0}, colours::kOrange, 5},
      {{2, 3, 6, 0}, colours::kRed, 2},
      {{3, 4, 5, 6}, colours::kNearWhite, SlantedFace(3, 4)},
      {{1, 4, 3, 2}, colours::kBlack, 1},
      {{1, 5, 6, 2}, colours::kBlack, 6}}},
    {{{{4, 5, 8, 0}, colours::kOrange, 5},
      {{3, 7, 6, 0}, colours::kRed, 2},
      {{4, 3, 6, 5}, colours::kYellow, SlantedFace(1, 6)},
      {{5, 8, 7, 6}, colours::kBlack, 4},
      {{3, 4, 8, 7}, colours::kBlack, 3}}},
    {{{{1, 4, 8, 0}, colours::kOrange, 5},
      {{2, 3, 7, 0}, colours::kRed, 2},
      {{1, 8, 7, 2}, colours::kGreen, SlantedFace(4, 6)},
      {{1, 4, 3, 2}, colours::kBlack, 1},
      {{3, 4, 8, 7}, colours::kBlack, 3}}},
}};

const WedgeRow& WedgeFaces(int shape_code) {
  return kWedgeFaces[shape::kWedgeCut34 - shape_code];
}

// Draws a polygon through 3 or 4 corners of the cubie, in the given order.
void DrawWedgeFace(Canvas& canvas, const ScreenMap& map, const TCubie& cubie,
                   const std::array<int, 4>& corners) {
  ScreenPoint points[4];
  int count = 0;
  for (int c : corners) {
    if (c != 0) points[count++] = map.ToScreen(cubie.Corner(c));
  }
  canvas.Polygon(points, count);
}

void DrawWedge(Canvas& canvas, const ScreenMap& map, const TCubie& cubie, const DrawEntry& at) {
  struct PolygonDepth {
    int polygon;
    double depth;
  };
  const WedgeRow& row = WedgeFaces(cubie.Shape());
  PolygonDepth polygons[5];
  for (int p = 0; p < 5; ++p) {
    // The mean z of the polygon's corners, added in table order.
    double sum = 0;
    int count = 0;
    for (int c : row[p].corners) {
      if (c == 0) continue;
      sum += cubie.Corner(c).z;
      ++count;
    }
    polygons[p] = {p, sum / count};
  }
  SortFarFirst(polygons, 5);
  for (const PolygonDepth& pd : polygons) {
    const WedgePolygon& polygon = row[pd.polygon];
    canvas.SetBrush(polygon.colour);
    canvas.BeginFace(at.i, at.j, at.k, polygon.face);
    DrawWedgeFace(canvas, map, cubie, polygon.corners);
  }
}

}  // namespace

void DrawCylinder(Canvas& canvas, const CubieGrid& view, int n, int sort_mode,
                  const ScreenMap& map) {
  DrawList list = BuildDrawList(view, n, sort_mode);
  SortDrawList(list, n, sort_mode);
  // As on the 3x3x3, the farthest entry is left out.
  for (int pos = 2; pos <= list.size; ++pos) {
    const DrawEntry& e = list.entries[pos - 1];
    const TCubie& cubie = view.at(e.i, e.j, e.k);
    const int code = cubie.Shape();
    if (code == shape::kFull) {
      DrawCubieFaces(canvas, map, cubie, e, 1);
    } else if (code >= shape::kWedgeCut56 && code <= shape::kWedgeCut34) {
      DrawWedge(canvas, map, cubie, e);
    }
  }
}
