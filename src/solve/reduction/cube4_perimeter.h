#pragma once

// The perimeter of phase 3's goal: every phase-3 state a few turns from the goal, with its
// exact distance, so that a search ends as soon as it comes that near.
//
// A state is what phase 3 needs of the puzzle: one colour's centres on each axis, whether the
// first-side wings' parity matches the corners', and for each edge position the position of
// the second-side wing that belongs with its first-side wing there. The edges themselves need
// not be named: pairing asks only which wing lies with which, so far fewer states lie near the
// goal than puzzles do.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/tables/build_steps.h"

struct Phase3View;

class Phase3Perimeter {
 public:
  static constexpr int kDepth = 6;
  // The states within kDepth turns (there are 4,928,000), as kept in the table file.
  static constexpr std::size_t kCapacity = 4'928'000;

  // Fills the states up to kDepth turns from the goal, over phase 3's turns; false once
  // cancelled.
  bool Build(const BuildSteps& steps = {});
  // The count and the states, for the table file (filled in place when read back).
  std::vector<std::span<std::uint8_t>> Parts();
  // After a read: whether the parts hold a perimeter, and if so, makes it ready for look-ups.
  bool Accept();
  // After Accept: random walks from the goal find every state within the perimeter at its
  // distance, 0 exactly at the goal, each within one of its neighbours'.
  bool Agrees() const;

  int Depth() const { return kDepth; }
  // The state's exact distance, or -1 when it lies farther than Depth().
  int Distance(const Phase3View& view) const;
  // What the perimeter tells states apart by: views with one key are one state to phase 3.
  static std::uint64_t Key(const Phase3View& view);
  std::size_t Bytes() const;
  std::size_t States() const { return static_cast<std::size_t>(count_); }

 private:
  class KeySet;
  static Phase3View ViewOfKey(std::uint64_t key);
  bool Gather(const KeySet& set, const BuildSteps& steps);
  void Index();

  std::uint64_t count_ = 0;
  // key << 3 | distance, by bucket and then key; zeros past count_.
  std::vector<std::uint64_t> entries_;
  // Where each bucket's entries begin, and one past the last bucket.
  std::vector<std::uint32_t> buckets_;
};
