#include "solve/model_stickers.h"

#include <cmath>

#include "solve/piece_checks.h"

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

struct SlotIndex {
  int i, j, k;  // 1-based
};

// The slot whose outer sides include `faces`; the other coordinates in the middle.
SlotIndex SlotOf(const Face* faces, int count, int n) {
  SlotIndex s{2, 2, 2};
  for (int f = 0; f < count; ++f) {
    switch (faces[f]) {
      case Face::U:
        s.i = n;
        break;
      case Face::D:
        s.i = 1;
        break;
      case Face::R:
        s.j = n;
        break;
      case Face::L:
        s.j = 1;
        break;
      case Face::F:
        s.k = 1;
        break;
      case Face::B:
        s.k = n;
        break;
    }
  }
  return s;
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

// The six faces' colours are a puzzle's: each colour once, opposites on opposite faces, and
// turned from the built puzzle rather than mirrored.
bool IsTurnedBuild(const FaceColours& colours) {
  const FaceColours built = BuiltColours();
  for (int f = 0; f < kFaces; ++f) {
    const int home = built.FaceOf(colours.of[f]);
    if (home < 0 || colours.FaceOf(colours.of[f]) != f) return false;
    if (colours.of[(f + 3) % kFaces] != built.of[(home + 3) % kFaces]) return false;
  }
  // The handedness of three faces that meet at a corner is kept by every turn of the whole.
  const auto at = [&](Face f) { return colours.FaceOf(built.of[static_cast<int>(f)]); };
  return FaceDeterminant(at(Face::R), at(Face::U), at(Face::F)) ==
         FaceDeterminant(static_cast<int>(Face::R), static_cast<int>(Face::U),
                         static_cast<int>(Face::F));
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

Colour StickerSheet::At(const Face* faces, int count, Face side) const {
  const SlotIndex s = SlotOf(faces, count, n_);
  return colour_[s.i - 1][s.j - 1][s.k - 1][static_cast<int>(side)];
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

std::optional<FaceColours> ColoursFromCentres(const StickerSheet& sheet) {
  FaceColours colours;
  for (int f = 0; f < kFaces; ++f) {
    const Face face = static_cast<Face>(f);
    colours.of[f] = sheet.At(&face, 1, face);
  }
  if (!IsTurnedBuild(colours)) return std::nullopt;
  return colours;
}

std::optional<FaceColours> ColoursFromDownBackLeft(const StickerSheet& sheet) {
  const FaceColours built = BuiltColours();
  FaceColours colours;
  for (const Face face : kCornerFaces[DBL]) {
    const Colour c = sheet.At(kCornerFaces[DBL].data(), 3, face);
    const int home = built.FaceOf(c);
    if (home < 0) return std::nullopt;
    colours.of[static_cast<int>(face)] = c;
    colours.of[(static_cast<int>(face) + 3) % kFaces] = built.of[(home + 3) % kFaces];
  }
  if (!IsTurnedBuild(colours)) return std::nullopt;
  return colours;
}
