#include "solve/pieces/model_stickers.h"

#include <cmath>

namespace {

struct Vec {
  double x, y, z;
};

Vec Mean(const TCubie& c, const int* corners, int count) {
  Vec m{0, 0, 0};
  for (int i = 0; i < count; ++i) {
    m.x += c.Corner(corners[i]).x;
    m.y += c.Corner(corners[i]).y;
    m.z += c.Corner(corners[i]).z;
  }
  return {m.x / count, m.y / count, m.z / count};
}

// The face a direction points to, when one axis clearly dominates; -1 otherwise. Front is the
// smallest z.
int SideOf(const Vec& d) {
  const double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  // At rest a face's middle lies one unit from the cubie's along one axis and on the others
  // not at all; anything far from that (or not a number) is no cubie at rest.
  if (ax > 0.5 && ay < 0.5 && az < 0.5) return static_cast<int>(d.x > 0 ? Face::R : Face::L);
  if (ay > 0.5 && ax < 0.5 && az < 0.5) return static_cast<int>(d.y > 0 ? Face::U : Face::D);
  if (az > 0.5 && ax < 0.5 && ay < 0.5) return static_cast<int>(d.z > 0 ? Face::B : Face::F);
  return -1;
}

std::array<bool, kFaces> OuterSides(int i, int j, int k, int n) {
  std::array<bool, kFaces> outer{};
  outer[static_cast<int>(Face::U)] = i == n;
  outer[static_cast<int>(Face::D)] = i == 1;
  outer[static_cast<int>(Face::R)] = j == n;
  outer[static_cast<int>(Face::L)] = j == 1;
  outer[static_cast<int>(Face::F)] = k == 1;
  outer[static_cast<int>(Face::B)] = k == n;
  return outer;
}

}  // namespace

std::optional<StickerSheet> StickerSheet::Read(const CubieGrid& model, int n) {
  static constexpr int kAll[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  StickerSheet sheet;
  sheet.n_ = n;
  const FaceColours built = BuiltColours();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        const std::array<bool, kFaces> outer = OuterSides(i, j, k, n);
        bool shell = false;
        for (bool o : outer) shell = shell || o;
        if (!shell) continue;  // the cubies inside show nothing
        const TCubie& cubie = model.at(i, j, k);
        const Vec centre = Mean(cubie, kAll, 8);
        const Vec rest{2.0 * j - n - 1, 2.0 * i - n - 1, 2.0 * k - n - 1};
        if (!(std::fabs(centre.x - rest.x) < 0.5 && std::fabs(centre.y - rest.y) < 0.5 &&
              std::fabs(centre.z - rest.z) < 0.5))
          return std::nullopt;
        auto& colour = sheet.colour_[i - 1][j - 1][k - 1];
        std::array<bool, kFaces> seen{};
        for (int f = 1; f <= 6; ++f) {
          const Colour c = cubie.FaceColour(f);
          if (c == colours::kBlack) continue;
          const Vec mid = Mean(cubie, FaceCorners(f).data(), 4);
          const int side = SideOf({mid.x - centre.x, mid.y - centre.y, mid.z - centre.z});
          if (side < 0 || !outer[side] || seen[side] || built.FaceOf(c) < 0) return std::nullopt;
          seen[side] = true;
          colour[side] = c;
        }
        if (seen != outer) return std::nullopt;
      }
    }
  }
  return sheet;
}

int FaceColours::FaceOf(Colour c) const {
  for (int f = 0; f < kFaces; ++f)
    if (of[f] == c) return f;
  return -1;
}

FaceColours BuiltColours() {
  // Face order U R F D L B.
  return {{colours::kRed, colours::kBlue, colours::kYellow, colours::kOrange, colours::kGreen,
           colours::kNearWhite}};
}
