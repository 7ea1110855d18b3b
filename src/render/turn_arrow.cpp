#include "render/turn_arrow.h"

#include <algorithm>
#include <cmath>

#include "puzzle/view_grid.h"
#include "render/turn_ring.h"

namespace {

// Sizes in model units; a layer is 2 thick, so the head stays on the turning layers.
constexpr double kBandHalfWidth = 0.3;
constexpr double kHeadHalfWidth = 0.8;
constexpr double kHeadLength = 1.1;
constexpr double kSecondHeadStep = 0.55;  // of a head's length, from one head to the next
constexpr double kTailMargin = 0.25;      // between the ends of the ring and the arrow's ends
constexpr double kTipMargin = 0.25;
// Widths on the picture in model units: the white pen and the black border around the white.
constexpr double kWhitePen = 0.025;
constexpr double kBorder = 0.04;

TPoint3 Plus(const TPoint3& a, const TPoint3& b, double f) {
  return {a.x + b.x * f, a.y + b.y * f, a.z + b.z * f};
}
double Distance(const TPoint3& a, const TPoint3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}
// The point `length` past a towards b.
TPoint3 Toward(const TPoint3& a, const TPoint3& b, double length) {
  return Plus(a, Plus(b, a, -1), length / Distance(a, b));
}

ScreenPoint Pixel(const ScreenMap& map, TPoint3 p) {
  RotateView(p);
  return map.ToScreen(p);
}

TurnArrow::Shape Quad(const ScreenMap& map, const TPoint3& a, const TPoint3& a_side,
                      const TPoint3& b, const TPoint3& b_side, double half) {
  return {{Pixel(map, Plus(a, a_side, -half)), Pixel(map, Plus(b, b_side, -half)),
           Pixel(map, Plus(b, b_side, half)), Pixel(map, Plus(a, a_side, half))},
          4};
}

TurnArrow::Shape Head(const ScreenMap& map, const TPoint3& base, const TPoint3& side,
                      const TPoint3& tip, double half) {
  return {{Pixel(map, Plus(base, side, -half)),
           Pixel(map, tip),
           Pixel(map, Plus(base, side, half)),
           {}},
          3};
}

void DrawShapes(Canvas& canvas, const TurnArrow::Shape* begin, const TurnArrow::Shape* end) {
  for (const TurnArrow::Shape* s = begin; s != end; ++s) canvas.Polygon(s->points, s->count);
}

// The shapes filled white with a black border: all drawn black and wider first, so that where
// they meet no border crosses the white.
void DrawBordered(Canvas& canvas, const std::vector<TurnArrow::Shape>& shapes, double scale) {
  const double white = std::max(1.5, kWhitePen * scale);
  const double border = std::max(1.0, kBorder * scale);
  canvas.SetPen(white + 2 * border, colours::kBlack);
  canvas.SetBrush(colours::kBlack);
  DrawShapes(canvas, shapes.data(), shapes.data() + shapes.size());
  canvas.SetPen(white, colours::kWhite);
  canvas.SetBrush(colours::kWhite);
  DrawShapes(canvas, shapes.data(), shapes.data() + shapes.size());
}

}  // namespace

TurnArrow MakeTurnArrow(const PictureStyle& style, const TurnCue& cue, const ScreenMap& map) {
  std::vector<RingStretch> ring = VisibleRing(cue.move, style.n, style.cut_corners);
  TurnArrow arrow;
  if (ring.empty()) return arrow;
  RingStretch& first = ring.front();
  RingStretch& last = ring.back();

  // The heads lie on the last stretch; a short one takes smaller heads.
  const int heads = cue.half ? 2 : 1;
  const double heads_length = kHeadLength * (1 + (heads - 1) * kSecondHeadStep);
  const double room = Distance(last.from, last.to) - (ring.size() == 1 ? kTailMargin : 0);
  const double size = std::min(1.0, room / (kTipMargin + heads_length + kTailMargin));
  if (size <= 0) return arrow;
  const TPoint3 tip = Toward(last.to, last.from, kTipMargin * size);
  const TPoint3 band_end = Toward(last.to, last.from, (kTipMargin + heads_length) * size);
  if (Distance(first.from, first.to) > 2 * kTailMargin || ring.size() == 1) {
    first.from = Toward(first.from, first.to, kTailMargin * size);
    first.from_side = first.side;
  }
  last.to = band_end;
  last.to_side = last.side;

  arrow.spine.push_back(Pixel(map, first.from));
  for (const RingStretch& s : ring) {
    arrow.band.push_back(Quad(map, s.from, s.from_side, s.to, s.to_side, kBandHalfWidth));
    if (&s != &last) arrow.spine.push_back(Pixel(map, s.to));
  }
  for (int h = heads - 1; h >= 0; --h) {
    const double tip_back = h * kSecondHeadStep * kHeadLength * size;
    const TPoint3 head_tip = Toward(tip, last.from, tip_back);
    const TPoint3 base = Toward(tip, last.from, tip_back + kHeadLength * size);
    arrow.heads.push_back(Head(map, base, last.side, head_tip, kHeadHalfWidth * size));
  }
  arrow.spine.push_back(Pixel(map, tip));
  return arrow;
}

void DrawTurnArrow(Canvas& canvas, const TurnArrow& arrow, double scale) {
  if (arrow.heads.empty()) return;
  // The band with the heads behind the tip's, in one; the tip's head over them on its own.
  std::vector<TurnArrow::Shape> body = arrow.band;
  body.insert(body.end(), arrow.heads.begin(), arrow.heads.end() - 1);
  if (arrow.heads.size() == 1) body.push_back(arrow.heads.back());
  DrawBordered(canvas, body, scale);
  if (arrow.heads.size() > 1) DrawBordered(canvas, {arrow.heads.back()}, scale);
}

void PaintTurnCue(const PictureStyle& style, const TurnCue& cue, Canvas& canvas, int width,
                  int height, double dpr) {
  const ScreenMap map = DevicePictureMap(style, width, height, dpr);
  DrawTurnArrow(canvas, MakeTurnArrow(style, cue, map), map.scale);
}
