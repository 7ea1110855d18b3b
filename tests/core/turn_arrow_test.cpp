// The arrow of the next turn: it lies over stickers of the turning layers and points the way
// the engine's frames carry them on the picture, for every layer and whole turn of every puzzle
// both ways; a half turn gets a second head; drawn over the picture untagged, at any ratio.

#include "render/turn_arrow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "play/turn_engine.h"
#include "puzzle/turns.h"
#include "render/picking_canvas.h"
#include "render/polygon_list.h"
#include "rig.h"

namespace {

constexpr int kHeight = 667;
// Stickers are followed on pictures drawn this many times finer, so that their few pixels of
// motion in one frame do not drown in the rounding to whole pixels.
constexpr int kFine = 16;

using Vec2 = std::array<double, 2>;

double Dot(const Vec2& a, const Vec2& b) {
  return a[0] * b[0] + a[1] * b[1];
}
Vec2 Minus(ScreenPoint a, ScreenPoint b) {
  return {static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y)};
}

PickingCanvas Picture(const PuzzleUnderTest& p, const CubieGrid& model, const ScreenMap& map) {
  auto view = std::make_unique<CubieGrid>(model);
  PrepareView(*view, p.style->n);
  PickingCanvas canvas;
  p.style->draw(canvas, *view, p.style->n, 1, map);
  return canvas;
}

// The middle of the polygon drawn for the face, in the pixels of the picture at scale 1.
std::optional<Vec2> MiddleOf(const PickingCanvas& fine, const FaceTag& t) {
  for (const PickingCanvas::Face& f : fine.faces()) {
    if (!(f.tag == t)) continue;
    Vec2 m{0, 0};
    for (int v = 0; v < f.count; ++v) {
      m[0] += f.points[v].x / double(kFine * f.count);
      m[1] += f.points[v].y / double(kFine * f.count);
    }
    return m;
  }
  return std::nullopt;
}

int LayerOf(const FaceTag& t, Axis axis) {
  return axis == Axis::X ? t.j : axis == Axis::Y ? t.i : t.k;
}

// Within a pixel of one of the arrow's polygons: their corners are rounded each on its own,
// and where two meet the pens close the gap.
bool OnArrow(const TurnArrow& arrow, ScreenPoint p) {
  for (const auto* shapes : {&arrow.band, &arrow.heads}) {
    for (const TurnArrow::Shape& s : *shapes) {
      PickingCanvas::Face f{{}, {}, s.count};
      std::copy(s.points, s.points + s.count, f.points.begin());
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (Covers(f, {p.x + dx, p.y + dy})) return true;
        }
      }
    }
  }
  return false;
}

// Every turn of the puzzle that the arrow can show: each layer and the whole puzzle about each
// axis, both ways.
std::vector<Move> EveryTurn(int n) {
  std::vector<Move> moves;
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    for (int dir : {+1, -1}) {
      for (int layer = 1; layer <= n; ++layer) moves.push_back(LayerMove(axis, layer, dir));
      moves.push_back(WholeMove(axis, n, dir));
    }
  }
  return moves;
}

// A point, for a failure's message.
std::string At(ScreenPoint p) {
  std::ostringstream text;
  text << "(" << p.x << "," << p.y << ")";
  return text.str();
}

TEST(TurnArrow, LiesOnTheStickersTheTurnMovesAndPointsTheWayTheyGo) {
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    const int n = p->kind->n;
    auto state = SolvedState(*p->kind, p->cylinder);
    const ScreenMap map = PictureMap(*p->style, p->width, kHeight);
    const ScreenMap fine{map.scale * kFine, map.cx * kFine, map.cy * kFine};
    const PickingCanvas shown = Picture(*p, state->ModelGrid, map);
    const PickingCanvas rest = Picture(*p, state->ModelGrid, fine);
    for (const Move& move : EveryTurn(n)) {
      SCOPED_TRACE(testing::Message()
                   << p->name << " axis " << static_cast<int>(move.axis) << " layers " << move.first
                   << ".." << move.last << " dir " << move.dir);
      const TurnArrow arrow = MakeTurnArrow(*p->style, {move, false}, map);
      ASSERT_FALSE(arrow.band.empty());
      ASSERT_EQ(arrow.heads.size(), 1u);
      ASSERT_GE(arrow.spine.size(), 2u);
      EXPECT_EQ(arrow.heads[0].points[1], arrow.spine.back()) << "the head's tip ends the spine";

      // The first frame of the turn, as the engine draws it.
      auto turned = std::make_unique<CubieGrid>(state->ModelGrid);
      for (int layer = move.first; layer <= move.last; ++layer)
        TurnLayerCorners(*turned, move.axis, layer, TurnSign(move) * TurnEngine::kFrameStep, n);
      const PickingCanvas moved = Picture(*p, *turned, fine);

      // The sticker under p belongs to the turning layers and moves along `way` on the picture.
      int followed = 0;
      const auto check = [&](ScreenPoint at, const Vec2* way) {
        const std::optional<FaceTag> face = shown.FaceAt(at);
        ASSERT_TRUE(face.has_value()) << "no sticker under " << At(at);
        EXPECT_GE(LayerOf(*face, move.axis), move.first) << At(at);
        EXPECT_LE(LayerOf(*face, move.axis), move.last) << At(at);
        if (!way) return;
        const auto before = MiddleOf(rest, *face), after = MiddleOf(moved, *face);
        ASSERT_TRUE(before && after);
        const Vec2 went{(*after)[0] - (*before)[0], (*after)[1] - (*before)[1]};
        EXPECT_GT(Dot(went, *way), 0) << "the sticker under " << At(at) << " moves against it";
        ++followed;
      };
      // Along the spine, a few pixels apart, away from the bends where the way changes.
      for (std::size_t s = 0; s + 1 < arrow.spine.size(); ++s) {
        const ScreenPoint a = arrow.spine[s], b = arrow.spine[s + 1];
        const Vec2 way = Minus(b, a);
        const double length = std::sqrt(Dot(way, way));
        for (double d = s == 0 ? 2 : 6; d <= length - 6; d += 4) {
          const ScreenPoint at{RoundHalfEven(a.x + way[0] * d / length),
                               RoundHalfEven(a.y + way[1] * d / length)};
          EXPECT_TRUE(OnArrow(arrow, at)) << At(at) << " of the spine is off the arrow";
          check(at, &way);
        }
      }
      // The head, from the middle of its base towards the tip.
      const TurnArrow::Shape& head = arrow.heads[0];
      const ScreenPoint base{(head.points[0].x + head.points[2].x) / 2,
                             (head.points[0].y + head.points[2].y) / 2};
      const Vec2 way = Minus(head.points[1], base);
      check({RoundHalfEven(base.x + way[0] * 0.6), RoundHalfEven(base.y + way[1] * 0.6)}, &way);
      EXPECT_GE(followed, 10);
      // Every corner of the arrow lies on the turning layers too.
      for (const auto* shapes : {&arrow.band, &arrow.heads}) {
        for (const TurnArrow::Shape& s : *shapes) {
          for (int v = 0; v < s.count; ++v) check(s.points[v], nullptr);
        }
      }
    }
  }
}

// A half turn: the same band with a second head behind the first, the tip's head drawn on its
// own over it, so that the two show apart.
TEST(TurnArrow, AHalfTurnHasASecondHeadBehindTheFirst) {
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    const ScreenMap map = PictureMap(*p->style, p->width, kHeight);
    for (const Move& move : EveryTurn(p->kind->n)) {
      SCOPED_TRACE(testing::Message()
                   << p->name << " axis " << static_cast<int>(move.axis) << " layers " << move.first
                   << ".." << move.last << " dir " << move.dir);
      const TurnArrow quarter = MakeTurnArrow(*p->style, {move, false}, map);
      const TurnArrow half = MakeTurnArrow(*p->style, {move, true}, map);
      ASSERT_EQ(half.heads.size(), 2u);
      EXPECT_EQ(half.spine.front(), quarter.spine.front());
      EXPECT_EQ(half.heads[1].points[1], half.spine.back());
      // The second head's tip lies inside the first head, behind its tip.
      const ScreenPoint rear_tip = half.heads[0].points[1];
      PickingCanvas::Face front{{}, {}, 3};
      std::copy(half.heads[1].points, half.heads[1].points + 3, front.points.begin());
      EXPECT_TRUE(Covers(front, rear_tip));
      EXPECT_NE(rear_tip, half.heads[1].points[1]);

      RecordingCanvas one, two;
      DrawTurnArrow(one, quarter, map.scale);
      DrawTurnArrow(two, half, map.scale);
      EXPECT_GT(two.shapes.size(), one.shapes.size());
      // The last polygons drawn: the tip's head, black under white.
      ASSERT_GE(two.shapes.size(), 2u);
      EXPECT_EQ(two.shapes[two.shapes.size() - 2].brush, colours::kBlack);
      EXPECT_EQ(two.shapes.back().brush, colours::kWhite);
      EXPECT_EQ(two.shapes.back().points.size(), 3u);
    }
  }
}

// The cue is drawn after the picture, which stays polygon for polygon what PaintPicture draws,
// without tags (no face is taken for it), in black and white only; at device pixel ratio 2 the
// arrow has twice the size and its lines twice the width.
TEST(TurnArrow, DrawnOverThePictureUntaggedAtTheDeviceResolution) {
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    SCOPED_TRACE(p->name);
    auto state = SolvedState(*p->kind, p->cylinder);
    state->SortMode = 1;
    const TurnCue cue{LayerMove(Axis::X, 1, +1), true};
    PolygonList at[2];
    std::size_t picture_size[2] = {};
    for (int dpr : {1, 2}) {
      PolygonList plain;
      PaintPicture(*p->style, *state, plain, p->width, kHeight, dpr);
      PolygonList& both = at[dpr - 1];
      PaintPicture(*p->style, *state, both, p->width, kHeight, dpr);
      PaintTurnCue(*p->style, cue, both, p->width, kHeight, dpr);
      picture_size[dpr - 1] = plain.shapes.size();
      ASSERT_GT(both.shapes.size(), plain.shapes.size());
      for (std::size_t s = 0; s < plain.shapes.size(); ++s)
        ASSERT_TRUE(both.shapes[s] == plain.shapes[s]) << "polygon " << s;
      for (std::size_t s = plain.shapes.size(); s < both.shapes.size(); ++s) {
        const PolygonList::Shape& shape = both.shapes[s];
        EXPECT_EQ(shape.tag.face, 0);
        EXPECT_TRUE(shape.brush == colours::kBlack || shape.brush == colours::kWhite);
        EXPECT_EQ(shape.pen, shape.brush);
      }
    }
    ASSERT_EQ(at[0].shapes.size() - picture_size[0], at[1].shapes.size() - picture_size[1]);
    for (std::size_t s = 0; s < at[0].shapes.size() - picture_size[0]; ++s) {
      const PolygonList::Shape& one = at[0].shapes[picture_size[0] + s];
      const PolygonList::Shape& two = at[1].shapes[picture_size[1] + s];
      EXPECT_DOUBLE_EQ(two.pen_width, 2 * one.pen_width);
      EXPECT_GE(one.pen_width, 1.5);
      ASSERT_EQ(one.count, two.count);
      for (int v = 0; v < one.count; ++v) {
        // The middle of an odd-sized surface moves by half a pixel at ratio 2.
        EXPECT_LE(std::abs(two.points[v].x - 2 * one.points[v].x), 2) << "polygon " << s;
        EXPECT_LE(std::abs(two.points[v].y - 2 * one.points[v].y), 2) << "polygon " << s;
      }
    }
  }
}

}  // namespace
