#include "solve/two_phase/flip_slice_twist.h"

#include <array>
#include <atomic>
#include <thread>

namespace {

constexpr int kTurns = 18;
constexpr int kClassesPerTake = 64;

// Sets an empty entry to `value`; true when this call set it (threads may race for it).
bool TrySet(std::uint8_t* table, std::size_t index, int value) {
  std::atomic_ref<std::uint8_t> byte(table[index >> 2]);
  const int shift = static_cast<int>(index & 3) * 2;
  if (((byte.load(std::memory_order_relaxed) >> shift) & 3) != 3) return false;
  const std::uint8_t before =
      byte.fetch_and(static_cast<std::uint8_t>(~((3 ^ value) << shift)), std::memory_order_relaxed);
  return ((before >> shift) & 3) == 3;
}

int Entry(const std::uint8_t* table, std::size_t index) {
  std::atomic_ref<const std::uint8_t> byte(table[index >> 2]);
  return (byte.load(std::memory_order_relaxed) >> ((index & 3) * 2)) & 3;
}

struct Level {
  const FlipSliceSymmetry& sym;
  const std::uint16_t* twist_move;
  const std::uint16_t* flip_move;
  const std::uint16_t* slice_move;
  std::uint8_t* table;
  int depth;
  bool backward;

  // One class's entries at this depth: forward, each one's unknown neighbours (and their
  // images under the neighbour class's own symmetries) get depth + 1; backward, each unknown
  // entry with a neighbour at this depth gets depth + 1. Returns how many it set.
  std::size_t Class(int cls) const {
    const int rep = sym.Representative(cls);
    const int flip = rep % kFlips, slice = rep / kFlips;
    std::array<int, kTurns> next_class{}, next_sym{};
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
      const int e = Entry(table, base + t);
      if (backward ? e != 3 : e != here) continue;
      for (int m = 0; m < kTurns; ++m) {
        const int twist = sym.TwistConjugate(twist_move[t * kTurns + m], next_sym[m]);
        const std::size_t to = static_cast<std::size_t>(next_class[m]) * kTwists + twist;
        if (backward) {
          if (Entry(table, to) != here) continue;
          set += TrySet(table, base + t, next) ? 1 : 0;
          break;
        }
        if (!TrySet(table, to, next)) continue;
        ++set;
        const unsigned self = sym.SelfSymmetries(next_class[m]) & ~1u;
        for (int s = 1; s < kUDSymmetries; ++s) {
          if ((self >> s & 1) == 0) continue;
          const std::size_t image =
              static_cast<std::size_t>(next_class[m]) * kTwists + sym.TwistConjugate(twist, s);
          set += TrySet(table, image, next) ? 1 : 0;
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
  out.assign(kFlipSliceTwistBytes, 0xFF);
  const int goal = FlipSliceOf(0, SolvedSlice());
  const std::size_t start = static_cast<std::size_t>(sym.ClassOf(goal)) * kTwists +
                            sym.TwistConjugate(0, sym.SymmetryOf(goal));
  TrySet(out.data(), start, 0);
  std::size_t known = 1, at_depth = 1;
  threads = std::max(threads, 1);
  for (int depth = 0; known < kFlipSliceTwists && depth < 20; ++depth) {
    // Backward once the entries at this depth outnumber a third of the unknown ones: each
    // unknown entry then soon finds a neighbour, where forward would expand them all.
    const Level level{sym,
                      twist_move,
                      flip_move,
                      slice_move,
                      out.data(),
                      depth,
                      at_depth * 3 > kFlipSliceTwists - known};
    std::atomic<int> next_take{0};
    std::atomic<std::size_t> set{0};
    std::atomic<bool> stopped{false};
    const auto work = [&](bool reports) {
      std::size_t mine = 0;
      for (int first = next_take.fetch_add(kClassesPerTake); first < kFlipSliceClasses;
           first = next_take.fetch_add(kClassesPerTake)) {
        if (steps.Stop()) {
          stopped = true;
          break;
        }
        if (reports) steps.Report((depth + static_cast<double>(first) / kFlipSliceClasses) / 12.0);
        const int last = std::min(first + kClassesPerTake, kFlipSliceClasses);
        for (int cls = first; cls < last; ++cls) mine += level.Class(cls);
      }
      set += mine;
    };
    std::vector<std::thread> helpers;
    for (int h = 1; h < threads; ++h) helpers.emplace_back(work, false);
    work(true);
    for (std::thread& h : helpers) h.join();
    if (stopped || steps.Stop()) return false;
    if (set == 0) break;
    known += set;
    at_depth = set;
  }
  return known == kFlipSliceTwists;
}
