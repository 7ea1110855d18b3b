/*
 * Fills, walks and checks a table of goal distances kept modulo 3, in which the value 3 marks an
 * entry not yet known. The constructor works out how symmetries change a sorted slice, and both
 * the index formula and the fill depend on that. Build sets the goal to 0 and lets FillByLevels
 * call a row function for a class at a given depth, forward or backward. Distance recovers a full
 * count from the residues by stepping down to the goal, and Accept uses it to test a table filled
 * from outside.
 */
#include "solve/optimal/slice_order_distances.h"

#include <algorithm>
#include <array>

#include "solve/tables/level_fill.h"
#include "solve/tables/mod3_entries.h"
#include "solve/tables/table_fingerprint.h"
#include "solve/tables/table_walks.h"

namespace {

constexpr int kTurns = 18;
constexpr int kOrders = SliceOrderDistances::kOrders;
constexpr int kClassesPerTake = 16;
constexpr std::size_t kRow = std::size_t{kOrders} * kTwists;  // entries of one class

// Goes through a whole cube state, because a symmetry moves both the places of the slice edges and
// their order.
int ConjugateSorted(int sorted, int s) {
  CubeState state;
  SetSortedSlice(state, sorted);
  return SortedSliceOf(Conjugate(state, s));
}

}  // namespace

// hold_ is declared before p1_, so the reference binds to the object that hold_ already keeps
// alive.
SliceOrderDistances::SliceOrderDistances(std::shared_ptr<const TwoPhaseTables> phase1)
    : hold_(std::move(phase1)),
      p1_(*hold_),
      sorted_conj_(std::size_t{kSortedSlices} * kUDSymmetries) {
  for (int sorted = 0; sorted < kSortedSlices; ++sorted)
    for (int s = 0; s < kUDSymmetries; ++s)
      sorted_conj_[sorted * kUDSymmetries + s] =
          static_cast<std::uint16_t>(ConjugateSorted(sorted, s));
}

std::uint32_t SliceOrderDistances::FileLayout() {
  TableFingerprint print(0x534C4F52);  // "SLOR"
  print.Add(kEntries).Add(kTurns).Add(kFlipSliceClasses);
  // A few conjugates, worked out as the constructor works them out.
  for (int s = 0; s < kUDSymmetries; ++s) print.Add(ConjugateSorted(5000 + s, s));
  // The sampled conjugates make the value depend on how symmetries and sorted slices are numbered,
  // not just on the table's size.
  return print.Value();
}

void SliceOrderDistances::Allocate() {
  // 0xFF puts 3 in all four entries of a byte, so everything starts unknown.
  mod3_.assign(kBytes, 0xFF);
}

std::vector<std::span<std::uint8_t>> SliceOrderDistances::Parts() {
  return {std::span<std::uint8_t>(mod3_)};
}

bool SliceOrderDistances::Build(const BuildSteps& steps, int threads) {
  if (!p1_.Ready()) return false;
  Allocate();
  std::uint8_t* table = mod3_.data();
  const FlipSliceSymmetry& sym = p1_.Symmetries();
  const int solved_sorted = SolvedSortedSlice();
  // The goal, and its images under the goal class's own symmetries (all the same state).
  TrySetMod3(table, IndexOf(0, solved_sorted, 0), 0);
  // One class's row, entries modulo 3: forward, each entry at this depth (modulo 3: entries three
  // turns nearer come too, and find their neighbours known) sets its unknown neighbours and their
  // images under the neighbour class's own symmetries; backward, each unknown entry with a
  // neighbour at this depth is set.
  const auto row = [&](int cls, int depth, bool backward) {
    const int here = depth % 3, next = (depth + 1) % 3;
    const int rep = sym.Representative(cls);
    const int flip = rep % kFlips, slice = rep / kFlips;
    std::array<int, kTurns> next_class{}, next_sym{}, next_slice{};
    for (int m = 0; m < kTurns; ++m) {
      // Flip and slice are fixed for the whole class, so these lookups are done once per turn,
      // outside the order and twist loops.
      const std::uint32_t cs =
          sym.ClassAndSymmetry(FlipSliceOf(p1_.FlipMove(flip, m), p1_.SliceMove(slice, m)));
      // The low four bits hold the symmetry and the rest the class: 0x25 is class 2, symmetry 5.
      next_class[m] = static_cast<int>(cs >> 4);
      next_sym[m] = static_cast<int>(cs & 15);
      next_slice[m] = sym.Representative(next_class[m]) / kFlips;
    }
    std::size_t set = 0;
    for (int order = 0; order < kOrders; ++order) {
      const int sorted = slice * kOrders + order;
      std::array<std::size_t, kTurns> next_row{};
      for (int m = 0; m < kTurns; ++m) {
        const int to = sorted_conj_[p1_.SortedSliceMove(sorted, m) * kUDSymmetries + next_sym[m]];
        // Only the order is kept from the conjugated slice, since the class's representative
        // already fixes the slice.
        next_row[m] = (static_cast<std::size_t>(next_class[m]) * kOrders + to % kOrders) * kTwists;
      }
      const std::size_t base = static_cast<std::size_t>(cls) * kRow + order * kTwists;
      for (int t = 0; t < kTwists; ++t) {
        const int e = Mod3Entry(table, base + t);
        if (backward ? e != 3 : e != here) continue;
        for (int m = 0; m < kTurns; ++m) {
          const int twist = sym.TwistConjugate(p1_.TwistMove(t, m), next_sym[m]);
          const std::size_t to = next_row[m] + twist;
          if (backward) {
            // A match modulo 3 can't mean three turns nearer: such a neighbour would have had this
            // entry set at an earlier depth.
            if (Mod3Entry(table, to) != here) continue;
            set += TrySetMod3(table, base + t, next) ? 1 : 0;
            // One neighbour is enough. Images need no setting here, as they lie in this same row
            // and are met by the loop themselves.
            break;
          }
          if (!TrySetMod3(table, to, next)) continue;
          ++set;
          // Bit 0, the identity, is dropped because it would only give the entry just set.
          const unsigned self = sym.SelfSymmetries(next_class[m]) & ~1u;
          if (self == 0) continue;
          // Undoes the index formula: dividing by kTwists removes the twist, and the remainder by
          // kOrders removes the class.
          const int to_order = static_cast<int>((to / kTwists) % kOrders);
          for (int s = 1; s < kUDSymmetries; ++s) {
            if ((self >> s & 1) == 0) continue;
            const int image_sorted =
                sorted_conj_[(next_slice[m] * kOrders + to_order) * kUDSymmetries + s];
            const std::size_t image =
                (static_cast<std::size_t>(next_class[m]) * kOrders + image_sorted % kOrders) *
                    kTwists +
                sym.TwistConjugate(twist, s);
            set += TrySetMod3(table, image, next) ? 1 : 0;
          }
        }
      }
    }
    return set;
  };
  LevelFill fill;
  fill.entries = kEntries;
  fill.rows = kFlipSliceClasses;
  fill.per_take = kClassesPerTake;
  fill.most_depths = kMaxDistance;
  fill.depths_told = 15;
  const bool done = FillByLevels(fill, steps, threads, row);
  if (done) steps.Report(1.0);
  return done;
}

// Neighbours differ by at most one turn, so the residue alone tells which is nearer. From distance
// 3 the entry is 0 and the walk looks for 2, then 1, then 0.
int SliceOrderDistances::Distance(int flip, int sorted, int twist) const {
  const int solved_sorted = SolvedSortedSlice();
  int steps = 0;
  while (flip != 0 || sorted != solved_sorted || twist != 0) {
    // Bounds the walk, so that inconsistent entries can't keep it going round forever.
    if (steps == kMaxDistance) return -1;
    const int e = Mod3At(IndexOf(flip, sorted, twist));
    if (e == 3) return -1;
    const int closer = (e + 2) % 3;
    bool found = false;
    for (int turn = 0; turn < kTurns && !found; ++turn) {
      const int f = p1_.FlipMove(flip, turn), s = p1_.SortedSliceMove(sorted, turn),
                t = p1_.TwistMove(twist, turn);
      if (Mod3At(IndexOf(f, s, t)) == closer) {
        flip = f;
        sorted = s;
        twist = t;
        found = true;
      }
    }
    if (!found) return -1;
    ++steps;
  }
  // The goal's own entry must be 0 too, which also covers a walk that starts there.
  return Mod3At(IndexOf(flip, sorted, twist)) == 0 ? steps : -1;
}

bool SliceOrderDistances::Accept() {
  // The size is tested first because the loops and walks below index the bytes without checking.
  bool ok = mod3_.size() == kBytes && p1_.Ready();
  // No entry empty (both bits set).
  for (std::size_t i = 0; ok && i < kEntries / 4; ++i) {
    const std::uint8_t b = mod3_[i];
    // A bit survives only where both bits of one entry are set. For 0x36, 0x36 & 0x1B is 0x12, and
    // the mask leaves 0x10: the third entry is 3. Without the mask, bits of two adjoining entries
    // could match.
    ok = (b & (b >> 1) & 0x55) == 0;
  }
  for (std::size_t e = kEntries / 4 * 4; ok && e < kEntries; ++e) ok = Mod3At(e) != 3;
  struct Triple {
    int flip, sorted, twist;
  };
  const int solved_sorted = SolvedSortedSlice();
  ok = ok &&
       WalksAgree<Triple>(
           {{0, solved_sorted, 0}}, [&](Triple p) { return Distance(p.flip, p.sorted, p.twist); },
           [&](Triple p, auto&& visit) {
             for (int t = 0; t < kTurns; ++t)
               visit(Triple{p1_.FlipMove(p.flip, t), p1_.SortedSliceMove(p.sorted, t),
                            p1_.TwistMove(p.twist, t)});
           },
           [solved_sorted](Triple p) {
             return p.flip == 0 && p.sorted == solved_sorted && p.twist == 0;
           },
           kMaxDistance, 64, 20);
  // Emptying the table is what makes Ready() false.
  if (!ok) mod3_.clear();
  return ok;
}
