/*
 * Numbers each 2x2x2 state as corner order times 729 plus twist and keeps one byte of distance per
 * number. The constructor makes real turns on a CubeState to fill two small move tables; from then
 * on After steps from number to number by look-ups, and the search, the plausibility walks and
 * Solve all move through it. Distances start as kUnknown, so BuildDistances must run, or a file be
 * read into DistanceBytes and checked, before Solve and Draw can answer.
 */
#include "solve/pocket/pocket_tables.h"

#include <algorithm>
#include <array>

#include "solve/tables/table_fingerprint.h"
#include "solve/tables/table_walks.h"

namespace {

// The seven positions (and pieces) that move; DBL stays.
constexpr std::uint8_t kFree[7] = {URF, UFL, ULB, UBR, DFR, DLF, DRB};
constexpr int kFactorial[7] = {1, 1, 2, 6, 24, 120, 720};
constexpr std::uint8_t kUnknown = 0xFF;

// Ranks DRB as 6 so that the free pieces rank in kFree's order, which SetCornerOrder's picks rely
// on.
int RankOf(std::uint8_t piece) {
  return piece == DRB ? 6 : piece;
}

// Each position's digit counts the smaller pieces after it, weighted by (6 - a)!. Pieces in
// kFree's order give 0, the last two swapped give 1, and the full reverse gives 5039.
int CornerOrderOf(const CubeState& state) {
  int order = 0;
  for (int a = 0; a < 7; ++a) {
    int smaller_later = 0;
    for (int b = a + 1; b < 7; ++b)
      smaller_later += RankOf(state.cp[kFree[b]]) < RankOf(state.cp[kFree[a]]);
    order += smaller_later * kFactorial[6 - a];
  }
  return order;
}

// Base 3 with kFree[0] as the lowest digit. The seventh twist is left out because the other six
// fix it.
int CornerTwistOf(const CubeState& state) {
  int twist = 0;
  for (int a = 5; a >= 0; --a) twist = twist * 3 + state.co[kFree[a]];
  return twist;
}

// CornerOrderOf's inverse. Erasing each picked piece keeps the rest ascending, so a digit is
// directly an index into them: order 1 picks index 0 five times, then 1, which swaps the last two.
void SetCornerOrder(CubeState& state, int order) {
  std::vector<std::uint8_t> left(kFree, kFree + 7);
  for (int a = 0; a < 7; ++a) {
    const int pick = order / kFactorial[6 - a];
    order %= kFactorial[6 - a];
    state.cp[kFree[a]] = left[pick];
    left.erase(left.begin() + pick);
  }
}

void SetCornerTwist(CubeState& state, int twist) {
  int sum = 0;
  for (int a = 0; a < 6; ++a) {
    state.co[kFree[a]] = static_cast<std::uint8_t>(twist % 3);
    sum += twist % 3;
    twist /= 3;
  }
  // Brings the twists' sum to a multiple of 3: a sum of 4 gives 2. The outer remainder turns 3
  // into 0 when the sum already is one.
  state.co[kFree[6]] = static_cast<std::uint8_t>((3 - sum % 3) % 3);
}

}  // namespace

// A turn changes the order regardless of the twist and the twist regardless of the order, so each
// gets its own table, worked out with the other part left at its default.
PocketTables::PocketTables()
    : order_move_(kOrders * kTurns), twist_move_(kTwists * kTurns), distance_(kStates, kUnknown) {
  for (int order = 0; order < kOrders; ++order) {
    CubeState state;
    SetCornerOrder(state, order);
    for (int turn = 0; turn < kTurns; ++turn)
      order_move_[order * kTurns + turn] =
          static_cast<std::uint16_t>(CornerOrderOf(Apply(state, FaceTurn::FromIndex(turn))));
  }
  for (int twist = 0; twist < kTwists; ++twist) {
    CubeState state;
    SetCornerTwist(state, twist);
    for (int turn = 0; turn < kTurns; ++turn)
      twist_move_[twist * kTurns + turn] =
          static_cast<std::uint16_t>(CornerTwistOf(Apply(state, FaceTurn::FromIndex(turn))));
  }
}

std::uint32_t PocketTables::FileLayout() const {
  TableFingerprint print(0x3232);  // "22"
  // The move tables go in besides the sizes, because a change in how states or turns are numbered
  // can leave the sizes as they are.
  print.Add(kStates).Add(kTurns).Add(kMaxDistance);
  for (std::uint16_t entry : order_move_) print.Add(entry);
  for (std::uint16_t entry : twist_move_) print.Add(entry);
  return print.Value();
}

bool PocketTables::BuildDistances(const BuildSteps& steps) {
  std::fill(distance_.begin(), distance_.end(), kUnknown);
  distance_[IndexOf(CubeState{})] = 0;
  // Level by level: every state at distance d reaches its unknown neighbours at d + 1.
  for (int d = 0, found = 1; found > 0; ++d) {
    found = 0;
    steps.Report(d / double(kMaxDistance + 1));
    for (int index = 0; index < kStates; ++index) {
      // Cancelling leaves the table partly filled, with kUnknown in the states not reached yet.
      if (index % 65536 == 0 && steps.Stop()) return false;
      // Entries written during this pass hold d + 1, so they wait for the next one.
      if (distance_[index] != d) continue;
      for (int turn = 0; turn < kTurns; ++turn) {
        const int next = After(index, turn);
        if (distance_[next] == kUnknown) {
          distance_[next] = static_cast<std::uint8_t>(d + 1);
          ++found;
        }
      }
    }
  }
  return true;
}

bool PocketTables::DistancesPlausible() const {
  // States at each distance in face turns, as published for the 2x2x2 with one corner fixed.
  static constexpr std::array<int, kMaxDistance + 1> kPerDistance{
      1, 9, 54, 321, 1847, 9992, 50136, 227536, 870072, 1887748, 623800, 2644};
  // One counter per byte value, so that bytes read from a file can't index outside it; a single
  // leftover kUnknown fails the count.
  std::array<int, 256> counts{};
  for (std::uint8_t d : distance_) ++counts[d];
  for (int d = 0; d < 256; ++d)
    if (counts[d] != (d <= kMaxDistance ? kPerDistance[d] : 0)) return false;
  const int solved = IndexOf(CubeState{});
  // The counts alone would accept the right distances in the wrong places; the walks compare
  // entries with their neighbours.
  return WalksAgree<int>(
      {solved}, [this](int index) { return static_cast<int>(distance_[index]); },
      [this](int index, auto&& visit) {
        for (int turn = 0; turn < kTurns; ++turn) visit(After(index, turn));
      },
      [solved](int index) { return index == solved; }, kMaxDistance);
}

std::optional<int> PocketTables::Draw(RandomSource& random, int least) const {
  // Almost every state is that far; a table where a thousand draws find none is not the
  // puzzle's.
  for (int draw = 0; draw < 1000; ++draw) {
    const int index = random.Next(kStates);
    // Refusing and drawing again keeps the chances equal among the states that qualify. The upper
    // limit keeps out kUnknown, which would pass as very far.
    if (distance_[index] >= least && distance_[index] <= kMaxDistance) return index;
  }
  return std::nullopt;
}

int PocketTables::IndexOf(const CubeState& state) {
  return CornerOrderOf(state) * kTwists + CornerTwistOf(state);
}

CubeState PocketTables::StateAt(int index) {
  CubeState state;
  SetCornerOrder(state, index / kTwists);
  SetCornerTwist(state, index % kTwists);
  return state;
}

std::optional<std::vector<FaceTurn>> PocketTables::Solve(int index) const {
  std::vector<FaceTurn> turns;
  // Each step goes one down, so this ends after at most kMaxDistance steps.
  for (int d = distance_[index]; d > 0; --d) {
    int turn = 0;
    while (turn < kTurns && distance_[After(index, turn)] != d - 1) ++turn;
    // In a table never filled, d starts at 255 and no neighbour holds 254, so the answer is
    // nothing at the first step.
    if (turn == kTurns) return std::nullopt;
    index = After(index, turn);
    turns.push_back(FaceTurn::FromIndex(turn));
  }
  return turns;
}
