/*
 * Turns model points and surface sizes into whole pixels.
 */
#include "render/view.h"

#include <cmath>

int RoundHalfEven(double v) {
  // nearbyint rounds in the current mode, which is round-to-nearest-even unless changed.
  return static_cast<int>(std::nearbyint(v));
}

int ViewScaleFor(int height, int factor, bool make_even) {
  int scale = RoundHalfEven(static_cast<double>(height * factor) / 696.0);
  if (make_even && scale % 2 != 0) scale += 1;
  return scale;
}

int DevicePixels(int logical, double dpr) {
  // Halves go away from zero here: 3 at 1.5 gives 5, not 4.
  return static_cast<int>(std::lround(logical * dpr));
}

ScreenPoint ScreenMap::ToScreen(const TPoint3& p) const {
  // Pixel rows grow downwards, so y is subtracted.
  return {RoundHalfEven(cx + scale * p.x), RoundHalfEven(cy - scale * p.y)};
}
