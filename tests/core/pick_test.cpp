// Which turn a drag on the picture asks for: faces looked up through the painters' tags, and
// every chosen turn played to see where the dragged sticker went.

#include "render/pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "puzzle/apply_move.h"
#include "render/drag_turn.h"
#include "render/picking_canvas.h"
#include "render/view.h"
#include "rig.h"

// Printed by GoogleTest when a comparison fails.
static void PrintTo(const Move& m, std::ostream* os) {
  const char* axis = m.axis == Axis::X ? "X" : m.axis == Axis::Y ? "Y" : "Z";
  *os << "{" << axis << ", " << m.first << ", " << m.last << ", " << m.dir << "}";
}
static std::ostream& operator<<(std::ostream& os, const FaceTag& t) {
  return os << "(" << t.i << "," << t.j << "," << t.k << ") face " << t.face;
}

namespace {

constexpr int kHeight = 667;
constexpr double kDragLength = 40;
constexpr Colour kMarker = 0xABCDEF;  // no puzzle colour: marks one record to follow

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec Unit(const Vec& a) {
  const double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}
Vec ToVec(const TPoint3& p) {
  return {p.x, p.y, p.z};
}

Vec Mean(const TCubie& c, const std::vector<int>& corners) {
  Vec m{0, 0, 0};
  for (int n : corners) {
    for (int q = 0; q < 3; ++q) m[q] += ToVec(c.Corner(n))[q] / corners.size();
  }
  return m;
}

const std::vector<int> kAllCorners{1, 2, 3, 4, 5, 6, 7, 8};

std::vector<int> CornersOf(int f) {
  const auto& row = FaceCorners(f);
  return {row.begin(), row.end()};
}

// The outward normal of a plain face, or of a slanted face (halfway between the two faces whose
// edge it replaces), from the cubie's corners.
Vec Normal(const TCubie& c, int face) {
  if (IsSlantedFace(face)) {
    const Vec a = Normal(c, SlantedFaceA(face)), b = Normal(c, SlantedFaceB(face));
    return Unit({a[0] + b[0], a[1] + b[1], a[2] + b[2]});
  }
  const Vec f = Mean(c, CornersOf(face)), m = Mean(c, kAllCorners);
  return Unit({f[0] - m[0], f[1] - m[1], f[2] - m[2]});
}

// The slanted face of a cylinder wedge, by the shape code its record carries; 0 for others.
int CutOf(const TCubie& c) {
  switch (c.Shape()) {
    case shape::kWedgeCut34:
      return SlantedFace(1, 3);
    case shape::kWedgeCut78:
      return SlantedFace(3, 4);
    case shape::kWedgeCut12:
      return SlantedFace(1, 6);
    case shape::kWedgeCut56:
      return SlantedFace(4, 6);
    default:
      return 0;
  }
}

// The middle of a face: a slanted face runs through its cubie's centre, and a wedge's top and
// bottom are the triangles its cut leaves.
Vec Middle(const TCubie& c, int face) {
  if (IsSlantedFace(face)) return Mean(c, kAllCorners);
  std::vector<int> corners = CornersOf(face);
  if (const int cut = CutOf(c)) {
    const std::vector<int> a = CornersOf(SlantedFaceA(cut)), b = CornersOf(SlantedFaceB(cut));
    std::erase_if(corners, [&](int corner) {
      return std::count(a.begin(), a.end(), corner) > 0 &&
             std::count(b.begin(), b.end(), corner) > 0;
    });
  }
  return Mean(c, corners);
}

// Where a model direction points on the screen (y down).
std::array<double, 2> OnScreen(const Vec& v) {
  TPoint3 p{v[0], v[1], v[2]};
  RotateView(p);
  return {p.x, -p.y};
}

ScreenPoint Along(ScreenPoint from, const Vec& model_direction, double length) {
  const auto s = OnScreen(model_direction);
  const double l = std::hypot(s[0], s[1]);
  return {from.x + RoundHalfEven(length * s[0] / l), from.y + RoundHalfEven(length * s[1] / l)};
}

// The picture's point at the middle of a face of the puzzle at rest.
ScreenPoint FacePoint(const PuzzleUnderTest& p, const CubieGrid& model, const FaceTag& t) {
  auto view = std::make_unique<CubieGrid>(model);
  PrepareView(*view, p.style->n);
  const Vec m = Middle(view->at(t.i, t.j, t.k), t.face);
  return PictureMap(*p.style, p.width, kHeight).ToScreen({m[0], m[1], m[2]});
}

PickingCanvas Picked(const PuzzleUnderTest& p, const PuzzleState& state) {
  auto view = std::make_unique<CubieGrid>(state.ModelGrid);
  PrepareView(*view, p.style->n);
  PickingCanvas canvas;
  p.style->draw(canvas, *view, p.style->n, state.SortMode, PictureMap(*p.style, p.width, kHeight));
  return canvas;
}

// Plays `move` on a copy of `state` and follows the record that held face t: the face's new
// outward normal, and how far its middle moved.
struct Followed {
  Vec normal;
  Vec moved;
  bool outside;  // the face lay on the puzzle's outer surface
};
Followed Follow(const PuzzleState& state, int n, const FaceTag& t, const Move& move) {
  auto copy = std::make_unique<PuzzleState>(state);
  TCubie& marked = copy->ModelGrid.at(t.i, t.j, t.k);
  const Vec before = Middle(marked, t.face);
  const bool outside = std::fabs(Dot(before, Normal(marked, t.face)) - n) < 1e-9;
  marked.FaceColour(1) = kMarker;
  ApplyMove(*copy, move, n);
  Followed result{};
  int found = 0;
  ForEachSlot(n, [&](int i, int j, int k) {
    const TCubie& c = copy->ModelGrid.at(i, j, k);
    if (c.FaceColour(1) != kMarker) return;
    ++found;
    const Vec after = Middle(c, t.face);
    result = {Normal(c, t.face),
              {after[0] - before[0], after[1] - before[1], after[2] - before[2]},
              outside};
  });
  EXPECT_EQ(found, 1);
  return result;
}

// The turn moved the sticker the way of a drag along the model direction m: it now faces m
// (a slanted face dragged along its cut edge tips halfway there), and a plain face on the
// outside went some way along m. (A face seen through a gap of a turned cylinder lies close
// to the turn's axis and may swing back as it turns to face m.)
void ExpectWentAlong(const PuzzleState& state, int n, const FaceTag& t, const Move& move,
                     const Vec& m) {
  const Followed f = Follow(state, n, t, move);
  const Vec dir = Unit(m);
  EXPECT_GT(Dot(f.normal, dir), IsSlantedFace(t.face) ? 0.7 : 1 - 1e-9) << "facing the drag";
  if (!IsSlantedFace(t.face) && f.outside) {
    EXPECT_GT(Dot(f.moved, dir), 0.5) << "moved along the drag";
  }
}

const Vec kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0}, kBack{0, 0, 1},
    kFrontward{0, 0, -1};

TEST(MoveForDrag, StickerDragsTurnTheLayerThatCarriesThem) {
  const int front_right = SlantedFace(1, 3), front_left = SlantedFace(1, 6);
  struct Row {
    const PuzzleUnderTest* puzzle;
    FaceTag face;
    Vec drag;  // a model direction, dragged along its picture
    Move want;
  };
  const Row rows[] = {
      {&kPocket, {1, 2, 1, 1}, kUp, {Axis::X, 2, 2, -1}},
      {&kPocket, {2, 1, 1, 1}, kDown, {Axis::X, 1, 1, +1}},
      {&kPocket, {2, 1, 1, 1}, kLeft, {Axis::Y, 2, 2, +1}},
      {&kPocket, {1, 2, 1, 1}, kRight, {Axis::Y, 1, 1, -1}},
      {&kPocket, {2, 1, 2, 2}, kRight, {Axis::Z, 2, 2, -1}},
      {&kPocket, {2, 2, 1, 2}, kFrontward, {Axis::X, 2, 2, +1}},
      {&kPocket, {1, 2, 2, 3}, kUp, {Axis::Z, 2, 2, +1}},
      {&kPocket, {1, 2, 1, 3}, kFrontward, {Axis::Y, 1, 1, +1}},
      // R and U as the user names them: the front's right column up, its top row left.
      {&kZekor, {2, 3, 1, 1}, kUp, {Axis::X, 3, 3, -1}},
      {&kZekor, {3, 2, 1, 1}, kLeft, {Axis::Y, 3, 3, +1}},
      {&kZekor, {2, 2, 1, 1}, kDown, {Axis::X, 2, 2, +1}},
      {&kZekor, {1, 1, 1, 1}, kRight, {Axis::Y, 1, 1, -1}},
      {&kZekor, {3, 2, 2, 2}, kLeft, {Axis::Z, 2, 2, +1}},
      {&kZekor, {3, 1, 3, 2}, kBack, {Axis::X, 1, 1, -1}},
      {&kZekor, {3, 3, 1, 2}, kRight, {Axis::Z, 1, 1, -1}},
      {&kZekor, {2, 3, 2, 3}, kDown, {Axis::Z, 2, 2, -1}},
      {&kZekor, {3, 3, 3, 3}, kBack, {Axis::Y, 3, 3, -1}},
      {&kZekor, {1, 3, 1, 3}, kUp, {Axis::Z, 1, 1, +1}},
      // The inner layers of the 4x4x4.
      {&kMaster, {2, 3, 1, 1}, kUp, {Axis::X, 3, 3, -1}},
      {&kMaster, {3, 1, 1, 1}, kLeft, {Axis::Y, 3, 3, +1}},
      {&kMaster, {2, 2, 1, 1}, kDown, {Axis::X, 2, 2, +1}},
      {&kMaster, {1, 4, 1, 1}, kRight, {Axis::Y, 1, 1, -1}},
      {&kMaster, {4, 2, 3, 2}, kRight, {Axis::Z, 3, 3, -1}},
      {&kMaster, {4, 3, 2, 2}, kFrontward, {Axis::X, 3, 3, +1}},
      {&kMaster, {2, 4, 3, 3}, kUp, {Axis::Z, 3, 3, +1}},
      {&kMaster, {3, 4, 2, 3}, kFrontward, {Axis::Y, 3, 3, +1}},
      // The cylinder's full faces, the wedges' top triangles and their slanted faces.
      {&kWalze, {2, 2, 1, 1}, kUp, {Axis::X, 2, 2, -1}},
      {&kWalze, {3, 2, 1, 1}, kLeft, {Axis::Y, 3, 3, +1}},
      {&kWalze, {3, 2, 2, 2}, kRight, {Axis::Z, 2, 2, -1}},
      {&kWalze, {2, 3, 2, 3}, kUp, {Axis::Z, 2, 2, +1}},
      {&kWalze, {1, 3, 2, 3}, kBack, {Axis::Y, 1, 1, -1}},
      {&kWalze, {3, 3, 1, 2}, kBack, {Axis::X, 3, 3, -1}},
      {&kWalze, {3, 1, 1, 2}, kLeft, {Axis::Z, 1, 1, +1}},
      {&kWalze, {2, 3, 1, front_right}, kUp, {Axis::X, 3, 3, -1}},
      {&kWalze, {3, 3, 1, front_right}, kDown, {Axis::X, 3, 3, +1}},
      {&kWalze, {3, 3, 1, front_right}, {1, 0, 1}, {Axis::Y, 3, 3, -1}},
      {&kWalze, {1, 3, 1, front_right}, {-1, 0, -1}, {Axis::Y, 1, 1, +1}},
      {&kWalze, {2, 1, 1, front_left}, kUp, {Axis::X, 1, 1, -1}},
      {&kWalze, {1, 1, 1, front_left}, kDown, {Axis::X, 1, 1, +1}},
      {&kWalze, {2, 1, 1, front_left}, {1, 0, -1}, {Axis::Y, 2, 2, -1}},
  };
  for (const Row& r : rows) {
    const PuzzleUnderTest& p = *r.puzzle;
    SCOPED_TRACE(testing::Message() << p.name << " " << r.face << ", drag (" << r.drag[0] << ","
                                    << r.drag[1] << "," << r.drag[2] << ")");
    auto state = SolvedState(*p.kind, p.cylinder);
    const ScreenPoint from = FacePoint(p, state->ModelGrid, r.face);
    const ScreenPoint to = Along(from, r.drag, kDragLength);
    for (int mode : {1, 2, 3}) {
      state->SortMode = mode;
      EXPECT_EQ(Picked(p, *state).FaceAt(from), r.face) << "sort mode " << mode;
      EXPECT_EQ(MoveForDrag(*p.style, *state, p.width, kHeight, from, to), r.want)
          << "sort mode " << mode;
    }
    ExpectWentAlong(*state, p.kind->n, r.face, r.want, r.drag);
  }
}

// Each polygon's tag names the cubie and face it was drawn from: a plain face's polygon goes
// through that face's corners, a slanted face's through its cubie's corners off the cut edge.
// The picture itself is the one PaintPicture draws, polygon for polygon.
TEST(MoveForDrag, PaintersTagEveryPolygonWithItsFace) {
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    SCOPED_TRACE(p->name);
    auto state = SolvedState(*p->kind, p->cylinder);
    ApplyMove(*state, {Axis::X, 1, 1, +1}, p->kind->n);
    ApplyMove(*state, {Axis::Z, 1, 1, -1}, p->kind->n);
    state->ViewGrid = state->ModelGrid;
    PrepareView(state->ViewGrid, p->kind->n);
    const PickingCanvas picked = Picked(*p, *state);
    const Picture painted = PaintOf(*state, *p->style, state->SortMode, p->width);
    ASSERT_EQ(picked.faces().size(), painted.size());
    const ScreenMap map = PictureMap(*p->style, p->width, kHeight);
    for (std::size_t n = 0; n < painted.size(); ++n) {
      const PickingCanvas::Face& f = picked.faces()[n];
      ASSERT_EQ(std::vector<ScreenPoint>(f.points.begin(), f.points.begin() + f.count),
                painted[n].points)
          << "polygon " << n;
      const TCubie& c = state->ViewGrid.at(f.tag.i, f.tag.j, f.tag.k);
      std::vector<int> allowed;
      if (IsSlantedFace(f.tag.face)) {
        for (int corner : kAllCorners) {
          const std::vector<int> a = CornersOf(SlantedFaceA(f.tag.face));
          const std::vector<int> b = CornersOf(SlantedFaceB(f.tag.face));
          const bool on_cut = std::count(a.begin(), a.end(), corner) > 0 &&
                              std::count(b.begin(), b.end(), corner) > 0;
          if (!on_cut) allowed.push_back(corner);
        }
        EXPECT_EQ(f.count, 4) << "polygon " << n;
      } else {
        ASSERT_GE(f.tag.face, 1) << "polygon " << n;
        ASSERT_LE(f.tag.face, 6) << "polygon " << n;
        allowed = CornersOf(f.tag.face);
        if (!p->cylinder) {
          EXPECT_EQ(painted[n].brush, c.FaceColour(f.tag.face)) << "polygon " << n;
        }
      }
      for (int v = 0; v < f.count; ++v) {
        bool found = false;
        for (int corner : allowed) found |= map.ToScreen(c.Corner(corner)) == f.points[v];
        EXPECT_TRUE(found) << "polygon " << n << " point " << v << " of " << f.tag;
      }
    }
  }
}

// Scrambled puzzles: for every face seen at the middle of its polygon and every way along its
// two edges, the turn chosen carries the sticker that way. The records' corners carry their
// orientation; their stored centres are stale after the turns.
TEST(MoveForDrag, EveryVisibleStickerOfAScrambledPuzzleGoesTheWayOfTheDrag) {
  const Move scramble[] = {{Axis::X, 1, 1, +1}, {Axis::Y, 2, 2, -1}, {Axis::Z, 1, 1, +1},
                           {Axis::X, 2, 2, -1}, {Axis::Y, 1, 1, +1}, {Axis::Z, 2, 2, -1}};
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    SCOPED_TRACE(p->name);
    const int n = p->kind->n;
    auto state = SolvedState(*p->kind, p->cylinder);
    for (const Move& m : scramble) ApplyMove(*state, m, n);
    const PickingCanvas picked = Picked(*p, *state);
    int faces_tried = 0;
    for (const PickingCanvas::Face& f : picked.faces()) {
      double sx = 0, sy = 0;
      for (int v = 0; v < f.count; ++v) {
        sx += f.points[v].x;
        sy += f.points[v].y;
      }
      const ScreenPoint from{RoundHalfEven(sx / f.count), RoundHalfEven(sy / f.count)};
      if (picked.FaceAt(from) != f.tag) continue;  // hidden there
      SCOPED_TRACE(testing::Message() << f.tag);
      ++faces_tried;
      // The face's two edge directions, from the model.
      const TCubie& c = state->ModelGrid.at(f.tag.i, f.tag.j, f.tag.k);
      const Vec normal = Normal(c, f.tag.face);
      std::vector<Vec> edges;
      if (IsSlantedFace(f.tag.face)) {
        const Vec a = Normal(c, SlantedFaceA(f.tag.face)), b = Normal(c, SlantedFaceB(f.tag.face));
        const Vec cut{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0]};
        edges = {cut, {a[0] - b[0], a[1] - b[1], a[2] - b[2]}};
      } else {
        for (int q = 0; q < 3; ++q) {
          if (std::fabs(normal[q]) < 0.5)
            edges.push_back({q == 0 ? 1. : 0, q == 1 ? 1. : 0, q == 2 ? 1. : 0});
        }
      }
      ASSERT_EQ(edges.size(), 2u);
      for (const Vec& e : edges) {
        for (double sign : {1.0, -1.0}) {
          const Vec m{sign * e[0], sign * e[1], sign * e[2]};
          const auto move =
              MoveForDrag(*p->style, *state, p->width, kHeight, from, Along(from, m, kDragLength));
          ASSERT_TRUE(move.has_value());
          EXPECT_EQ(move->first, move->last) << "one layer";
          ExpectWentAlong(*state, n, f.tag, *move, m);
        }
      }
    }
    EXPECT_GE(faces_tried, 3 * n * n - 3 * n + 1) << "at least the three faces in view";
  }
}

// Where polygons overlap the one drawn last is the one seen, and the one dragged.
TEST(MoveForDrag, AnOccludedFaceGivesWayToTheFaceDrawnOverIt) {
  auto state = SolvedState(kCube2, false);
  const FaceTag front{2, 2, 1, 1};
  const ScreenPoint from = FacePoint(kPocket, state->ModelGrid, front);
  const PickingCanvas picked = Picked(kPocket, *state);
  std::vector<FaceTag> under;
  for (const PickingCanvas::Face& f : picked.faces())
    if (Covers(f, from)) under.push_back(f.tag);
  ASSERT_GE(under.size(), 2u);
  EXPECT_EQ(under.back(), front);
  const ScreenPoint to = Along(from, kUp, kDragLength);
  const ScreenDrag drag{static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)};
  const Move hidden = TurnForFaceDrag(state->ModelGrid, under.front(), drag);
  const Move seen{Axis::X, 2, 2, -1};
  ASSERT_NE(hidden, seen) << "the face underneath would turn something else";
  EXPECT_EQ(MoveForDrag(kCube2Picture, *state, kPocket.width, kHeight, from, to), seen);
}

// On the background the whole puzzle turns the way of the drag: sideways about the vertical
// axis, upright about the left-right one, and the front face goes along.
TEST(MoveForDrag, BackgroundDragsTurnTheWholePuzzle) {
  struct Row {
    int dx, dy;
    Axis axis;
    int dir;
    Facing front_now;
    int i, j, k;  // a slot whose sticker facing there shows the front's colour afterwards
  };
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    SCOPED_TRACE(p->name);
    const int n = p->kind->n;
    const Row rows[] = {
        {30, 0, Axis::Y, -1, Facing::Right, 1, n, 2},
        {-30, 0, Axis::Y, +1, Facing::Left, 1, 1, 2},
        {0, -30, Axis::X, -1, Facing::Top, n, 2, 2},
        {0, 30, Axis::X, +1, Facing::Bottom, 1, 2, 2},
        {25, -20, Axis::Y, -1, Facing::Right, 1, n, 2},
        {-9, 12, Axis::X, +1, Facing::Bottom, 1, 2, 2},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "drag (" << r.dx << "," << r.dy << ")");
      auto state = SolvedState(*p->kind, p->cylinder);
      const ScreenPoint from{15, 640};
      const auto move =
          MoveForDrag(*p->style, *state, p->width, kHeight, from, {from.x + r.dx, from.y + r.dy});
      ASSERT_EQ(move, (Move{r.axis, 1, n, r.dir}));
      ApplyMove(*state, *move, n);
      EXPECT_EQ(StickerFacing(state->ModelGrid, n, r.i, r.j, r.k, r.front_now), colours::kYellow);
    }
  }
}

TEST(MoveForDrag, ShortDragsTurnNothing) {
  auto state = SolvedState(kCube3, false);
  const ScreenPoint sticker = FacePoint(kZekor, state->ModelGrid, {2, 2, 1, 1});
  const ScreenPoint background{15, 15};
  for (const ScreenPoint from : {sticker, background}) {
    for (const ScreenPoint d : {ScreenPoint{0, 0}, {4, 0}, {0, -4}, {3, 3}, {-4, 2}}) {
      EXPECT_EQ(
          MoveForDrag(kCube3Picture, *state, 815, kHeight, from, {from.x + d.x, from.y + d.y}),
          std::nullopt)
          << "drag (" << d.x << "," << d.y << ")";
    }
    // kMinDragPixels long is a drag.
    EXPECT_TRUE(MoveForDrag(kCube3Picture, *state, 815, kHeight, from, {from.x + 3, from.y - 4}));
    EXPECT_TRUE(
        MoveForDrag(kCube3Picture, *state, 815, kHeight, from, {from.x, from.y + kMinDragPixels}));
  }
}

}  // namespace
