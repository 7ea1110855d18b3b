#pragma once

#include <array>
#include <utility>

#include "puzzle/state.h"
#include "raster/canvas.h"
#include "render/view.h"

// One cubie of the drawing list: its slot and the depth of its centre.
struct DrawEntry {
  int i, j, k;
  double depth;
};

// The drawing list of an order-n puzzle, listed by sort mode: 1 and 3 with the first index
// outermost, 2 with the second index outermost; the third index always innermost.
struct DrawList {
  std::array<DrawEntry, 64> entries;
  int size = 0;
};
DrawList BuildDrawList(const CubieGrid& view, int n, int sort_mode);

// Sorts `count` items far first (greatest depth first) by the exchange rule: each later item
// that is deeper is swapped forward at once. Items of equal depth are never swapped, and the
// order this leaves them in is part of the picture.
template <typename T>
void SortFarFirst(T* items, int count) {
  for (int a = 0; a < count - 1; ++a) {
    for (int b = a + 1; b < count; ++b) {
      if (items[a].depth < items[b].depth) std::swap(items[a], items[b]);
    }
  }
}

// Sorts the drawing list: one run in sort mode 1, n runs of n*n entries in modes 2 and 3.
void SortDrawList(DrawList& list, int n, int sort_mode);

// Draws face f of the cubie in slot `at` as a 4-point polygon with the current pen and brush,
// tagged with the slot and f.
void DrawFace(Canvas& canvas, const ScreenMap& map, const TCubie& cubie, const DrawEntry& at,
              int f);

// Draws the faces of the cubie in slot `at` far to near from its face list, starting at sorted
// position `first_face` (1 draws all six, 4 the three nearest).
void DrawCubieFaces(Canvas& canvas, const ScreenMap& map, const TCubie& cubie, const DrawEntry& at,
                    int first_face);

// Paints an order-n cube from ViewGrid-style coordinates. The 3x3x3 and 4x4x4 leave out the
// first (farthest) entry of the list; the 4x4x4 draws only the three nearest faces.
void DrawCube(Canvas& canvas, const CubieGrid& view, int n, int sort_mode, const ScreenMap& map);

// How one puzzle is pictured: its scale factor and the routine that draws it.
struct PictureStyle {
  int n;
  int factor;
  bool even_scale;
  void (*draw)(Canvas&, const CubieGrid& view, int n, int sort_mode, const ScreenMap&);
  // The vertical corner columns are wedges (the cylinder): seen from above, an octagon.
  bool cut_corners = false;
};

inline constexpr PictureStyle kCube2Picture{2, 80, false, DrawCube};
inline constexpr PictureStyle kCube3Picture{3, 62, true, DrawCube};
inline constexpr PictureStyle kCube4Picture{4, 45, false, DrawCube};

inline constexpr int kOutlineWidth = 3;

// The mapping a picture of the style uses on a width x height surface.
inline ScreenMap PictureMap(const PictureStyle& style, int width, int height) {
  return ScreenMap::For(width, height, ViewScaleFor(height, style.factor, style.even_scale));
}

// The mapping PaintPicture draws with on a width x height surface at device pixel ratio dpr.
ScreenMap DevicePictureMap(const PictureStyle& style, int width, int height, double dpr);

// One picture of ViewGrid on a surface of width x height logical pixels that starts out white:
// sets ViewScale from the height, sets the maroon outline pen and draws. At a device pixel
// ratio `dpr` the surface has DevicePixels(width, dpr) x DevicePixels(height, dpr) pixels and
// the picture is drawn at that resolution: the same geometry with the scale and the outline's
// width multiplied by dpr. ViewScale stays in logical pixels.
void PaintPicture(const PictureStyle& style, PuzzleState& state, Canvas& canvas, int width,
                  int height, double dpr = 1.0);
