/*
 * Works out the fewest face turns from every arrangement of the corners to the solved one, at four
 * bits an entry. The constructor tabulates how each turn changes the corners' order and their
 * twist, so that a step between entries takes two lookups and no cube state. The build spreads
 * from the solved entry one depth at a time, with threads sharing the table through atomic bytes.
 * A table is kept only if its counts and sample walks agree.
 */
#include "solve/optimal/corner_distances.h"

#include <algorithm>
#include <atomic>

#include "solve/tables/level_fill.h"
#include "solve/tables/table_fingerprint.h"
#include "solve/tables/table_walks.h"
#include "solve/two_phase/coordinates.h"

namespace {

constexpr int kOrdersPerTake = 64;
// All four bits set, above the greatest distance of 11, so an entry gets its value by clearing
// bits alone.
constexpr int kUnknown = 15;

// An even index is the low half of its byte: entry 5 is the high half of byte 2. The load is
// atomic because another thread may be writing either half.
int Nibble(const std::uint8_t* table, std::size_t index) {
  std::atomic_ref<const std::uint8_t> byte(table[index >> 1]);
  return (byte.load(std::memory_order_relaxed) >> ((index & 1) * 4)) & 15;
}

// Sets an unknown entry to `value`; true when this call set it (threads may race for it).
bool TrySet(std::uint8_t* table, std::size_t index, int value) {
  std::atomic_ref<std::uint8_t> byte(table[index >> 1]);
  const int shift = static_cast<int>(index & 1) * 4;
  if (((byte.load(std::memory_order_relaxed) >> shift) & 15) != kUnknown) return false;
  // Clears just the bits the value lacks: for 3 the mask drops 15 ^ 3 = 12, and the other half of
  // the byte stays as it is. Threads racing for an entry must bring the same value, as two
  // different ones would be merged bit by bit.
  const std::uint8_t before = byte.fetch_and(
      static_cast<std::uint8_t>(~((kUnknown ^ value) << shift)), std::memory_order_relaxed);
  // Only the call that found the entry still unknown counts it, so a race does not count it twice.
  return ((before >> shift) & 15) == kUnknown;
}

}  // namespace

// The corners of the 3x3x3 in face turns; they add up to 8! * 3^7.
const std::array<std::uint64_t, CornerDistances::kMaxDistance + 1>
    CornerDistances::kPublishedCounts{1,       18,      243,      2874,     28000,    205416,
                                      1168516, 5402628, 20776176, 45391616, 15139616, 64736};

// A turn changes the order whatever the twists are, and the twists whatever the order is, so each
// table can be worked out with the other part at home.
CornerDistances::CornerDistances()
    : order_move_(std::size_t{kOrders} * kTurns), twist_move_(std::size_t{kTwists} * kTurns) {
  for (int order = 0; order < kOrders; ++order) {
    CubeState state;
    SetCornerPerm(state, order);
    for (int turn = 0; turn < kTurns; ++turn)
      order_move_[order * kTurns + turn] =
          static_cast<std::uint16_t>(CornerPermOf(Apply(state, FaceTurn::FromIndex(turn))));
  }
  for (int twist = 0; twist < kTwists; ++twist) {
    CubeState state;
    SetTwist(state, twist);
    for (int turn = 0; turn < kTurns; ++turn)
      twist_move_[twist * kTurns + turn] =
          static_cast<std::uint16_t>(TwistOf(Apply(state, FaceTurn::FromIndex(turn))));
  }
}

// The sample state under each turn ties the value to the numbering of orders and twists, which the
// constants alone would not show.
std::uint32_t CornerDistances::FileLayout() {
  TableFingerprint print(0x434F524E);  // "CORN"
  print.Add(kStates).Add(kTurns).Add(kMaxDistance);
  // A few entries of the move tables, worked out as the build works them out.
  CubeState state;
  SetCornerPerm(state, 12345);
  SetTwist(state, 1234);
  for (int turn = 0; turn < kTurns; ++turn)
    print.Add(IndexOf(Apply(state, FaceTurn::FromIndex(turn))));
  return print.Value();
}

std::size_t CornerDistances::IndexOf(const CubeState& state) {
  return IndexOf(CornerPermOf(state), TwistOf(state));
}

void CornerDistances::Allocate() {
  distance_.assign(kBytes, 0xFF);
}

std::vector<std::span<std::uint8_t>> CornerDistances::Parts() {
  return {std::span<std::uint8_t>(distance_)};
}

bool CornerDistances::Build(const BuildSteps& steps, int threads) {
  Allocate();
  std::uint8_t* table = distance_.data();
  TrySet(table, IndexOf(CubeState{}), 0);
  // One row an order of the corners, all its twists.
  const auto row = [&](int order, int depth, bool backward) {
    std::size_t set = 0;
    const std::size_t base = IndexOf(order, 0);
    const std::uint16_t* order_to = &order_move_[order * kTurns];
    for (int twist = 0; twist < kTwists; ++twist) {
      const int e = Nibble(table, base + twist);
      // Forward, an entry at this depth hands depth + 1 to its unknown neighbours; backward, an
      // unknown entry looks for a neighbour at this depth. Both find the same level, because the
      // inverse of a turn is a turn too.
      if (backward ? e != kUnknown : e != depth) continue;
      const std::uint16_t* twist_to = &twist_move_[twist * kTurns];
      for (int turn = 0; turn < kTurns; ++turn) {
        const std::size_t to = IndexOf(order_to[turn], twist_to[turn]);
        if (backward) {
          if (Nibble(table, to) != depth) continue;
          set += TrySet(table, base + twist, depth + 1) ? 1 : 0;
          // One neighbour at this depth settles the entry, so the other turns need no look.
          break;
        }
        set += TrySet(table, to, depth + 1) ? 1 : 0;
      }
    }
    return set;
  };
  LevelFill fill;
  fill.entries = kStates;
  fill.rows = kOrders;
  fill.per_take = kOrdersPerTake;
  fill.most_depths = kMaxDistance + 4;
  fill.depths_told = kMaxDistance + 1;
  const bool done = FillByLevels(fill, steps, threads, row);
  if (done) steps.Report(1.0);
  return done;
}

std::array<std::uint64_t, 16> CornerDistances::Counts() const {
  std::array<std::uint64_t, 16> counts{};
  for (std::uint8_t byte : distance_) {
    ++counts[byte & 15];
    ++counts[byte >> 4];
  }
  return counts;
}

bool CornerDistances::Accept() {
  bool ok = distance_.size() == kBytes;
  if (ok) {
    const std::array<std::uint64_t, 16> counts = Counts();
    // Counts above 11 must be zero, and 15 among them, so a table with an entry still unknown is
    // refused.
    for (int d = 0; d < 16; ++d)
      ok = ok && counts[d] == (d <= kMaxDistance ? kPublishedCounts[d] : 0);
  }
  ok = ok &&
       WalksAgree(
           std::vector<std::size_t>{IndexOf(CubeState{})}, [this](std::size_t i) { return At(i); },
           [this](std::size_t i, auto visit) {
             // Undoes the index, order * kTwists + twist: with 2187 twists, entry 5000 is order 2
             // and twist 626.
             const int order = static_cast<int>(i / kTwists);
             const int twist = static_cast<int>(i % kTwists);
             for (int turn = 0; turn < kTurns; ++turn)
               visit(IndexOf(OrderMove(order, turn), TwistMove(twist, turn)));
           },
           [](std::size_t i) { return i == IndexOf(CubeState{}); }, kMaxDistance, 256, 24);
  // A refused table is emptied, so its distances cannot be read as if they had passed.
  if (!ok) distance_.clear();
  return ok;
}
