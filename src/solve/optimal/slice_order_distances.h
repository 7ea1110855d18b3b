#pragma once

// A stronger phase-1 bound for the optimal search: the fewest face turns that bring the edges'
// flip and the corners' twist to 0 and the four middle edges home *in their order*, for every
// flip-slice class (64,430), order of the middle edges (24) and twist (2,187): 3,381,801,840
// entries, kept modulo 3 in two bits (845 MB). Every answer of the cube passes through that
// goal, so each entry is at most the cube's true distance; it is never below the phase-1
// table's entry, whose goal holds this one's. A breadth-first search over the classes fills it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solve/tables/build_steps.h"
#include "solve/tables/huge_pages.h"
#include "solve/two_phase/two_phase_tables.h"

class SliceOrderDistances {
 public:
  static constexpr int kOrders = 24;
  static constexpr std::size_t kEntries =
      std::size_t{kFlipSliceClasses} * kOrders * std::size_t{kTwists};
  static constexpr std::size_t kBytes = (kEntries + 3) / 4;
  static constexpr int kMaxDistance = 20;
  static constexpr const char* kFileName = "slice-order-distances.tables";

  // Reads its move tables and flip-slice classes from `phase1`, which it keeps.
  explicit SliceOrderDistances(std::shared_ptr<const TwoPhaseTables> phase1);
  static std::uint32_t FileLayout();

  // Breadth-first from the goal on `threads` threads; false once cancelled.
  bool Build(const BuildSteps& steps = {}, int threads = 2);
  void Allocate();
  std::vector<std::span<std::uint8_t>> Parts();
  // After the parts are filled from a file: no entry empty, and random walks from the goal
  // agree with their neighbours. Not Ready() when it fails.
  bool Accept();
  bool Ready() const { return !mod3_.empty(); }
  const TwoPhaseTables& Phase1() const { return p1_; }
  // The memory the table takes, for the check that it fits.
  static constexpr std::size_t kMemory = kBytes + std::size_t{kSortedSlices} * kUDSymmetries * 2;

  // The entry of a state's flip, sorted slice (where the middle edges are and in which order)
  // and twist, in steps as the search asks for it: the class first, then the entry.
  std::size_t IndexOf(int flip, int sorted, int twist) const {
    const std::uint32_t cs = p1_.Symmetries().ClassAndSymmetry(FlipSliceOf(flip, sorted / 24));
    const int s = static_cast<int>(cs & 15);
    return (static_cast<std::size_t>(cs >> 4) * kOrders +
            sorted_conj_[sorted * kUDSymmetries + s] % kOrders) *
               kTwists +
           static_cast<std::size_t>(p1_.Symmetries().TwistConjugate(twist, s));
  }
  int Mod3At(std::size_t index) const { return (mod3_[index >> 2] >> ((index & 3) * 2)) & 3; }
  void Prefetch(std::size_t index) const { __builtin_prefetch(&mod3_[index >> 2]); }
  // The exact distance, by walking down to the goal; -1 when the table leads nowhere within
  // kMaxDistance turns.
  int Distance(int flip, int sorted, int twist) const;
  // For tests that damage a table on purpose.
  HugeBytes& Bytes() { return mod3_; }

 private:
  std::shared_ptr<const TwoPhaseTables> hold_;
  const TwoPhaseTables& p1_;
  // The sorted slice that each of the 16 symmetries that keep the up-down axis makes of each
  // sorted slice.
  std::vector<std::uint16_t> sorted_conj_;
  HugeBytes mod3_;
};
