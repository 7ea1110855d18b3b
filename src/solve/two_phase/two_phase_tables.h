#pragma once

// The tables of the two-phase search: how each coordinate moves under each face turn, and
// lower bounds on the turns still needed, as distances found by breadth-first search over
// pairs of coordinates. Built once, then read-only: any number of searches may share them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/tables/build_steps.h"
#include "solve/two_phase/coordinates.h"
#include "solve/two_phase/flip_slice_symmetry.h"
#include "solve/two_phase/flip_slice_twist.h"

inline constexpr int kTurnCount = 18;  // FaceTurn::Index()

// The ten turns that keep a cube in the subgroup <U, D, R2, L2, F2, B2>: U and D any way, the
// others half turns (FaceTurn indices).
inline constexpr std::array<int, 10> kSubgroupTurns{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
inline bool IsSubgroupTurn(int turn) {
  const int face = turn / 3;
  return face == 0 || face == 3 || turn % 3 == 1;
}

class TwoPhaseTables {
 public:
  // `strong` adds the flip-slice-twist bound (35 MB more, some seconds more to build), which
  // cuts the slow searches short; without it the tables hold under 7 MB.
  explicit TwoPhaseTables(bool strong = true) : strong_(strong) {}
  bool Strong() const { return strong_; }

  // Builds every table from nothing; false, the tables unfit for use, once cancelled. The
  // largest is shared over `threads` threads.
  bool Build(const BuildSteps& steps = {}, int threads = 2);

  // All tables as one byte string in this machine's byte order, and back. Load refuses (and
  // leaves the tables as they were) a string of the wrong size, with a move entry out of
  // range or unlike the turn it stands for, or whose distances disagree with their
  // neighbours', so that no blob can make a search read outside its tables or lead it astray.
  std::vector<std::uint8_t> Serialize() const;
  bool Load(std::span<const std::uint8_t> bytes);
  std::size_t SerializedSize() const;
  // The same bytes as the arrays themselves, for a file to be written from or read into
  // without a copy: Allocate(), fill Parts(), then Accept() runs Load's checks (and leaves
  // the tables not Ready() when they fail).
  void Allocate();
  std::vector<std::span<std::uint8_t>> Parts();
  bool Accept();
  // The layout the table file's header names, from the sizes and a few move entries.
  static std::uint32_t FileLayout(bool strong = true);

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
  // The exact distances, found by walking down to the goal: for a search's start. A pair from
  // which the table leads nowhere within 20 turns gets 20, which no search can go below.
  int TwistSliceDistance(int twist, int slice) const;
  int FlipSliceDistance(int flip, int slice) const;
  int TwistFlipDistance(int twist, int flip) const;

  // The strongest phase-1 bound, over the flip-slice classes and the twist: modulo 3, and
  // exact by walking down as above.
  int FlipSliceTwistMod3(int flip, int slice, int twist) const {
    return FlipSliceTwistEntry(flip_slice_twist_.data(), FlipSliceTwistIndex(flip, slice, twist));
  }
  int FlipSliceTwistDistance(int flip, int slice, int twist) const;
  // The same in steps, for a search that asks for many entries at once: each step's memory is
  // fetched while the next entry's step runs.
  void PrefetchFlipSlice(int flip, int slice) const {
    __builtin_prefetch(&sym_.ClassAndSymmetry(FlipSliceOf(flip, slice)));
  }
  std::size_t FlipSliceTwistIndex(int flip, int slice, int twist) const {
    const std::uint32_t cs = sym_.ClassAndSymmetry(FlipSliceOf(flip, slice));
    return static_cast<std::size_t>(cs >> 4) * kTwists +
           static_cast<std::size_t>(sym_.TwistConjugate(twist, static_cast<int>(cs & 15)));
  }
  void PrefetchFlipSliceTwist(std::size_t index) const {
    __builtin_prefetch(&flip_slice_twist_[index >> 2]);
  }
  int FlipSliceTwistMod3At(std::size_t index) const {
    return FlipSliceTwistEntry(flip_slice_twist_.data(), index);
  }
  const FlipSliceSymmetry& Symmetries() const { return sym_; }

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

  int DescendFlipSliceTwist(int flip, int slice, int twist) const;
  bool FlipSliceTwistAgrees() const;

  int Mod3At(std::size_t i) const { return (distances_[i >> 2] >> ((i & 3) * 2)) & 3; }
  int NibbleAt(std::size_t i) const { return (distances_[i >> 1] >> ((i & 1) * 4)) & 15; }

  struct MoveTable;
  static const std::array<MoveTable, 7>& MoveTables();
  bool BuildMoves(const BuildSteps& steps);
  bool BuildDistances(const BuildSteps& steps);
  // The exact distance of a phase-1 pair whose table starts at entry `at`, or -1 when the table
  // does not lead down to the goal within 20 turns.
  int Descend(std::size_t at, int size_b, int a, int b, std::size_t move_a_at,
              std::size_t move_b_at, int goal_b) const;
  bool MovesInRange() const;
  bool MovesAsBuilt() const;
  bool DistancesInRange() const;
  bool DistancesAgree() const;

  std::vector<std::uint16_t> moves_;
  std::vector<std::uint8_t> distances_;
  bool strong_ = true;
  FlipSliceSymmetry sym_;
  HugeBytes flip_slice_twist_;
};
