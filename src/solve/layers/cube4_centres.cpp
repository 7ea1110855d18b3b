#include "solve/layers/cube4_centres.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>

namespace {

constexpr int kSlots = kCube4Centres;
constexpr int kSets = 10626;  // sets of 4 of the 24 centre slots
// Centre slots are four to a face in the order U D R L F B.
constexpr int kSlotFace[kFaces] = {0, 2, 4, 1, 3, 5};  // Face (U R F D L B) -> slot group

using Mask = std::uint32_t;

Mask FaceMask(int face) {
  return Mask{0xF} << (4 * kSlotFace[face]);
}

// Colex rank of a set of four slots.
int Rank(Mask mask) {
  static const auto kChoose = [] {
    std::array<std::array<int, 5>, kSlots> c{};
    for (int n = 0; n < kSlots; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= 4; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
  }();
  int rank = 0;
  for (int k = 1; mask; ++k) {
    const int slot = std::countr_zero(mask);
    rank += kChoose[slot][k];
    mask &= mask - 1;
  }
  return rank;
}

// Where each turn takes a set of slots, a byte at a time.
struct SlotMoves {
  std::array<std::array<std::array<Mask, 256>, 3>, kCube4Turns> part{};
  Mask Turned(Mask mask, int turn) const {
    const auto& p = part[turn];
    return p[0][mask & 0xFF] | p[1][mask >> 8 & 0xFF] | p[2][mask >> 16 & 0xFF];
  }
};

const SlotMoves& Moves() {
  static const SlotMoves kMoves = [] {
    SlotMoves moves;
    const Cube4Geometry& g = Geometry();
    for (int t = 0; t < kCube4Turns; ++t)
      for (int byte = 0; byte < 3; ++byte)
        for (int bits = 0; bits < 256; ++bits) {
          Mask out = 0;
          for (int b = 0; b < 8; ++b)
            if (bits >> b & 1) out |= Mask{1} << g.centre_to[t][8 * byte + b];
          moves.part[t][byte][bits] = out;
        }
    return moves;
  }();
  return kMoves;
}

// For each face and each count 1..4: the fewest turns after which a colour's four centres put
// at least that many on the face, for every set of slots they can hold.
using Distances = std::array<std::uint8_t, kSets>;

const Distances& DistancesTo(int face, int count) {
  static const auto kTables = [] {
    std::array<std::array<Distances, 5>, kFaces> tables{};
    std::vector<Mask> sets;
    for (Mask m = 0; m < (Mask{1} << kSlots); ++m)
      if (std::popcount(m) == 4) sets.push_back(m);
    for (int f = 0; f < kFaces; ++f)
      for (int k = 1; k <= 4; ++k) {
        Distances& d = tables[f][k];
        d.fill(0xFF);
        std::vector<Mask> layer;
        for (Mask m : sets)
          if (std::popcount(m & FaceMask(f)) >= k) {
            d[Rank(m)] = 0;
            layer.push_back(m);
          }
        for (int depth = 1; !layer.empty(); ++depth) {
          std::vector<Mask> next;
          for (Mask m : layer)
            for (int t = 0; t < kCube4Turns; ++t) {
              const Mask to = Moves().Turned(m, t);
              if (d[Rank(to)] == 0xFF) {
                d[Rank(to)] = static_cast<std::uint8_t>(depth);
                next.push_back(to);
              }
            }
          layer = std::move(next);
        }
      }
    return tables;
  }();
  return kTables[face][count];
}

// The slots where each colour's centres lie.
std::array<Mask, kFaces> ColourMasks(const Facelets& facelets) {
  std::array<Mask, kFaces> masks{};
  const Cube4Geometry& g = Geometry();
  for (int c = 0; c < kSlots; ++c) masks[facelets[g.centre_sticker[c]]] |= Mask{1} << c;
  return masks;
}

// Fewest turns from `masks` to `count` centres of colour `colour` on its face while the faces
// of `kept` stay whole: iterative deepening, bounded below by every colour's own distance.
struct CentreSearch {
  struct Goal {
    int colour, face, count;
  };
  std::vector<Goal> goals;  // the colour built now, then the faces kept
  std::vector<int> path;

  int Bound(const std::array<Mask, kFaces>& masks) const {
    int most = 0;
    for (const Goal& goal : goals)
      most = std::max<int>(most, DistancesTo(goal.face, goal.count)[Rank(masks[goal.colour])]);
    return most;
  }

  bool Go(const std::array<Mask, kFaces>& masks, int left, int last) {
    const int bound = Bound(masks);
    if (bound == 0) return true;
    if (bound > left) return false;
    for (int t = 0; t < kCube4Turns; ++t) {
      const Cube4Turn turn = Cube4Turn::FromIndex(t);
      if (last >= 0) {
        const Cube4Turn before = Cube4Turn::FromIndex(last);
        // Turns about one axis commute: each group of them in one order only.
        if (turn.Axis() == before.Axis() && t / 3 <= last / 3) continue;
      }
      std::array<Mask, kFaces> next = masks;
      for (const Goal& goal : goals) next[goal.colour] = Moves().Turned(masks[goal.colour], t);
      path.push_back(t);
      if (Go(next, left - 1, t)) return true;
      path.pop_back();
    }
    return false;
  }
};

std::vector<Scheme> TurnsOfBuilt() {
  std::vector<Scheme> schemes;
  Scheme scheme{0, 1, 2, 3, 4, 5};
  do {
    if (IsTurnOfBuilt(scheme)) schemes.push_back(scheme);
  } while (std::next_permutation(scheme.begin(), scheme.end()));
  return schemes;
}

}  // namespace

Scheme CentreScheme(const Facelets& facelets) {
  static const std::vector<Scheme> kSchemes = TurnsOfBuilt();
  const std::array<Mask, kFaces> masks = ColourMasks(facelets);
  Scheme best = kSchemes.front();
  int best_sum = 1 << 20;
  for (const Scheme& scheme : kSchemes) {
    int sum = 0;
    for (int c = 0; c < kFaces; ++c) sum += DistancesTo(scheme[c], 4)[Rank(masks[c])];
    if (sum < best_sum) {
      best_sum = sum;
      best = scheme;
    }
  }
  return best;
}

bool CentresHome(const Facelets& facelets, const Scheme& scheme) {
  const std::array<Mask, kFaces> masks = ColourMasks(facelets);
  for (int c = 0; c < kFaces; ++c)
    if (masks[c] != FaceMask(scheme[c])) return false;
  return true;
}

std::vector<std::vector<Cube4Step>> CentreBlocks(const Facelets& facelets, const Scheme& scheme) {
  std::vector<std::vector<Cube4Step>> blocks;
  Facelets now = facelets;
  std::vector<int> colours_done;
  std::vector<int> colours_left(kFaces);
  std::iota(colours_left.begin(), colours_left.end(), 0);
  // The face nearest done first, then its opposite, then the sides; the last face is done
  // with the one before it.
  while (colours_left.size() > 1) {
    const std::array<Mask, kFaces> masks = ColourMasks(now);
    int pick = 0;
    if (colours_done.size() == 1) {
      for (std::size_t i = 0; i < colours_left.size(); ++i)
        if (scheme[colours_left[i]] == (scheme[colours_done[0]] + 3) % kFaces) pick = int(i);
    } else {
      for (std::size_t i = 1; i < colours_left.size(); ++i) {
        const int c = colours_left[i], p = colours_left[pick];
        if (DistancesTo(scheme[c], 4)[Rank(masks[c])] < DistancesTo(scheme[p], 4)[Rank(masks[p])])
          pick = int(i);
      }
    }
    const int colour = colours_left[pick];
    for (;;) {
      const std::array<Mask, kFaces> here = ColourMasks(now);
      const int on_face = std::popcount(here[colour] & FaceMask(scheme[colour]));
      if (on_face == 4) break;
      CentreSearch search;
      search.goals.push_back({colour, scheme[colour], on_face + 1});
      for (int kept : colours_done) search.goals.push_back({kept, scheme[kept], 4});
      int depth = 1;
      while (!search.Go(here, depth, -1)) ++depth;
      std::vector<Cube4Step> block;
      for (int t : search.path) block.push_back({false, t});
      now = AfterSteps(now, block);
      blocks.push_back(std::move(block));
    }
    colours_done.push_back(colour);
    colours_left.erase(colours_left.begin() + pick);
  }
  return blocks;
}
