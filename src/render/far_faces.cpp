#include "render/far_faces.h"

#include <cstdint>

namespace {

// The sign of a face's signed area on the screen (x right, y down) when it looks at the viewer:
// faces 1 and 5 list their corners the other way round from the rest.
constexpr int kTowards[6] = {1, -1, -1, -1, 1, -1};

std::int64_t Cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
  return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) -
         static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

// +1 or -1: the quad's winding when it is strictly convex (every turn the same way, none
// straight); 0 otherwise.
int ConvexWinding(const ScreenPoint (&q)[4]) {
  int sign = 0;
  for (int m = 0; m < 4; ++m) {
    const std::int64_t turn = Cross(q[m], q[(m + 1) % 4], q[(m + 2) % 4]);
    const int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}

int Opposite(int f) {
  return (f + 2) % 6 + 1;  // 1-4, 2-5, 3-6
}

}  // namespace

bool FarFacesHidden(const ScreenPoint (&quads)[6][4], const int (&faces)[6]) {
  bool near[7] = {};
  bool seen[7] = {};
  for (int n = 0; n < 6; ++n) {
    const int f = faces[n];
    if (f < 1 || f > 6 || seen[f]) return false;
    seen[f] = true;
    const int winding = ConvexWinding(quads[n]);
    if (winding == 0) return false;
    const bool towards = winding * kTowards[f - 1] > 0;
    if (towards != (n >= 3)) return false;
    near[f] = towards;
  }
  for (int f = 1; f <= 3; ++f) {
    if (near[f] == near[Opposite(f)]) return false;
  }
  return true;
}
