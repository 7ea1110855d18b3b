#pragma once

// The tables of the two-phase search: how each coordinate moves under each face turn, and
// lower bounds on the turns still needed, as distances found by breadth-first search over
// pairs of coordinates. Built once, then read-only: any number of searches may share them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/coordinates.h"

inline constexpr int kTurnCount = 18;  // FaceTurn::Index()

class TwoPhaseTables {
 public:
  // Builds every table from nothing.
  void Build();

  // All tables as one byte string in this machine's byte order, and back. Load refuses (and
  // leaves the tables as they were) a string of the wrong size or with a move entry out of
  // range, so that no blob can make a search read outside its tables.
  std::vector<std::uint8_t> Serialize() const;
  bool Load(std::span<const std::uint8_t> bytes);
  static std::size_t SerializedSize();

  bool Ready() const { return !moves_.empty(); }
  // The memory the tables hold.
  std::size_t Bytes() const;

  // Coordinate after a face turn, for every turn (the UD-edge table only for the turns of
  // the subgroup, the others hold 0).
  int TwistMove(int twist, int turn) const { return moves_[kTwistAt + twist * kTurnCount + turn]; }
  int FlipMove(int flip, int turn) const { return moves_[kFlipAt + flip * kTurnCount + turn]; }
  int SliceMove(int slice, int turn) const { return moves_[kSliceAt + slice * kTurnCount + turn]; }
  int SortedSliceMove(int sorted, int turn) const {
    return moves_[kSortedAt + sorted * kTurnCount + turn];
  }
  int CornerPermMove(int perm, int turn) const {
    return moves_[kCornerAt + perm * kTurnCount + turn];
  }
  int UDEdgePermMove(int perm, int turn) const {
    return moves_[kUDEdgeAt + perm * kTurnCount + turn];
  }
  int SlicePermMove(int perm, int turn) const {
    return moves_[kSlicePermAt + perm * kTurnCount + turn];
  }

  // Phase 1: fewest turns to the subgroup from the pair, kept modulo 3 in two bits (a turn
  // changes a distance by at most one, so the search knows it from the parent's exact value).
  int TwistSliceMod3(int twist, int slice) const {
    return Mod3At(kTwistSliceAt + static_cast<std::size_t>(twist) * kSlices + slice);
  }
  int FlipSliceMod3(int flip, int slice) const {
    return Mod3At(kFlipSliceAt + static_cast<std::size_t>(flip) * kSlices + slice);
  }
  int TwistFlipMod3(int twist, int flip) const {
    return Mod3At(kTwistFlipAt + static_cast<std::size_t>(twist) * kFlips + flip);
  }
  // The exact distances, found by walking down to the goal: for a search's start.
  int TwistSliceDistance(int twist, int slice) const;
  int FlipSliceDistance(int flip, int slice) const;
  int TwistFlipDistance(int twist, int flip) const;

  // Phase 2: fewest turns to solved within the subgroup, in four bits (15 and more as 15).
  int CornerSliceDistance(int corner_perm, int slice_perm) const {
    return NibbleAt(kCornerSliceAt + static_cast<std::size_t>(corner_perm) * kSlicePerms +
                    slice_perm);
  }
  int EdgeSliceDistance(int edge_perm, int slice_perm) const {
    return NibbleAt(kEdgeSliceAt + static_cast<std::size_t>(edge_perm) * kSlicePerms + slice_perm);
  }

 private:
  // Where each table starts in its array.
  static constexpr std::size_t kTwistAt = 0;
  static constexpr std::size_t kFlipAt = kTwistAt + std::size_t{kTwists} * kTurnCount;
  static constexpr std::size_t kSliceAt = kFlipAt + std::size_t{kFlips} * kTurnCount;
  static constexpr std::size_t kSortedAt = kSliceAt + std::size_t{kSlices} * kTurnCount;
  static constexpr std::size_t kCornerAt = kSortedAt + std::size_t{kSortedSlices} * kTurnCount;
  static constexpr std::size_t kUDEdgeAt = kCornerAt + std::size_t{kCornerPerms} * kTurnCount;
  static constexpr std::size_t kSlicePermAt = kUDEdgeAt + std::size_t{kUDEdgePerms} * kTurnCount;
  static constexpr std::size_t kMoveEntries = kSlicePermAt + std::size_t{kSlicePerms} * kTurnCount;

  // Entries (not bytes) of the distance tables: four to a byte in phase 1, two in phase 2.
  static constexpr std::size_t kTwistSliceAt = 0;
  static constexpr std::size_t kFlipSliceAt = kTwistSliceAt + std::size_t{kTwists} * kSlices;
  static constexpr std::size_t kTwistFlipAt = kFlipSliceAt + std::size_t{kFlips} * kSlices;
  static constexpr std::size_t kMod3Entries = kTwistFlipAt + std::size_t{kTwists} * kFlips;
  static constexpr std::size_t kMod3Bytes = (kMod3Entries + 3) / 4;
  static constexpr std::size_t kCornerSliceAt = kMod3Bytes * 2;
  static constexpr std::size_t kEdgeSliceAt =
      kCornerSliceAt + std::size_t{kCornerPerms} * kSlicePerms;
  static constexpr std::size_t kNibbleEnd = kEdgeSliceAt + std::size_t{kUDEdgePerms} * kSlicePerms;
  static constexpr std::size_t kDistanceBytes = (kNibbleEnd + 1) / 2;

  int Mod3At(std::size_t i) const { return (distances_[i >> 2] >> ((i & 3) * 2)) & 3; }
  int NibbleAt(std::size_t i) const { return (distances_[i >> 1] >> ((i & 1) * 4)) & 15; }

  void BuildMoves();
  void BuildDistances();
  // The exact distance of a phase-1 pair whose table starts at entry `at`.
  int Descend(std::size_t at, int size_b, int a, int b, std::size_t move_a_at,
              std::size_t move_b_at, int goal_b) const;
  bool MovesInRange() const;
  bool DistancesInRange() const;

  std::vector<std::uint16_t> moves_;
  std::vector<std::uint8_t> distances_;
};
