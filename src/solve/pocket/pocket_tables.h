#pragma once

// The 2x2x2's distance to solved for every state, in face turns ("pocket" is the 2x2x2's
// common name). The down-back-left corner
// stays home and only U, R and F turn (each in three powers), so a state is the order of the
// other seven corners (7! = 5040) and their twist (3^6 = 729, the seventh follows).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/random_source.h"
#include "solve/pieces/cube_state.h"
#include "solve/tables/build_steps.h"

class PocketTables {
 public:
  static constexpr int kOrders = 5040;
  static constexpr int kTwists = 729;
  static constexpr int kStates = kOrders * kTwists;  // 3,674,160
  // U, U2, U', R, R2, R', F, F2, F': the FaceTurn indices 0..8.
  static constexpr int kTurns = 9;
  static constexpr int kMaxDistance = 11;
  // The distances' file in the cache folder.
  static constexpr const char* kFileName = "pocket-distances.tables";
  // The layout its header names, from the move tables and sizes this program builds with.
  std::uint32_t FileLayout() const;

  // Works out the move tables; the distances are unknown until built or read.
  PocketTables();

  // Fills the distances by a breadth-first search from solved; false once cancelled.
  bool BuildDistances(const BuildSteps& steps = {});
  // One byte per state, to keep in a file and read back.
  std::span<std::uint8_t> DistanceBytes() { return distance_; }
  // After reading them back: as many states at each distance as the 2x2x2 has (a published
  // count), and entries that agree with their neighbours' along random walks from solved.
  bool DistancesPlausible() const;

  // The state's index; the down-back-left corner must be home and untwisted.
  static int IndexOf(const CubeState& state);
  static CubeState StateAt(int index);
  int DistanceAt(int index) const { return distance_[index]; }
  int After(int index, int turn) const {
    return order_move_[index / kTwists * kTurns + turn] * kTwists +
           twist_move_[index % kTwists * kTurns + turn];
  }

  // An optimal solution, each turn one step down the table. Nothing if the table does not lead
  // down to solved from there (a table that is not the puzzle's).
  std::optional<std::vector<FaceTurn>> Solve(int index) const;
  // A state drawn with equal chance among those at least `least` turns from solved; nothing if
  // the table has hardly any (a table that is not the puzzle's).
  std::optional<int> Draw(RandomSource& random, int least) const;

 private:
  std::vector<std::uint16_t> order_move_;  // [order * kTurns + turn]
  std::vector<std::uint16_t> twist_move_;  // [twist * kTurns + turn]
  std::vector<std::uint8_t> distance_;
};
