#include <array>
#include <cstdint>
#include <utility>

#include "solve/pieces/cube4_geometry.h"
#include "solve/scramble/random_state.h"

Facelets RandomCube4(RandomSource& random) {
  const Cube4Geometry& g = Geometry();
  Facelets f{};
  // Corners as the 3x3x3's: every arrangement and twist that adds up, equally likely.
  const CubeState corners = RandomCubeState(random);
  for (int p = 0; p < kCorners; ++p)
    for (int t = 0; t < 3; ++t)
      f[g.corner_sticker[p][(corners.co[p] + t) % 3]] =
          static_cast<std::uint8_t>(kCornerFaces[corners.cp[p]][t]);
  // Wings: any arrangement (each one's turn follows from its slot).
  std::array<std::uint8_t, kCube4Wings> wing{};
  for (int w = 0; w < kCube4Wings; ++w) wing[w] = static_cast<std::uint8_t>(w);
  for (int i = kCube4Wings - 1; i > 0; --i) std::swap(wing[i], wing[random.Next(i + 1)]);
  for (int w = 0; w < kCube4Wings; ++w) {
    const int home = wing[w];
    const auto first = static_cast<std::uint8_t>(kEdgeFaces[home / 2][0]);
    const auto second = static_cast<std::uint8_t>(kEdgeFaces[home / 2][1]);
    const bool same_side = (home & 1) == (w & 1);
    f[g.wing_sticker[w][0]] = same_side ? first : second;
    f[g.wing_sticker[w][1]] = same_side ? second : first;
  }
  // Centres: any arrangement of the four of each colour.
  std::array<std::uint8_t, kCube4Centres> centre{};
  for (int c = 0; c < kCube4Centres; ++c) centre[c] = static_cast<std::uint8_t>(c / 4);
  for (int i = kCube4Centres - 1; i > 0; --i) std::swap(centre[i], centre[random.Next(i + 1)]);
  for (int c = 0; c < kCube4Centres; ++c) f[g.centre_sticker[c]] = centre[c];
  return f;
}
