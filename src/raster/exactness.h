#pragma once

// The two numbers the raster canvas's shortcuts rest on (docs/performance.md gives the proof
// that they leave every pixel as drawing each polygon in turn would).
namespace raster {

// Slack for rounding when a span's exact end is taken to a whole pixel: far below any distance
// between a pixel centre and an edge through whole-pixel points, far above the error of the
// arithmetic.
inline constexpr double kEps = 1e-9;

// Half a pixel's diagonal, rounded up. A pixel whose centre is inside a polygon lies within it
// of an edge, so with a pen at least this wide in radius a row's pixels between its two outline
// runs are all fill; and a cubie's near faces cover, with their outlines, all that lies within
// their outline.
inline constexpr double kLeastRadius = 0.7072;

}  // namespace raster
