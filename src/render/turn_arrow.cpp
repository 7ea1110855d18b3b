#include "render/turn_arrow.h"

#include <algorithm>
#include <cmath>

#include "puzzle/view_grid.h"
#include "render/turn_ring.h"

namespace {

// Sizes in model units as the picture shows them, on a face seen at a slant as on one seen
// face on; the widths, taken along the axis, at most so much that the arrow stays on the
// turning layers (a layer is 2 thick).
constexpr double kBandHalfWidth = 0.28;
constexpr double kBandMostHalfWidth = 0.5;
constexpr double kHeadLength = 1.05;
constexpr double kHeadHalfWidth = 0.75;
constexpr double kHeadMostHalfWidth = 0.88;
constexpr double kTailMargin = 0.25;  // between the ring's start and the band's
// In head lengths: from one head's tip to the next one's, the room between the ring's end and
// the tip, and the least band before the heads.
constexpr double kSecondHeadStep = 0.55;
constexpr double kTipRoom = 0.2;
constexpr double kLeastBand = 0.2;
// Where room is short the heads get smaller, down to this part of their size.
constexpr double kLeastHeadSize = 0.7;
// Widths on the picture in model units: the white pen and the black border around the white.
constexpr double kWhitePen = 0.035;
constexpr double kBorder = 0.045;

TPoint3 Plus(const TPoint3& a, const TPoint3& b, double f) {
  return {a.x + b.x * f, a.y + b.y * f, a.z + b.z * f};
}
TPoint3 Scaled(const TPoint3& a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}
double Dot(const TPoint3& a, const TPoint3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Distance(const TPoint3& a, const TPoint3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}
// The point `length` past a towards b.
TPoint3 Toward(const TPoint3& a, const TPoint3& b, double length) {
  return Plus(a, Plus(b, a, -1), length / Distance(a, b));
}

double Length(const RingStretch& s) {
  return Distance(s.from, s.to);
}

// How long a model unit along the direction is on the picture, in model units.
double Shown(const TPoint3& direction) {
  const ScreenDirection d = OnPicture(direction);
  return std::hypot(d.x, d.y) / Distance(direction, {0, 0, 0});
}

// How long one model unit along the axis is on the picture, going across the ring along `side`
// (one unit along the axis).
double Across(const TPoint3& side) {
  const ScreenDirection d = OnPicture(side);
  return std::hypot(d.x, d.y);
}

// The length along the stretch of a head kHeadLength long on the picture.
double HeadLength(const RingStretch& s) {
  return kHeadLength / Shown(Plus(s.to, s.from, -1));
}

ScreenPoint Pixel(const ScreenMap& map, TPoint3 p) {
  RotateView(p);
  return map.ToScreen(p);
}

// The band from a to b, reaching a_side and b_side to either side of them.
TurnArrow::Shape Quad(const ScreenMap& map, const TPoint3& a, const TPoint3& a_side,
                      const TPoint3& b, const TPoint3& b_side) {
  return {{Pixel(map, Plus(a, a_side, -1)), Pixel(map, Plus(b, b_side, -1)),
           Pixel(map, Plus(b, b_side, 1)), Pixel(map, Plus(a, a_side, 1))},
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
  const double white = kWhitePen * scale;
  const double border = kBorder * scale;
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
  const int heads = cue.half ? 2 : 1;
  const double heads_length = 1 + (heads - 1) * kSecondHeadStep;  // in head lengths
  // The heads have about the same size on the picture on every face: a last stretch too short
  // for two of them (a narrow face, or one seen at a slant) is left off, and the arrow ends
  // before it. A quarter and a half turn take the same way.
  const double needed = kTipRoom + 1 + kSecondHeadStep + kLeastBand;
  while (ring.size() > 1 && Length(ring.back()) < kLeastHeadSize * HeadLength(ring.back()) * needed)
    ring.pop_back();
  TurnArrow arrow;
  if (ring.empty()) return arrow;
  RingStretch& first = ring.front();
  RingStretch& last = ring.back();
  // The band's tail keeps the slant of the edge the ring starts at.
  const double tail = kTailMargin / Shown(Plus(first.to, first.from, -1));
  if (Length(first) > 2 * tail || ring.size() == 1)
    first.from = Toward(first.from, first.to, std::min(tail, Length(first) / 4));
  const double length = std::min(HeadLength(last), Length(last) / needed);
  const double half_width = std::min(kHeadMostHalfWidth, kHeadHalfWidth / Across(last.side));
  // Where the ring ends at a slanted edge (on the cylinder) a corner of the head's base reaches
  // further towards it than the tip.
  const TPoint3 way = Plus(last.to, last.from, -1);
  const double reach =
      half_width * std::fabs(Dot(Plus(last.side, last.to_side, -1), way)) / Length(last);
  const double end = std::max(kTipRoom * length, reach - length);
  const TPoint3 tip = Toward(last.to, last.from, end);
  last.to = Toward(tip, last.from, heads_length * length);
  last.to_side = last.side;

  // The band as wide on the picture on every face, within limits; at a bend between two
  // faces, halfway between their widths.
  std::vector<double> band_width;
  for (const RingStretch& s : ring)
    band_width.push_back(std::min(kBandMostHalfWidth, kBandHalfWidth / Across(s.side)));
  arrow.spine.push_back(Pixel(map, first.from));
  for (std::size_t m = 0; m < ring.size(); ++m) {
    const RingStretch& s = ring[m];
    const double from = m == 0 ? band_width[m] : (band_width[m - 1] + band_width[m]) / 2;
    const double to =
        m + 1 == ring.size() ? band_width[m] : (band_width[m] + band_width[m + 1]) / 2;
    arrow.band.push_back(Quad(map, s.from, Scaled(s.from_side, from), s.to, Scaled(s.to_side, to)));
    if (m + 1 < ring.size()) arrow.spine.push_back(Pixel(map, s.to));
  }
  for (int h = heads - 1; h >= 0; --h) {
    const TPoint3 head_tip = Toward(tip, last.from, h * kSecondHeadStep * length);
    const TPoint3 base = Toward(head_tip, last.from, length);
    arrow.heads.push_back(Head(map, base, last.side, head_tip, half_width));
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
