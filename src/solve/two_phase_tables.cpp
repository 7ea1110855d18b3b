#include "solve/two_phase_tables.h"

#include <array>
#include <cstring>
#include <utility>

#include "solve/pair_distances.h"

namespace {

// The ten turns that keep a cube in the subgroup: U, D any way, the others half turns.
constexpr std::array<int, 10> kSubgroupTurns{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

bool IsSubgroupTurn(int turn) {
  const Face face = FaceTurn::FromIndex(turn).face;
  return face == Face::U || face == Face::D || FaceTurn::FromIndex(turn).quarters == 2;
}

// Each turn as the state it makes of the solved cube.
std::array<CubeState, kTurnCount> TurnStates() {
  std::array<CubeState, kTurnCount> turns{};
  for (int t = 0; t < kTurnCount; ++t) turns[t] = Apply(CubeState{}, FaceTurn::FromIndex(t));
  return turns;
}

// Fills table[c * kTurnCount + turn] for c in 0..count-1: the coordinate `get` of the state
// `set` makes for c, after the turn. Only the subgroup's turns where `subgroup_only`.
template <typename Set, typename Get>
void FillMoves(std::uint16_t* table, int count, Set set, Get get, bool subgroup_only) {
  static const std::array<CubeState, kTurnCount> kTurns = TurnStates();
  for (int c = 0; c < count; ++c) {
    CubeState state;
    set(state, c);
    for (int t = 0; t < kTurnCount; ++t) {
      if (subgroup_only && !IsSubgroupTurn(t)) continue;
      table[c * kTurnCount + t] = static_cast<std::uint16_t>(get(Compose(state, kTurns[t])));
    }
  }
}

std::array<int, kTurnCount> AllTurns() {
  std::array<int, kTurnCount> all{};
  for (int t = 0; t < kTurnCount; ++t) all[t] = t;
  return all;
}

}  // namespace

void TwoPhaseTables::Build() {
  BuildMoves();
  BuildDistances();
}

void TwoPhaseTables::BuildMoves() {
  moves_.assign(kMoveEntries, 0);
  std::uint16_t* m = moves_.data();
  FillMoves(m + kTwistAt, kTwists, SetTwist, TwistOf, false);
  FillMoves(m + kFlipAt, kFlips, SetFlip, FlipOf, false);
  FillMoves(m + kSliceAt, kSlices, SetSlice, SliceOf, false);
  FillMoves(m + kSortedAt, kSortedSlices, SetSortedSlice, SortedSliceOf, false);
  FillMoves(m + kCornerAt, kCornerPerms, SetCornerPerm, CornerPermOf, false);
  FillMoves(
      m + kUDEdgeAt, kUDEdgePerms, SetUDEdgePerm,
      [](const CubeState& s) { return UDEdgePermOf(s); }, true);
  const int solved_sorted = SolvedSortedSlice();
  FillMoves(
      m + kSlicePermAt, kSlicePerms,
      [solved_sorted](CubeState& s, int perm) { SetSortedSlice(s, solved_sorted + perm); },
      [](const CubeState& s) { return SortedSliceOf(s) % kSlicePerms; }, true);
}

void TwoPhaseTables::BuildDistances() {
  distances_.assign(kDistanceEntries, 0);
  const std::uint16_t* m = moves_.data();
  const std::array<int, kTurnCount> all = AllTurns();
  const std::span<std::uint8_t> d(distances_);
  const int solved_slice = SolvedSlice();
  FillPairDistances({kTwists, kSlices, m + kTwistAt, m + kSliceAt, kTurnCount}, all, 0,
                    solved_slice, d.subspan(kTwistSliceAt, std::size_t{kTwists} * kSlices));
  FillPairDistances({kFlips, kSlices, m + kFlipAt, m + kSliceAt, kTurnCount}, all, 0, solved_slice,
                    d.subspan(kFlipSliceAt, std::size_t{kFlips} * kSlices));
  FillPairDistances({kTwists, kFlips, m + kTwistAt, m + kFlipAt, kTurnCount}, all, 0, 0,
                    d.subspan(kTwistFlipAt, std::size_t{kTwists} * kFlips));
  FillPairDistances({kCornerPerms, kSlicePerms, m + kCornerAt, m + kSlicePermAt, kTurnCount},
                    kSubgroupTurns, 0, 0,
                    d.subspan(kCornerSliceAt, std::size_t{kCornerPerms} * kSlicePerms));
  FillPairDistances({kUDEdgePerms, kSlicePerms, m + kUDEdgeAt, m + kSlicePermAt, kTurnCount},
                    kSubgroupTurns, 0, 0,
                    d.subspan(kEdgeSliceAt, std::size_t{kUDEdgePerms} * kSlicePerms));
}

std::size_t TwoPhaseTables::SerializedSize() {
  return kMoveEntries * sizeof(std::uint16_t) + kDistanceEntries;
}

std::size_t TwoPhaseTables::Bytes() const {
  return moves_.size() * sizeof(std::uint16_t) + distances_.size();
}

std::vector<std::uint8_t> TwoPhaseTables::Serialize() const {
  if (!Ready()) return {};
  std::vector<std::uint8_t> bytes(SerializedSize());
  std::memcpy(bytes.data(), moves_.data(), kMoveEntries * sizeof(std::uint16_t));
  std::memcpy(bytes.data() + kMoveEntries * sizeof(std::uint16_t), distances_.data(),
              kDistanceEntries);
  return bytes;
}

bool TwoPhaseTables::Load(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != SerializedSize()) return false;
  TwoPhaseTables loaded;
  loaded.moves_.resize(kMoveEntries);
  loaded.distances_.resize(kDistanceEntries);
  std::memcpy(loaded.moves_.data(), bytes.data(), kMoveEntries * sizeof(std::uint16_t));
  std::memcpy(loaded.distances_.data(), bytes.data() + kMoveEntries * sizeof(std::uint16_t),
              kDistanceEntries);
  if (!loaded.MovesInRange()) return false;
  *this = std::move(loaded);
  return true;
}

bool TwoPhaseTables::MovesInRange() const {
  struct Range {
    std::size_t at;
    int count;
  };
  const Range ranges[] = {{kTwistAt, kTwists},        {kFlipAt, kFlips},
                          {kSliceAt, kSlices},        {kSortedAt, kSortedSlices},
                          {kCornerAt, kCornerPerms},  {kUDEdgeAt, kUDEdgePerms},
                          {kSlicePermAt, kSlicePerms}};
  for (const Range& r : ranges) {
    const std::size_t end = r.at + static_cast<std::size_t>(r.count) * kTurnCount;
    for (std::size_t i = r.at; i < end; ++i) {
      if (moves_[i] >= r.count) return false;
    }
  }
  return true;
}
