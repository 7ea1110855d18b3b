/*
 * Builds, packs, checks and stores the tables that the two-phase search reads. Move tables come
 * first, each entry worked out on a cube state. Breadth-first searches over those moves then give
 * the distances, kept modulo 3 for phase 1 and in four bits for phase 2. A strong set adds the
 * flip-slice symmetry and the large table built on it. Load fills a separate object and takes it
 * over only once Accept has checked sizes, ranges and samples, in that order, because the later
 * checks use the entries as indices.
 */
#include "solve/two_phase/two_phase_tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <utility>

#include "solve/tables/table_fingerprint.h"
#include "solve/tables/table_walks.h"
#include "solve/two_phase/pair_distances.h"

namespace {

// Each turn as the state it makes of the solved cube.
std::array<CubeState, kTurnCount> TurnStates() {
  std::array<CubeState, kTurnCount> turns{};
  for (int t = 0; t < kTurnCount; ++t) turns[t] = Apply(CubeState{}, FaceTurn::FromIndex(t));
  return turns;
}

// Built on first use and then shared, since every move entry composes with one of these.
const std::array<CubeState, kTurnCount>& Turns() {
  static const std::array<CubeState, kTurnCount> kTurns = TurnStates();
  return kTurns;
}

// The slice permutation is kept as an offset from the solved sorted slice and read back as a
// remainder. The two agree only while the solved value is a multiple of kSlicePerms.
void SetSlicePerm(CubeState& s, int perm) {
  SetSortedSlice(s, SolvedSortedSlice() + perm);
}
int SlicePermOf(const CubeState& s) {
  return SortedSliceOf(s) % kSlicePerms;
}
int UDEdgePermOfState(const CubeState& s) {
  return UDEdgePermOf(s);
}

std::array<int, kTurnCount> AllTurns() {
  std::array<int, kTurnCount> all{};
  for (int t = 0; t < kTurnCount; ++t) all[t] = t;
  return all;
}

}  // namespace

// One move table: how many coordinates, how a state is made for one and read back, and
// whether only the subgroup's turns move it.
struct TwoPhaseTables::MoveTable {
  // Offset of the table's first entry in moves_; each coordinate then takes a row of kTurnCount
  // entries.
  std::size_t at;
  int count;
  void (*set)(CubeState&, int);
  int (*get)(const CubeState&);
  bool subgroup_only;

  // The entry for coordinate c and turn t, worked out afresh.
  int Entry(int c, int t) const {
    // Everything but this coordinate is left solved. That is enough because the coordinate after a
    // turn depends on nothing but itself and the turn.
    CubeState state;
    set(state, c);
    return get(Compose(state, Turns()[t]));
  }
};

const std::array<TwoPhaseTables::MoveTable, 7>& TwoPhaseTables::MoveTables() {
  // In the order they lie in the array of moves.
  static const std::array<MoveTable, 7> kTables{{
      {kTwistAt, kTwists, SetTwist, TwistOf, false},
      {kFlipAt, kFlips, SetFlip, FlipOf, false},
      {kSliceAt, kSlices, SetSlice, SliceOf, false},
      {kSortedAt, kSortedSlices, SetSortedSlice, SortedSliceOf, false},
      {kCornerAt, kCornerPerms, SetCornerPerm, CornerPermOf, false},
      {kUDEdgeAt, kUDEdgePerms, SetUDEdgePerm, UDEdgePermOfState, true},
      {kSlicePermAt, kSlicePerms, SetSlicePerm, SlicePermOf, true},
  }};
  return kTables;
}

// The steps run in this order because each reads what the earlier ones wrote. The progress shares
// differ by kind: in a strong set the large table takes most of the range, from 0.15 to 1.0.
bool TwoPhaseTables::Build(const BuildSteps& steps, int threads) {
  if (!strong_ && BuildMoves(steps.Part(0.0, 0.25)) && BuildDistances(steps.Part(0.25, 1.0)))
    return true;
  if (strong_ && BuildMoves(steps.Part(0.0, 0.02)) && BuildDistances(steps.Part(0.02, 0.08)) &&
      sym_.Build(steps.Part(0.08, 0.15)) &&
      FillFlipSliceTwist(sym_, moves_.data() + kTwistAt, moves_.data() + kFlipAt,
                         moves_.data() + kSliceAt, flip_slice_twist_, steps.Part(0.15, 1.0),
                         threads))
    return true;
  moves_.clear();  // not Ready(): a cancelled build is never used
  flip_slice_twist_.clear();
  return false;
}

bool TwoPhaseTables::BuildMoves(const BuildSteps& steps) {
  moves_.assign(kMoveEntries, 0);
  double done = 0;
  for (const MoveTable& table : MoveTables()) {
    for (int c = 0; c < table.count; ++c) {
      if (c % 1024 == 0 && steps.Stop()) return false;
      for (int t = 0; t < kTurnCount; ++t) {
        // Skipped entries keep the 0 from the assign above, so they still pass MovesInRange, but
        // they mean nothing and must not be followed.
        if (table.subgroup_only && !IsSubgroupTurn(t)) continue;
        moves_[table.at + static_cast<std::size_t>(c) * kTurnCount + t] =
            static_cast<std::uint16_t>(table.Entry(c, t));
      }
    }
    done += table.count;
    // Both sides count rows: coordinates finished so far over the rows of all tables together.
    steps.Report(done / (kMoveEntries / kTurnCount));
  }
  return true;
}

// Condenses what the stored bytes depend on into one number: table sizes, the turn order, sampled
// move entries and the solved coordinates. The step of count / 7 + 1 takes at most seven rows from
// a table; for the 2187 twists it is 313, giving rows 0 to 1878. A change in the numbering of
// coordinates that touches a sampled row alters the input.
std::uint32_t TwoPhaseTables::FileLayout(bool strong) {
  TableFingerprint print(0x3333);  // "33"
  print.Add(kMoveEntries).Add(kMod3Entries).Add(kNibbleEnd).Add(kDistanceBytes);
  for (int turn : kSubgroupTurns) print.Add(turn);
  for (const MoveTable& table : MoveTables())
    for (int c = 0; c < table.count; c += table.count / 7 + 1)
      for (int t = 0; t < kTurnCount; ++t)
        if (!table.subgroup_only || IsSubgroupTurn(t)) print.Add(table.Entry(c, t));
  print.Add(SolvedSlice()).Add(SolvedSortedSlice());
  if (!strong) return print.Value();
  print.Add(FlipSliceSymmetry::Bytes()).Add(kFlipSliceClasses).Add(kFlipSliceTwistBytes);
  // Each symmetry is sampled on a different value near the top of the range. The largest offset,
  // 977 * 15 = 14,655, stays well inside the flip-slice values.
  for (int s = 0; s < kUDSymmetries; ++s) {
    print.Add(FlipSliceSymmetry::ConjugateTwist(kTwists - 1 - s, s));
    print.Add(FlipSliceSymmetry::ConjugateFlipSlice(kFlipSlices - 1 - 977 * s, s));
  }
  return print.Value();
}

// Recomputes at most 97 evenly spaced rows per table; for the 2187 twists the step is 23. Columns
// of turns outside the subgroup are passed over where Build never worked them out.
bool TwoPhaseTables::MovesAsBuilt() const {
  // A sample of every table's entries, worked out afresh: a table of the right size and range
  // that is not ours differs somewhere among them.
  for (const MoveTable& table : MoveTables())
    for (int c = 0; c < table.count; c += table.count / 97 + 1)
      for (int t = 0; t < kTurnCount; ++t)
        if ((!table.subgroup_only || IsSubgroupTurn(t)) &&
            moves_[table.at + static_cast<std::size_t>(c) * kTurnCount + t] != table.Entry(c, t))
          return false;
  return true;
}

bool TwoPhaseTables::BuildDistances(const BuildSteps& steps) {
  // Must start as zeros, because packing only ORs bits in.
  distances_.assign(kDistanceBytes, 0);
  const std::uint16_t* m = moves_.data();
  const std::array<int, kTurnCount> all = AllTurns();
  const int solved_slice = SolvedSlice();
  // Each table is searched in a byte per pair, then packed. The largest is searched on a
  // second thread meanwhile, and packed here once it is done.
  std::vector<std::uint8_t> twist_flip(std::size_t{kTwists} * kFlips);
  // Written by the second thread and read only after the join, so it needs no atomic.
  bool side_done = false;
  // The thread refers to locals of this function, so no path may return before the join. That is
  // why a cancelled search below only clears `whole`. It gets the cancel flag but no progress
  // callback, leaving the reporting to this thread.
  std::thread side([&] {
    side_done = FillPairDistances({kTwists, kFlips, m + kTwistAt, m + kFlipAt, kTurnCount}, all, 0,
                                  0, twist_flip, {steps.cancel, nullptr});
  });
  // Offsets count entries, not bytes. Entry 5 lies in byte 1 at bit 2, so a distance of 7, which
  // is 1 modulo 3, ORs in 4.
  const auto pack_mod3 = [this](const std::vector<std::uint8_t>& plain, std::size_t at) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const std::size_t e = at + i;
      distances_[e >> 2] |= static_cast<std::uint8_t>((plain[i] % 3) << ((e & 3) * 2));
    }
  };
  std::vector<std::uint8_t> plain;
  bool whole = true;
  // Once one search is cancelled, `whole` short-circuits the later ones and nothing more is
  // packed.
  const auto phase1 = [&](const PairSpace& space, int goal_b, std::size_t at, BuildSteps part) {
    plain.resize(static_cast<std::size_t>(space.size_a) * space.size_b);
    whole = whole && FillPairDistances(space, all, 0, goal_b, plain, part);
    if (whole) pack_mod3(plain, at);
  };
  phase1({kTwists, kSlices, m + kTwistAt, m + kSliceAt, kTurnCount}, solved_slice, kTwistSliceAt,
         steps.Part(0.0, 0.3));
  phase1({kFlips, kSlices, m + kFlipAt, m + kSliceAt, kTurnCount}, solved_slice, kFlipSliceAt,
         steps.Part(0.3, 0.6));
  // Only the subgroup's turns are searched here, as phase 2 uses no others and the move tables
  // hold no others for these coordinates.
  const auto phase2 = [&](const PairSpace& space, std::size_t at, BuildSteps part) {
    plain.resize(static_cast<std::size_t>(space.size_a) * space.size_b);
    whole = whole && FillPairDistances(space, kSubgroupTurns, 0, 0, plain, part);
    if (!whole) return;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const std::size_t e = at + i;
      // Four bits hold at most 15, so 15 stands for 15 or more and remains a valid lower bound.
      // Entry 7 goes into the high half of byte 3.
      const int value = std::min<int>(plain[i], 15);
      distances_[e >> 1] |= static_cast<std::uint8_t>(value << ((e & 1) * 4));
    }
  };
  phase2({kCornerPerms, kSlicePerms, m + kCornerAt, m + kSlicePermAt, kTurnCount}, kCornerSliceAt,
         steps.Part(0.6, 0.8));
  phase2({kUDEdgePerms, kSlicePerms, m + kUDEdgeAt, m + kSlicePermAt, kTurnCount}, kEdgeSliceAt,
         steps.Part(0.8, 1.0));
  side.join();
  if (!whole || !side_done) return false;
  // Packed after the join, when no other thread is still writing the plain bytes.
  pack_mod3(twist_flip, kTwistFlipAt);
  return true;
}

// Recovers an exact distance from entries modulo 3 by walking to the goal and counting turns. A
// turn changes the distance by at most one, so a neighbour whose entry is one less modulo 3 is
// truly closer: from distance 3, stored as 0, it looks for 2. Returns -1 when no neighbour fits or
// the walk is too long.
int TwoPhaseTables::Descend(std::size_t at, int size_b, int a, int b, std::size_t move_a_at,
                            std::size_t move_b_at, int goal_b) const {
  int steps = 0;
  // Every pair but the goal has a neighbour one turn closer; 20 turns bound every table.
  while (a != 0 || b != goal_b) {
    // Tested after the goal check, so a walk of exactly 20 turns still counts. It also ends a walk
    // that goes round in circles on wrong data.
    if (steps == 20) return -1;
    const int closer = (Mod3At(at + static_cast<std::size_t>(a) * size_b + b) + 2) % 3;
    bool found = false;
    for (int turn = 0; turn < kTurnCount && !found; ++turn) {
      const int na = moves_[move_a_at + static_cast<std::size_t>(a) * kTurnCount + turn];
      const int nb = moves_[move_b_at + static_cast<std::size_t>(b) * kTurnCount + turn];
      if (Mod3At(at + static_cast<std::size_t>(na) * size_b + nb) == closer) {
        a = na;
        b = nb;
        found = true;
      }
    }
    if (!found) return -1;
    ++steps;
  }
  return steps;
}

namespace {
// Turns the -1 of a failed walk into 20, the most a walk can return.
int OrTwenty(int distance) {
  return distance < 0 ? 20 : distance;
}
}  // namespace

int TwoPhaseTables::TwistSliceDistance(int twist, int slice) const {
  return OrTwenty(Descend(kTwistSliceAt, kSlices, twist, slice, kTwistAt, kSliceAt, SolvedSlice()));
}
int TwoPhaseTables::FlipSliceDistance(int flip, int slice) const {
  return OrTwenty(Descend(kFlipSliceAt, kSlices, flip, slice, kFlipAt, kSliceAt, SolvedSlice()));
}
int TwoPhaseTables::TwistFlipDistance(int twist, int flip) const {
  return OrTwenty(Descend(kTwistFlipAt, kFlips, twist, flip, kTwistAt, kFlipAt, 0));
}

// Worked out from constants alone, so Load can compare it before anything is allocated; Bytes
// instead counts what is held now.
std::size_t TwoPhaseTables::SerializedSize() const {
  return kMoveEntries * sizeof(std::uint16_t) + kDistanceBytes +
         (strong_ ? FlipSliceSymmetry::Bytes() + kFlipSliceTwistBytes : 0);
}

std::size_t TwoPhaseTables::Bytes() const {
  return moves_.size() * sizeof(std::uint16_t) + distances_.size() +
         (sym_.Ready() ? FlipSliceSymmetry::Bytes() : 0) + flip_slice_twist_.size();
}

// Gives the arrays their full size, which must happen before Parts is asked for spans to fill.
void TwoPhaseTables::Allocate() {
  moves_.resize(kMoveEntries);
  distances_.resize(kDistanceBytes);
  if (!strong_) return;
  sym_.Allocate();
  flip_slice_twist_.resize(kFlipSliceTwistBytes);
}

// The order here is the order in the file, and Serialize and Load both follow it. The spans point
// into the arrays themselves, so resizing one leaves its span dangling. Moves are exposed as raw
// bytes, in the machine's own byte order.
std::vector<std::span<std::uint8_t>> TwoPhaseTables::Parts() {
  std::vector<std::span<std::uint8_t>> parts{
      {reinterpret_cast<std::uint8_t*>(moves_.data()), moves_.size() * sizeof(std::uint16_t)},
      {distances_.data(), distances_.size()}};
  if (!strong_) return parts;
  for (const std::span<std::uint8_t> part : sym_.Parts()) parts.push_back(part);
  parts.emplace_back(flip_slice_twist_.data(), flip_slice_twist_.size());
  return parts;
}

// The order of the checks matters. Sizes come first, then the range of the moves, because the
// walks index with them unchecked. The symmetry is accepted before the large table is walked,
// since its lookups go through the classes. On failure the moves are dropped, as after a cancelled
// build.
bool TwoPhaseTables::Accept() {
  if (moves_.size() == kMoveEntries && distances_.size() == kDistanceBytes && MovesInRange() &&
      MovesAsBuilt() && DistancesInRange() && DistancesAgree() &&
      (!strong_ || (flip_slice_twist_.size() == kFlipSliceTwistBytes && sym_.Accept() &&
                    FlipSliceTwistAgrees())))
    return true;
  moves_.clear();
  return false;
}

std::vector<std::uint8_t> TwoPhaseTables::Serialize() const {
  if (!Ready()) return {};
  std::vector<std::uint8_t> bytes(SerializedSize());
  std::uint8_t* at = bytes.data();
  // Parts is not const because Load writes through it; here the spans are only read.
  for (const std::span<std::uint8_t> part : const_cast<TwoPhaseTables*>(this)->Parts()) {
    std::memcpy(at, part.data(), part.size());
    at += part.size();
  }
  return bytes;
}

bool TwoPhaseTables::Load(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != SerializedSize()) return false;
  // Filled and checked apart from this object, so bytes that are refused leave the current tables
  // as they were.
  TwoPhaseTables loaded(strong_);
  loaded.Allocate();
  const std::uint8_t* at = bytes.data();
  for (const std::span<std::uint8_t> part : loaded.Parts()) {
    std::memcpy(part.data(), at, part.size());
    at += part.size();
  }
  if (!loaded.Accept()) return false;
  *this = std::move(loaded);
  return true;
}

// The same walk as Descend, over three coordinates. It moves through raw values, while the table
// is kept by class, so each lookup goes through FlipSliceTwistMod3.
int TwoPhaseTables::DescendFlipSliceTwist(int flip, int slice, int twist) const {
  const int solved_slice = SolvedSlice();
  int steps = 0;
  while (flip != 0 || slice != solved_slice || twist != 0) {
    if (steps == 20) return -1;
    const int closer = (FlipSliceTwistMod3(flip, slice, twist) + 2) % 3;
    bool found = false;
    for (int turn = 0; turn < kTurnCount && !found; ++turn) {
      const int f = FlipMove(flip, turn), s = SliceMove(slice, turn), t = TwistMove(twist, turn);
      if (FlipSliceTwistMod3(f, s, t) == closer) {
        flip = f;
        slice = s;
        twist = t;
        found = true;
      }
    }
    if (!found) return -1;
    ++steps;
  }
  return steps;
}

int TwoPhaseTables::FlipSliceTwistDistance(int flip, int slice, int twist) const {
  // Without the large table the bound is 0, which never raises a maximum taken with the small
  // tables' distances.
  if (!strong_) return 0;
  return OrTwenty(DescendFlipSliceTwist(flip, slice, twist));
}

bool TwoPhaseTables::FlipSliceTwistAgrees() const {
  // No entry empty (3), and random walks from the goal agree with their neighbours.
  for (std::size_t i = 0; i < kFlipSliceTwists / 4; ++i) {
    const std::uint8_t b = flip_slice_twist_[i];
    // Tests four entries at once: a bit survives only where both bits of a pair are set. For 0x36,
    // the pairs 0, 3, 1, 2 from the top, b & (b >> 1) is 0x12; the mask drops the bit that
    // straddles two pairs and leaves 0x10, the 3.
    if ((b & (b >> 1) & 0x55) != 0) return false;
  }
  // The entry count leaves a remainder of 2 by 4, so the last byte is only half used. Its spare
  // bits are still set from the initial fill and would look like empty entries, so the last two
  // are read singly.
  for (std::size_t e = kFlipSliceTwists / 4 * 4; e < kFlipSliceTwists; ++e)
    if (FlipSliceTwistEntry(flip_slice_twist_.data(), e) == 3) return false;
  struct Triple {
    int flip, slice, twist;
  };
  const int solved_slice = SolvedSlice();
  return WalksAgree<Triple>(
      {{0, solved_slice, 0}},
      [&](Triple p) { return DescendFlipSliceTwist(p.flip, p.slice, p.twist); },
      [&](Triple p, auto&& visit) {
        for (int t = 0; t < kTurnCount; ++t)
          visit(Triple{FlipMove(p.flip, t), SliceMove(p.slice, t), TwistMove(p.twist, t)});
      },
      [solved_slice](Triple p) { return p.flip == 0 && p.slice == solved_slice && p.twist == 0; },
      20, 16, 14);
}

// Covers only the phase-1 entries: in phase 2 every four-bit pattern is a possible value, so there
// is nothing to refuse.
bool TwoPhaseTables::DistancesInRange() const {
  // Two bits both set (3) is no distance modulo 3.
  const std::size_t whole = kMod3Entries / 4;
  for (std::size_t i = 0; i < whole; ++i) {
    if ((distances_[i] & (distances_[i] >> 1) & 0x55) != 0) return false;
  }
  // Entries left over in a partly used byte are read singly, as its other bits are not modulo 3
  // entries.
  for (std::size_t e = whole * 4; e < kMod3Entries; ++e) {
    if (Mod3At(e) == 3) return false;
  }
  return true;
}

// Each result must be a coordinate of its own table, because it is used as the row of the next
// lookup. The entries are unsigned, so the upper end is the only one to test.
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

bool TwoPhaseTables::DistancesAgree() const {
  // Phase 1 keeps distances modulo 3, so its pairs are checked by their exact distances,
  // walked down to the goal; phase 2's are exact up to 15.
  struct Pair {
    int a, b;
  };
  const int solved_slice = SolvedSlice();
  // Neighbours are taken over all turns, and the distance is the length of the walk down, so moves
  // and distances are tested together.
  const auto phase1 = [&](std::size_t at, int size_b, std::size_t move_a_at, std::size_t move_b_at,
                          int goal_b) {
    return WalksAgree<Pair>(
        {{0, goal_b}},
        [&](Pair p) { return Descend(at, size_b, p.a, p.b, move_a_at, move_b_at, goal_b); },
        [&](Pair p, auto&& visit) {
          for (int t = 0; t < kTurnCount; ++t)
            visit(Pair{moves_[move_a_at + static_cast<std::size_t>(p.a) * kTurnCount + t],
                       moves_[move_b_at + static_cast<std::size_t>(p.b) * kTurnCount + t]});
        },
        [goal_b](Pair p) { return p.a == 0 && p.b == goal_b; }, 20, 16, 12);
  };
  // The stored four bits are compared directly, with neighbours by subgroup turns only; the second
  // coordinate is the slice permutation in both tables.
  const auto phase2 = [&](std::size_t at, std::size_t move_a_at) {
    return WalksAgree<Pair>(
        {{0, 0}},
        [&](Pair p) { return NibbleAt(at + static_cast<std::size_t>(p.a) * kSlicePerms + p.b); },
        [&](Pair p, auto&& visit) {
          for (int t : kSubgroupTurns)
            visit(Pair{moves_[move_a_at + static_cast<std::size_t>(p.a) * kTurnCount + t],
                       moves_[kSlicePermAt + static_cast<std::size_t>(p.b) * kTurnCount + t]});
        },
        [](Pair p) { return p.a == 0 && p.b == 0; }, 15, 32, 12);
  };
  return phase1(kTwistSliceAt, kSlices, kTwistAt, kSliceAt, solved_slice) &&
         phase1(kFlipSliceAt, kSlices, kFlipAt, kSliceAt, solved_slice) &&
         phase1(kTwistFlipAt, kFlips, kTwistAt, kFlipAt, 0) && phase2(kCornerSliceAt, kCornerAt) &&
         phase2(kEdgeSliceAt, kUDEdgeAt);
}
