/*
 * Fills the packed table of phase-1 distances modulo 3, one row of twists per flip-slice class, by
 * a breadth-first search outward from the solved entry. FillFlipSliceTwist marks that entry and
 * gives FillByLevels a callback that runs Level::Class on one row at one depth. The symmetry and
 * the three move tables must be complete beforehand, since every row reads them. The rows share
 * one output table and write to it through TrySetMod3.
 */
#include "solve/two_phase/flip_slice_twist.h"

#include <array>

#include "solve/tables/level_fill.h"
#include "solve/tables/mod3_entries.h"

namespace {

constexpr int kTurns = 18;
constexpr int kClassesPerTake = 64;

struct Level {
  const FlipSliceSymmetry& sym;
  const std::uint16_t* twist_move;
  const std::uint16_t* flip_move;
  const std::uint16_t* slice_move;
  std::uint8_t* table;

  // One class's entries at this depth: forward, each one's unknown neighbours (and their
  // images under the neighbour class's own symmetries) get depth + 1; backward, each unknown
  // entry with a neighbour at this depth gets depth + 1. Returns how many it set.
  std::size_t Class(int cls, int depth, bool backward) const {
    const int rep = sym.Representative(cls);
    const int flip = rep % kFlips, slice = rep / kFlips;
    std::array<int, kTurns> next_class{}, next_sym{};
    // The turns act on the class's representative, so the class and symmetry each one leads to
    // hold for the whole row and are worked out once, not for each twist.
    for (int m = 0; m < kTurns; ++m) {
      const std::uint32_t cs = sym.ClassAndSymmetry(
          FlipSliceOf(flip_move[flip * kTurns + m], slice_move[slice * kTurns + m]));
      next_class[m] = static_cast<int>(cs >> 4);
      next_sym[m] = static_cast<int>(cs & 15);
    }
    const int here = depth % 3, next = (depth + 1) % 3;
    const std::size_t base = static_cast<std::size_t>(cls) * kTwists;
    std::size_t set = 0;
    for (int t = 0; t < kTwists; ++t) {
      const int e = Mod3Entry(table, base + t);
      // Going forward, entries from three levels back also read as `here`. They are harmless:
      // their neighbours were set long ago, so TrySetMod3 changes nothing.
      if (backward ? e != 3 : e != here) continue;
      for (int m = 0; m < kTurns; ++m) {
        const int twist = sym.TwistConjugate(twist_move[t * kTurns + m], next_sym[m]);
        const std::size_t to = static_cast<std::size_t>(next_class[m]) * kTwists + twist;
        if (backward) {
          if (Mod3Entry(table, to) != here) continue;
          set += TrySetMod3(table, base + t, next) ? 1 : 0;
          break;
        }
        if (!TrySetMod3(table, to, next)) continue;
        ++set;
        // When symmetries carry the neighbour's representative onto itself, several twists name
        // the same state, and each needs the depth or it would stay unknown. With a mask of 0b101,
        // only s = 2 is visited here.
        const unsigned self = sym.SelfSymmetries(next_class[m]) & ~1u;
        for (int s = 1; s < kUDSymmetries; ++s) {
          if ((self >> s & 1) == 0) continue;
          const std::size_t image =
              static_cast<std::size_t>(next_class[m]) * kTwists + sym.TwistConjugate(twist, s);
          set += TrySetMod3(table, image, next) ? 1 : 0;
        }
      }
    }
    return set;
  }
};

}  // namespace

bool FillFlipSliceTwist(const FlipSliceSymmetry& sym, const std::uint16_t* twist_move,
                        const std::uint16_t* flip_move, const std::uint16_t* slice_move,
                        HugeBytes& out, const BuildSteps& steps, int threads) {
  // All bits set makes every two-bit entry 3, the mark for unknown.
  out.assign(kFlipSliceTwistBytes, 0xFF);
  const int goal = FlipSliceOf(0, SolvedSlice());
  const std::size_t start = static_cast<std::size_t>(sym.ClassOf(goal)) * kTwists +
                            sym.TwistConjugate(0, sym.SymmetryOf(goal));
  TrySetMod3(out.data(), start, 0);
  const Level level{sym, twist_move, flip_move, slice_move, out.data()};
  LevelFill fill;
  fill.entries = kFlipSliceTwists;
  fill.rows = kFlipSliceClasses;
  fill.per_take = kClassesPerTake;
  return FillByLevels(fill, steps, threads, [&level](int cls, int depth, bool backward) {
    return level.Class(cls, depth, backward);
  });
}
