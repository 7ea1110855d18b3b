#pragma once

// The 4x4x4's distance tables as breadth-first searches see them: each table's goals, where a
// state (a 64-bit word) lies in the table and back, and its neighbours over the phase's turns.
// The build, the check of a table read back and the tests share them.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "solve/reduction/cube4_coords.h"
#include "solve/reduction/cube4_phases.h"

namespace cube4 {

inline constexpr std::uint32_t kParityBit = std::uint32_t{1} << 24;

inline int MaskIndex(std::uint64_t state) {
  return SubsetRank(state & 0xFFFFFF) * 2 + static_cast<int>(state >> 24);
}

inline int CentreIndex(std::uint64_t state) {
  return ((RankOfFour(state & 0xFF) * 70 + RankOfFour((state >> 8) & 0xFF)) * 70 +
          RankOfFour((state >> 16) & 0xFF)) *
             2 +
         static_cast<int>(state >> 24);
}

// A quad state packs the four first-side positions in its low 16 bits and the second-side
// ones in its high 16 bits, four bits each.
inline int QuadIndex(std::uint64_t state) {
  std::array<std::uint8_t, 4> a{}, b{};
  for (int i = 0; i < 4; ++i) {
    a[i] = static_cast<std::uint8_t>(state >> (4 * i) & 15);
    b[i] = static_cast<std::uint8_t>(state >> (16 + 4 * i) & 15);
  }
  return QuadRank(a, b);
}

// Turns a masked state (24 bits and a parity bit) with the given turns, each flipping the
// parity bit where `odd` says so.
template <typename Visit>
inline void MaskNeighbours(const MaskTurns& masks, const std::vector<int>& turns,
                           const std::vector<std::uint32_t>& odd, std::uint64_t state,
                           Visit&& visit) {
  for (std::size_t i = 0; i < turns.size(); ++i)
    visit(masks.Apply(turns[i], state & 0xFFFFFF) | ((state & kParityBit) ^ odd[i]));
}

// The parity bit each of the phase's turns flips.
template <typename Flip>
std::vector<std::uint32_t> ParityBits(const std::vector<int>& turns, Flip flips) {
  std::vector<std::uint32_t> bits;
  for (int t : turns) bits.push_back(flips(t) ? kParityBit : 0);
  return bits;
}

// Phase 1: eight centres onto U and D.
struct Phase1Search {
  static std::vector<std::uint64_t> Goals() { return {0xFF}; }
  static int Index(std::uint64_t s) { return SubsetRank(static_cast<std::uint32_t>(s)); }
  static std::uint64_t State(int index) { return SubsetOfRank(index, 8); }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(1);
    static const std::vector<std::uint32_t> kOdd(kTurns.size(), 0);
    MaskNeighbours(CentreMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 2's side centres: the R/L pair's slots in the low word, the F colour's in the high
// one, the wings' parity in the top bit.
struct Centres2Search {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int f = 0; f < 256; ++f)
      if (std::popcount(static_cast<unsigned>(f)) == 4 && FbCentresSolvable(f))
        goals.push_back(0xFF00 | std::uint64_t(f) << 48);
    return goals;
  }
  static int Index(std::uint64_t s) {
    return SideCentresRank(s & 0xFFFFFF, (s >> 32) & 0xFFFFFF) * 2 + static_cast<int>(s >> 63);
  }
  static std::uint64_t State(int index) {
    std::uint32_t rl = 0, f = 0;
    SideCentresOfRank(index / 2, rl, f);
    return rl | std::uint64_t{f} << 32 | std::uint64_t(index & 1) << 63;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(2);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, OddOnWings);
    const MaskTurns& masks = CentreMaskTurns();
    for (std::size_t i = 0; i < kTurns.size(); ++i) {
      const std::uint64_t odd = (s >> 63) ^ (kOdd[i] != 0);
      visit(masks.Apply(kTurns[i], s & 0xFFFFFF) |
            std::uint64_t{masks.Apply(kTurns[i], (s >> 32) & 0xFFFFFF)} << 32 | odd << 63);
    }
  }
};

// Phase 2's wings: twelve onto the first sides, their parity even.
struct Wings2Search {
  static std::vector<std::uint64_t> Goals() { return {0x555555}; }
  static int Index(std::uint64_t s) { return MaskIndex(s); }
  static std::uint64_t State(int index) {
    return SubsetOfRank(index / 2, 12) | std::uint64_t(index & 1) << 24;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(2);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, OddOnWings);
    MaskNeighbours(WingMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 3's centres: each axis's colour on either face of its axis, an even number of them on
// the second faces.
struct Centres3Search {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int flips = 0; flips < 8; ++flips) {
      if (std::popcount(static_cast<unsigned>(flips)) % 2 != 0) continue;
      std::uint32_t state = 0;
      for (int axis = 0; axis < 3; ++axis)
        state |= std::uint32_t{flips >> axis & 1 ? 0xF0u : 0x0Fu} << (8 * axis);
      goals.push_back(state);
    }
    return goals;
  }
  static int Index(std::uint64_t s) { return CentreIndex(s); }
  static std::uint64_t State(int index) {
    std::uint64_t state = std::uint64_t(index & 1) << 24;
    int ranks = index / 2;
    for (int axis = 2; axis >= 0; --axis, ranks /= 70)
      state |= std::uint64_t{SubsetOfRank(ranks % 70, 4)} << (8 * axis);
    return state;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(3);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, SplitsWingAndCornerParity);
    MaskNeighbours(CentreMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 3's pairing of four edges: any four positions, each wing beside its partner.
struct PairsSearch {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int a = 0; a < 12; ++a)
      for (int b = a + 1; b < 12; ++b)
        for (int c = b + 1; c < 12; ++c)
          for (int d = c + 1; d < 12; ++d) {
            const std::uint64_t half = a | b << 4 | c << 8 | d << 12;
            goals.push_back(half | half << 16);
          }
    return goals;
  }
  static int Index(std::uint64_t s) { return QuadIndex(s); }
  static std::uint64_t State(int index) {
    std::array<std::uint8_t, 4> a{}, b{};
    QuadOfRank(index, a, b);
    std::uint64_t state = 0;
    for (int i = 0; i < 4; ++i)
      state |= std::uint64_t{a[i]} << (4 * i) | std::uint64_t{b[i]} << (16 + 4 * i);
    return state;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(3);
    const SideTurns& sides = WingSideTurns();
    for (int t : kTurns) {
      std::uint32_t next = 0;
      for (int i = 0; i < 4; ++i) {
        next |= std::uint32_t{sides.first[t][s >> (4 * i) & 15]} << (4 * i);
        next |= std::uint32_t{sides.second[t][s >> (16 + 4 * i) & 15]} << (16 + 4 * i);
      }
      visit(next);
    }
  }
};

}  // namespace cube4
