/*
 * Builds, stores, reloads and reads the lookup tables that a two-phase cube search uses. Move
 * tables come first, by setting up a cube state for each coordinate and turning it. The distance
 * tables are then searched through those move tables and packed to two or four bits an entry.
 * Reading an exact phase-1 distance needs both arrays again, since it walks the moves and follows
 * the packed remainders. Loading copies both arrays into a separate object and checks their ranges
 * before replacing the current tables.
 */
#include "solve/two_phase_tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <utility>

#include "solve/pair_distances.h"

namespace {

// The ten turns that keep a cube in the subgroup: U, D any way, the others half turns.
constexpr std::array<int, 10> kSubgroupTurns{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Has to accept the same turns as kSubgroupTurns: FillMoves fills entries by this test, and the
// phase-2 distance search then reads them by that list.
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
  // Built once per instantiation, so the loop composes each state with a ready turn state instead
  // of applying the turn anew.
  static const std::array<CubeState, kTurnCount> kTurns = TurnStates();
  for (int c = 0; c < count; ++c) {
    CubeState state;
    set(state, c);
    for (int t = 0; t < kTurnCount; ++t) {
      // A skipped entry keeps the 0 that BuildMoves assigned. Since 0 is also a real coordinate, a
      // lookup with such a turn gives no sign that it is meaningless.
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
  // Relies on the sorted-slice coordinates with the slice edges at home forming one block of
  // kSlicePerms from solved_sorted, itself a multiple of kSlicePerms. Then perm 5 is set as
  // solved_sorted + 5 and read back by the remainder as 5. Only subgroup turns stay within that
  // block.
  FillMoves(
      m + kSlicePermAt, kSlicePerms,
      [solved_sorted](CubeState& s, int perm) { SetSortedSlice(s, solved_sorted + perm); },
      [](const CubeState& s) { return SortedSliceOf(s) % kSlicePerms; }, true);
}

void TwoPhaseTables::BuildDistances() {
  distances_.assign(kDistanceBytes, 0);
  const std::uint16_t* m = moves_.data();
  const std::array<int, kTurnCount> all = AllTurns();
  const int solved_slice = SolvedSlice();
  // Each table is searched in a byte per pair, then packed. The largest is searched on a
  // second thread meanwhile, and packed here once it is done.
  std::vector<std::uint8_t> twist_flip(std::size_t{kTwists} * kFlips);
  // The thread reads moves_ and writes only twist_flip, so it shares no written memory with the
  // packing into distances_ below.
  std::thread side([&] {
    FillPairDistances({kTwists, kFlips, m + kTwistAt, m + kFlipAt, kTurnCount}, all, 0, 0,
                      twist_flip);
  });
  // The OR needs the zeroed array, and keeps entries of a neighbouring table that share a byte at
  // the border. For example, distance 7 at entry 5 is 1 modulo 3, shifted by 2 into byte 1, which
  // adds 4.
  const auto pack_mod3 = [this](const std::vector<std::uint8_t>& plain, std::size_t at) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const std::size_t e = at + i;
      distances_[e >> 2] |= static_cast<std::uint8_t>((plain[i] % 3) << ((e & 3) * 2));
    }
  };
  std::vector<std::uint8_t> plain;
  const auto phase1 = [&](const PairSpace& space, int goal_b, std::size_t at) {
    plain.resize(static_cast<std::size_t>(space.size_a) * space.size_b);
    FillPairDistances(space, all, 0, goal_b, plain);
    pack_mod3(plain, at);
  };
  phase1({kTwists, kSlices, m + kTwistAt, m + kSliceAt, kTurnCount}, solved_slice, kTwistSliceAt);
  phase1({kFlips, kSlices, m + kFlipAt, m + kSliceAt, kTurnCount}, solved_slice, kFlipSliceAt);
  const auto phase2 = [&](const PairSpace& space, std::size_t at) {
    plain.resize(static_cast<std::size_t>(space.size_a) * space.size_b);
    FillPairDistances(space, kSubgroupTurns, 0, 0, plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const std::size_t e = at + i;
      // Without the cap a distance of 17 would spill into the other half of the byte. Capped at 15
      // it is still a lower bound.
      const int value = std::min<int>(plain[i], 15);
      distances_[e >> 1] |= static_cast<std::uint8_t>(value << ((e & 1) * 4));
    }
  };
  phase2({kCornerPerms, kSlicePerms, m + kCornerAt, m + kSlicePermAt, kTurnCount}, kCornerSliceAt);
  phase2({kUDEdgePerms, kSlicePerms, m + kUDEdgeAt, m + kSlicePermAt, kTurnCount}, kEdgeSliceAt);
  // twist_flip is complete only after the join. Packing it here also keeps all writes to
  // distances_ on one thread.
  side.join();
  pack_mod3(twist_flip, kTwistFlipAt);
}

int TwoPhaseTables::Descend(std::size_t at, int size_b, int a, int b, std::size_t move_a_at,
                            std::size_t move_b_at, int goal_b) const {
  int steps = 0;
  // Every pair but the goal has a neighbour one turn closer; 20 turns bound every table.
  while ((a != 0 || b != goal_b) && steps < 20) {
    // Adding 2 is subtracting 1 modulo 3: a stored 0 looks for 2. Neighbours differ by at most one
    // turn, so that remainder can only mean one closer, and the first match will do.
    const int closer = (Mod3At(at + static_cast<std::size_t>(a) * size_b + b) + 2) % 3;
    for (int turn = 0; turn < kTurnCount; ++turn) {
      const int na = moves_[move_a_at + static_cast<std::size_t>(a) * kTurnCount + turn];
      const int nb = moves_[move_b_at + static_cast<std::size_t>(b) * kTurnCount + turn];
      if (Mod3At(at + static_cast<std::size_t>(na) * size_b + nb) == closer) {
        a = na;
        b = nb;
        break;
      }
    }
    // Counts even when no turn matched, so the loop ends after 20 rounds whatever the table holds.
    ++steps;
  }
  return steps;
}

int TwoPhaseTables::TwistSliceDistance(int twist, int slice) const {
  return Descend(kTwistSliceAt, kSlices, twist, slice, kTwistAt, kSliceAt, SolvedSlice());
}
int TwoPhaseTables::FlipSliceDistance(int flip, int slice) const {
  return Descend(kFlipSliceAt, kSlices, flip, slice, kFlipAt, kSliceAt, SolvedSlice());
}
int TwoPhaseTables::TwistFlipDistance(int twist, int flip) const {
  return Descend(kTwistFlipAt, kFlips, twist, flip, kTwistAt, kFlipAt, 0);
}

std::size_t TwoPhaseTables::SerializedSize() {
  return kMoveEntries * sizeof(std::uint16_t) + kDistanceBytes;
}

std::size_t TwoPhaseTables::Bytes() const {
  return moves_.size() * sizeof(std::uint16_t) + distances_.size();
}

std::vector<std::uint8_t> TwoPhaseTables::Serialize() const {
  // Unbuilt tables give an empty string, which Load refuses by its size.
  if (!Ready()) return {};
  std::vector<std::uint8_t> bytes(SerializedSize());
  std::memcpy(bytes.data(), moves_.data(), kMoveEntries * sizeof(std::uint16_t));
  std::memcpy(bytes.data() + kMoveEntries * sizeof(std::uint16_t), distances_.data(),
              kDistanceBytes);
  return bytes;
}

bool TwoPhaseTables::Load(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != SerializedSize()) return false;
  // Filled apart from this object, so a refusal below leaves the current tables untouched.
  TwoPhaseTables loaded;
  loaded.moves_.resize(kMoveEntries);
  loaded.distances_.resize(kDistanceBytes);
  std::memcpy(loaded.moves_.data(), bytes.data(), kMoveEntries * sizeof(std::uint16_t));
  std::memcpy(loaded.distances_.data(), bytes.data() + kMoveEntries * sizeof(std::uint16_t),
              kDistanceBytes);
  if (!loaded.MovesInRange() || !loaded.DistancesInRange()) return false;
  *this = std::move(loaded);
  return true;
}

bool TwoPhaseTables::DistancesInRange() const {
  // Two bits both set (3) is no distance modulo 3.
  const std::size_t whole = kMod3Entries / 4;
  for (std::size_t i = 0; i < whole; ++i) {
    // The mask keeps each pair's low bit, so bits of two neighbouring entries are not taken for a
    // 3. Entries 1 and 3 (binary 1101) leave 0100 and are refused, while 2 and 1 (binary 0110)
    // leave 0 and pass.
    if ((distances_[i] & (distances_[i] >> 1) & 0x55) != 0) return false;
  }
  // The last, partly used byte is read by entry, so its padding bits are not judged.
  for (std::size_t e = whole * 4; e < kMod3Entries; ++e) {
    if (Mod3At(e) == 3) return false;
  }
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
      // An entry is the row of the next lookup in the same table, so the bound is that table's own
      // count. The zeros of skipped turns pass.
      if (moves_[i] >= r.count) return false;
    }
  }
  return true;
}
