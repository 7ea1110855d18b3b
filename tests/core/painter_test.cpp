// The cube and cylinder painters, read back from a RecordingCanvas.

#include "render/painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/turns.h"
#include "render/recording_canvas.h"
#include "render/view.h"
#include "rig.h"

namespace {

struct SlotIndex {
  int i, j, k;
  friend bool operator==(const SlotIndex&, const SlotIndex&) = default;
};

std::ostream& operator<<(std::ostream& os, const SlotIndex& s) {
  return os << "(" << s.i << "," << s.j << "," << s.k << ")";
}

struct DrawnCubie {
  SlotIndex slot;
  std::vector<int> faces;  // in the order drawn
};

std::vector<ScreenPoint> Project(const ScreenMap& map, const TCubie& c,
                                 std::initializer_list<int> corners) {
  std::vector<ScreenPoint> points;
  for (int n : corners) points.push_back(map.ToScreen(c.Corner(n)));
  return points;
}

std::vector<ScreenPoint> ProjectFace(const ScreenMap& map, const TCubie& c, int f) {
  const auto& row = FaceCorners(f);
  return Project(map, c, {row[0], row[1], row[2], row[3]});
}

// Splits a cube picture into runs of `per_cubie` polygons and names, for each run, the one
// cubie of `view` whose faces (points in face order, brush in the face's colour) they are.
std::vector<DrawnCubie> CubiesDrawn(const Picture& picture, const CubieGrid& view, int n,
                                    const ScreenMap& map, int per_cubie) {
  std::vector<DrawnCubie> drawn;
  if (picture.size() % per_cubie != 0) {
    ADD_FAILURE() << picture.size() << " polygons do not split into cubies of " << per_cubie;
    return drawn;
  }
  for (std::size_t start = 0; start < picture.size(); start += per_cubie) {
    std::vector<DrawnCubie> matches;
    ForEachSlot(n, [&](int i, int j, int k) {
      const TCubie& c = view.at(i, j, k);
      DrawnCubie candidate{{i, j, k}, {}};
      for (int p = 0; p < per_cubie; ++p) {
        const auto& shape = picture[start + p];
        for (int f = 1; f <= 6; ++f) {
          if (shape.brush == c.FaceColour(f) && shape.points == ProjectFace(map, c, f)) {
            candidate.faces.push_back(f);
            break;
          }
        }
      }
      if (static_cast<int>(candidate.faces.size()) == per_cubie) matches.push_back(candidate);
    });
    if (matches.size() != 1) {
      ADD_FAILURE() << "polygons " << start << ".. match " << matches.size() << " cubies";
      return drawn;
    }
    drawn.push_back(matches.front());
  }
  return drawn;
}

std::unique_ptr<PuzzleState> Solved(int n) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  BuildCube(*state, n);
  return state;
}

std::unique_ptr<PuzzleState> SolvedCylinder() {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  BuildCylinder(*state);
  return state;
}

const PictureStyle& StyleFor(int n) {
  return n == 2 ? kCube2Picture : n == 3 ? kCube3Picture : kCube4Picture;
}
int WidthFor(int n) {
  return n == 4 ? 774 : 815;
}

ScreenMap MapFor(const PictureStyle& style, int width) {
  return ScreenMap::For(width, 667, ViewScaleFor(667, style.factor, style.even_scale));
}

TEST(Painter, PolygonCountsAndPen) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    std::size_t polygons;
    std::size_t triangles;
  };
  const Row rows[] = {{&kPocket, 48, 0}, {&kZekor, 156, 0}, {&kMaster, 189, 0}, {&kWalze, 145, 22}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.puzzle->name);
    const auto state = SolvedState(*r.puzzle->kind, r.puzzle->cylinder);
    RecordingCanvas canvas;
    PaintPicture(*r.puzzle->style, *state, canvas, r.puzzle->width, 667);
    EXPECT_EQ(canvas.pen_width, 3);
    EXPECT_EQ(canvas.pen_colour, 0x000080u);
    EXPECT_EQ(canvas.shapes.size(), r.polygons);
    std::size_t triangles = 0;
    for (const auto& s : canvas.shapes) {
      EXPECT_TRUE(s.points.size() == 3 || s.points.size() == 4);
      triangles += s.points.size() == 3;
    }
    EXPECT_EQ(triangles, r.triangles);
  }
}

// At rest every sort mode paints the cubies far to near (by layer in modes 2 and 3), each
// cubie's faces far to near, leaves out the farthest corner on the 3x3x3 and 4x4x4 and ends
// with the top-right-front corner.
TEST(Painter, CubeOrderAtRest) {
  for (int n : {2, 3, 4}) {
    for (int mode : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "order " << n << ", sort mode " << mode);
      auto state = Solved(n);
      state->SortMode = mode;
      const PictureStyle& style = StyleFor(n);
      RecordingCanvas canvas;
      PaintPicture(style, *state, canvas, WidthFor(n), 667);
      const std::vector<int> face_order =
          n == 4 ? std::vector<int>{3, 2, 1} : std::vector<int>{4, 5, 6, 3, 2, 1};
      const auto drawn = CubiesDrawn(canvas.shapes, state->ViewGrid, n, MapFor(style, WidthFor(n)),
                                     static_cast<int>(face_order.size()));
      ASSERT_EQ(drawn.size(), static_cast<std::size_t>(n == 2 ? 8 : n * n * n - 1));

      bool seen[5][5][5] = {};
      for (const DrawnCubie& d : drawn) {
        EXPECT_EQ(d.faces, face_order) << "cubie " << d.slot;
        EXPECT_FALSE(seen[d.slot.i][d.slot.j][d.slot.k]) << "drawn twice: " << d.slot;
        seen[d.slot.i][d.slot.j][d.slot.k] = true;
      }
      if (n != 2) {
        EXPECT_FALSE(seen[1][1][n]) << "the farthest corner is left out";
      } else {
        EXPECT_EQ(drawn.front().slot, (SlotIndex{1, 1, 2}));
      }
      EXPECT_EQ(drawn.back().slot, (SlotIndex{n, n, 1}));

      for (std::size_t p = 1; p < drawn.size(); ++p) {
        const SlotIndex a = drawn[p - 1].slot, b = drawn[p].slot;
        const int layer_a = mode == 2 ? a.j : a.i, layer_b = mode == 2 ? b.j : b.i;
        if (mode != 1) {
          EXPECT_LE(layer_a, layer_b) << a << " before " << b;
          if (layer_a != layer_b) continue;
        }
        EXPECT_GE(state->ViewGrid.at(a.i, a.j, a.k).Centre().z,
                  state->ViewGrid.at(b.i, b.j, b.k).Centre().z)
            << a << " before " << b;
      }
    }
  }
}

// While a layer turns, sort modes 2 and 3 keep each layer's cubies together, each run sorted
// far first by the centres' depth, and every cubie's faces far to near.
TEST(Painter, LayerModesGroupATurningLayer) {
  struct Row {
    Axis axis;
    int mode;
  };
  for (const Row r : {Row{Axis::X, 2}, Row{Axis::Y, 3}}) {
    for (int layer : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "sort mode " << r.mode << ", layer " << layer);
      auto state = Solved(3);
      state->WorkGrid = state->ModelGrid;
      TurnLayerCorners(state->WorkGrid, r.axis, layer, -0.72, 3);
      state->ViewGrid = state->WorkGrid;
      PrepareView(state->ViewGrid, 3);
      state->SortMode = r.mode;

      DrawList list = BuildDrawList(state->ViewGrid, 3, r.mode);
      SortDrawList(list, 3, r.mode);
      ASSERT_EQ(list.size, 27);
      for (int pos = 0; pos < 27; ++pos) {
        const DrawEntry& e = list.entries[pos];
        EXPECT_EQ(r.mode == 2 ? e.j : e.i, pos / 9 + 1) << "position " << pos + 1;
        EXPECT_EQ(e.depth, state->ViewGrid.at(e.i, e.j, e.k).Centre().z);
        if (pos % 9 != 0) {
          EXPECT_GE(list.entries[pos - 1].depth, e.depth) << "position " << pos + 1;
        }
      }

      RecordingCanvas canvas;
      PaintPicture(kCube3Picture, *state, canvas, 815, 667);
      const auto drawn =
          CubiesDrawn(canvas.shapes, state->ViewGrid, 3, MapFor(kCube3Picture, 815), 6);
      ASSERT_EQ(drawn.size(), 26u);
      for (std::size_t p = 0; p < drawn.size(); ++p) {
        // Position 1 of the list is not drawn, so drawn cubie p is list position p + 2.
        const DrawEntry& e = list.entries[p + 1];
        EXPECT_EQ(drawn[p].slot, (SlotIndex{e.i, e.j, e.k}));
        const TCubie& c = state->ViewGrid.at(e.i, e.j, e.k);
        for (std::size_t f = 1; f < 6; ++f)
          EXPECT_GE(c.FaceCentre(drawn[p].faces[f - 1]).z, c.FaceCentre(drawn[p].faces[f]).z);
      }
    }
  }
}

TEST(SortFarFirst, ExchangeRule) {
  struct Item {
    char id;
    double depth;
  };
  struct Row {
    std::vector<Item> in;
    std::string order;
  };
  const Row rows[] = {
      // Equal depths are never exchanged with each other, yet the exchanges with the deeper
      // third item leave them reversed; a stable sort would give "cab".
      {{{'a', 1}, {'b', 1}, {'c', 2}}, "cba"},
      {{{'a', 1}, {'b', 2}, {'c', 3}}, "cba"},
      {{{'a', 3}, {'b', 2}, {'c', 1}}, "abc"},
      {{{'a', 2}, {'b', 2}, {'c', 2}}, "abc"},
      {{{'a', 2}, {'b', 1}, {'c', 2}}, "acb"},
      // The two -1s end reversed here as well; a stable sort would give "bdac".
      {{{'a', -1}, {'b', 0.5}, {'c', -1}, {'d', 0.5}}, "bdca"},
  };
  for (const Row& r : rows) {
    std::vector<Item> items = r.in;
    SortFarFirst(items.data(), static_cast<int>(items.size()));
    std::string order;
    for (const Item& it : items) order += it.id;
    EXPECT_EQ(order, r.order);
  }
}

// The five polygons of each wedge shape: corner numbers (0 closes a triangle) and colour.
struct WedgePolygon {
  std::array<int, 4> corners;
  Colour colour;
};
using WedgeRow = std::array<WedgePolygon, 5>;

const WedgeRow& WedgeTable(int shape_code) {
  static const WedgeRow k5{{{{2, 7, 6, 0}, 0x0000FF},
                            {{1, 5, 8, 0}, 0x12A5FF},
                            {{2, 1, 8, 7}, 0xFF0000},
                            {{5, 8, 7, 6}, 0},
                            {{1, 2, 6, 5}, 0}}};
  static const WedgeRow k4{{{{1, 4, 5, 0}, 0x12A5FF},
                            {{2, 3, 6, 0}, 0x0000FF},
                            {{3, 4, 5, 6}, 0xF0F0F0},
                            {{1, 4, 3, 2}, 0},
                            {{1, 5, 6, 2}, 0}}};
  static const WedgeRow k3{{{{4, 5, 8, 0}, 0x12A5FF},
                            {{3, 7, 6, 0}, 0x0000FF},
                            {{4, 3, 6, 5}, 0x00FFFF},
                            {{5, 8, 7, 6}, 0},
                            {{3, 4, 8, 7}, 0}}};
  static const WedgeRow k2{{{{1, 4, 8, 0}, 0x12A5FF},
                            {{2, 3, 7, 0}, 0x0000FF},
                            {{1, 8, 7, 2}, 0x008000},
                            {{1, 4, 3, 2}, 0},
                            {{3, 4, 8, 7}, 0}}};
  return shape_code == 5 ? k5 : shape_code == 4 ? k4 : shape_code == 3 ? k3 : k2;
}

std::vector<ScreenPoint> ProjectPolygon(const ScreenMap& map, const TCubie& c,
                                        const std::array<int, 4>& corners) {
  std::vector<ScreenPoint> points;
  for (int n : corners)
    if (n != 0) points.push_back(map.ToScreen(c.Corner(n)));
  return points;
}

// Each wedge at rest, painted alone (every other cubie given a shape the painter skips),
// shows its five polygons in the order their corner depths give.
TEST(CylinderPainter, WedgePolygonOrderAtRest) {
  struct Row {
    int shape_code, j, k;
    std::array<int, 5> order;
  };
  const Row rows[] = {{5, 3, 1, {4, 2, 5, 1, 3}},
                      {4, 3, 3, {5, 1, 3, 2, 4}},
                      {3, 1, 1, {4, 1, 3, 2, 5}},
                      {2, 1, 3, {3, 1, 5, 2, 4}}};
  const ScreenMap map = MapFor(kCylinderPicture, 815);
  for (const Row& r : rows) {
    for (int i = 1; i <= 3; ++i) {
      if (i == 1 && r.j == 1 && r.k == 3) continue;  // the entry left out
      SCOPED_TRACE(testing::Message()
                   << "wedge " << r.shape_code << " in (" << i << "," << r.j << "," << r.k << ")");
      auto state = SolvedCylinder();
      ForEachSlot(3, [&](int a, int b, int c) {
        if (a != i || b != r.j || c != r.k) state->ViewGrid.at(a, b, c).Shape() = 0;
      });
      const TCubie& wedge = state->ViewGrid.at(i, r.j, r.k);
      ASSERT_EQ(wedge.Shape(), r.shape_code);
      RecordingCanvas canvas;
      PaintPicture(kCylinderPicture, *state, canvas, 815, 667);
      ASSERT_EQ(canvas.shapes.size(), 5u);
      for (int p = 0; p < 5; ++p) {
        const WedgePolygon& want = WedgeTable(r.shape_code)[r.order[p] - 1];
        EXPECT_EQ(canvas.shapes[p].brush, want.colour) << "polygon " << r.order[p];
        EXPECT_EQ(canvas.shapes[p].points, ProjectPolygon(map, wedge, want.corners))
            << "polygon " << r.order[p];
        EXPECT_EQ(canvas.shapes[p].points.size(), want.corners[3] == 0 ? 3u : 4u);
      }
    }
  }
}

TEST(CylinderPainter, LeftOutEntryAndLastCubie) {
  auto state = SolvedCylinder();
  const ScreenMap map = MapFor(kCylinderPicture, 815);
  RecordingCanvas canvas;
  PaintPicture(kCylinderPicture, *state, canvas, 815, 667);
  ASSERT_EQ(canvas.shapes.size(), 145u);
  // The last five polygons are the top-right-front wedge's, in its rest order.
  const TCubie& last = state->ViewGrid.at(3, 3, 1);
  const std::array<int, 5> order{4, 2, 5, 1, 3};
  for (int p = 0; p < 5; ++p) {
    const WedgePolygon& want = WedgeTable(5)[order[p] - 1];
    EXPECT_EQ(canvas.shapes[140 + p].points, ProjectPolygon(map, last, want.corners));
  }
  // Only the wedge in (1,1,3) drawn: it is the entry left out, so nothing is drawn.
  ForEachSlot(3, [&](int i, int j, int k) {
    if (!(i == 1 && j == 1 && k == 3)) state->ViewGrid.at(i, j, k).Shape() = 0;
  });
  RecordingCanvas only_left_out;
  PaintPicture(kCylinderPicture, *state, only_left_out, 815, 667);
  EXPECT_TRUE(only_left_out.shapes.empty());
}

TEST(CylinderPainter, ShapesOutsideTwoToSixAreSkipped) {
  struct Row {
    int i, j, k;
    int code;
    std::size_t polygons;
  };
  const Row rows[] = {
      {2, 2, 1, 0, 139},  {2, 2, 1, 1, 139}, {2, 2, 1, 7, 139},
      {2, 2, 1, -6, 139}, {3, 3, 1, 7, 140}, {3, 3, 1, 1, 140},
      {3, 3, 1, 0, 140},  {2, 2, 1, 2, 144},  // a full cubie drawn as a wedge: one polygon fewer
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << "shape " << r.code << " in (" << r.i << "," << r.j << "," << r.k << ")");
    auto state = SolvedCylinder();
    state->ViewGrid.at(r.i, r.j, r.k).Shape() = r.code;
    RecordingCanvas canvas;
    PaintPicture(kCylinderPicture, *state, canvas, 815, 667);
    EXPECT_EQ(canvas.shapes.size(), r.polygons);
  }
}

TEST(CylinderPainter, LeavingOutAFullCubieDraws144) {
  // Swap the shapes of the farthest slot and the centre: 15 full cubies and 12 wedges as
  // always, but the entry left out is now full.
  auto state = SolvedCylinder();
  std::swap(state->ViewGrid.at(1, 1, 3).Shape(), state->ViewGrid.at(2, 2, 2).Shape());
  RecordingCanvas canvas;
  PaintPicture(kCylinderPicture, *state, canvas, 815, 667);
  EXPECT_EQ(canvas.shapes.size(), 144u);
}

TEST(CylinderPainter, AfterLinksTheTopWedgeShowsItsRedTriangleInFront) {
  Rig rig(kWalze);
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::X, 1));
  EXPECT_TRUE(rig.Consistent());
  const TCubie& wedge = rig.state->ModelGrid.at(1, 1, 1);
  ASSERT_EQ(wedge.Shape(), 3) << "the wedge from (3,1,1)";
  // Its red triangle is polygon 2: corners 3, 7, 6, now all on the front plane z = -3.
  for (int c : {3, 7, 6}) EXPECT_NEAR(wedge.Corner(c).z, -3.0, 1e-9) << "corner " << c;
  const ScreenMap map = MapFor(kCylinderPicture, 815);
  std::vector<ScreenPoint> triangle;
  for (int c : {3, 7, 6}) {
    TPoint3 p = wedge.Corner(c);
    RotateView(p);
    triangle.push_back(map.ToScreen(p));
  }
  bool found = false;
  for (const auto& s : rig.screen.last) found |= s.brush == colours::kRed && s.points == triangle;
  EXPECT_TRUE(found) << "the final picture draws the red triangle at the front";
}

}  // namespace
