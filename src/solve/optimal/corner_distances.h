#pragma once

// The fewest face turns that bring the eight corners home, for every arrangement of them: the
// corners' order (8! = 40,320) times their twist (3^7 = 2,187), 88,179,840 entries of four
// bits (44 MB), filled by a breadth-first search from solved. A lower bound for the whole cube,
// since every answer of the cube also brings its corners home.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/pieces/cube_state.h"
#include "solve/tables/build_steps.h"

class CornerDistances {
 public:
  static constexpr int kOrders = 40320;
  static constexpr int kTwists = 2187;
  static constexpr std::size_t kStates = std::size_t{kOrders} * kTwists;
  static constexpr std::size_t kBytes = kStates / 2;
  static constexpr int kTurns = 18;
  static constexpr int kMaxDistance = 11;
  static constexpr const char* kFileName = "corner-distances.tables";
  // How many states lie at each distance 0..11: the corners of the 3x3x3 (a 2x2x2 whose
  // centres stay put) in face turns, as published.
  static const std::array<std::uint64_t, kMaxDistance + 1> kPublishedCounts;

  // Works out the move tables; the distances are unknown until built or read.
  CornerDistances();
  static std::uint32_t FileLayout();

  // Breadth-first from solved on `threads` threads; false once cancelled.
  bool Build(const BuildSteps& steps = {}, int threads = 2);
  void Allocate();
  std::vector<std::span<std::uint8_t>> Parts();
  // After the parts are filled from a file: as many states at each distance as published, and
  // a sample of entries that agree with their neighbours. Not Ready() when it fails.
  bool Accept();
  bool Ready() const { return !distance_.empty(); }
  // The count of states at each distance (15 for none), from the table as it stands.
  std::array<std::uint64_t, 16> Counts() const;

  static std::size_t IndexOf(int order, int twist) {
    return static_cast<std::size_t>(order) * kTwists + static_cast<std::size_t>(twist);
  }
  static std::size_t IndexOf(const CubeState& state);
  int OrderMove(int order, int turn) const { return order_move_[order * kTurns + turn]; }
  int TwistMove(int twist, int turn) const { return twist_move_[twist * kTurns + turn]; }
  int At(std::size_t index) const { return (distance_[index >> 1] >> ((index & 1) * 4)) & 15; }
  void Prefetch(std::size_t index) const { __builtin_prefetch(&distance_[index >> 1]); }
  // For tests that damage a table on purpose.
  std::vector<std::uint8_t>& Bytes() { return distance_; }

 private:
  std::vector<std::uint16_t> order_move_;
  std::vector<std::uint16_t> twist_move_;
  std::vector<std::uint8_t> distance_;
};
