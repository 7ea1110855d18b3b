/*
 * Turns parts of a 4x4x4 state into dense integers and back, so that they can index tables. Sets
 * of slots get colex ranks built on Binomial; the side centres combine two such ranks, and four
 * edges' wings combine a set rank with an arrangement rank. The turn tables all come from
 * Geometry() and are made on first use, as are the rank tables. Each ranking and its inverse must
 * keep the same digit order and radix, or numbers stop matching states.
 */
#include "solve/reduction/cube4_coords.h"

#include <bit>
#include <utility>

#include "solve/pieces/piece_checks.h"
#include "solve/tables/bit_count.h"

namespace {

struct Binomials {
  std::array<std::array<int, 25>, 25> c{};
  Binomials() {
    for (int n = 0; n <= 24; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
  }
};
// Filled while the program starts, so ranking must not be called from another file's static
// initialisers, which may run earlier.
const Binomials kBinomials;

}  // namespace

// Precomputes where each byte of the mask goes, so Apply needs three look-ups instead of a step
// per slot. A turn sends different slots to different slots, so the three results can simply be
// or-ed.
MaskTurns::MaskTurns(const std::array<std::array<std::uint8_t, 24>, kCube4Turns>& to)
    : table_(kCube4Turns) {
  for (int t = 0; t < kCube4Turns; ++t)
    for (int part = 0; part < 3; ++part)
      for (int byte = 0; byte < 256; ++byte) {
        std::uint32_t out = 0;
        for (int bit = 0; bit < 8; ++bit)
          if (byte >> bit & 1) out |= std::uint32_t{1} << to[t][part * 8 + bit];
        table_[t][part][byte] = out;
      }
}

const MaskTurns& CentreMaskTurns() {
  static const MaskTurns kTurns(Geometry().centre_to);
  return kTurns;
}

const MaskTurns& WingMaskTurns() {
  static const MaskTurns kTurns(Geometry().wing_to);
  return kTurns;
}

// The zero for k > n matters to the callers: it ends SubsetOfRank's descent and keeps ByteRanks
// inside the table. n itself must lie in 0..24.
int Binomial(int n, int k) {
  return k < 0 || k > n ? 0 : kBinomials.c[n][k];
}

// A byte's share of a colex rank: byte b at byte position p, with k slots set below it.
struct ByteRanks {
  std::array<std::array<std::array<int, 256>, 25>, 3> share{};
  ByteRanks() {
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k <= 24; ++k)
        for (int b = 0; b < 256; ++b) {
          // The count runs on from the k slots below, so the first bit set here is number k + 1.
          // It can pass 24, where Binomial returns 0 without reading the table.
          int rank = 0, set = k;
          for (int bit = 0; bit < 8; ++bit)
            if (b >> bit & 1) rank += Binomial(8 * p + bit, ++set);
          share[p][k][b] = rank;
        }
  }
};

// Adds C(slot, i) for the i-th lowest slot set: slots 0, 1 and 3 give 0 + 0 + 1 = 1. Sets of
// different sizes share ranks, so the size must be known from elsewhere.
int SubsetRank(std::uint32_t mask) {
  static const ByteRanks kRanks;
  const std::uint32_t b0 = mask & 0xFF, b1 = (mask >> 8) & 0xFF, b2 = (mask >> 16) & 0xFF;
  const int k1 = Ones12(b0);
  const int k2 = k1 + Ones12(b1);
  return kRanks.share[0][0][b0] + kRanks.share[1][k1][b1] + kRanks.share[2][k2][b2];
}

int RankOfFour(std::uint8_t byte) {
  static const std::array<std::uint8_t, 256> kRank = [] {
    std::array<std::uint8_t, 256> rank{};
    for (int b = 0; b < 256; ++b) rank[b] = static_cast<std::uint8_t>(SubsetRank(b));
    return rank;
  }();
  return kRank[byte];
}

// Picks from the highest slot down. For rank 1 and k = 3, slot 3 takes the 1, then slots 1 and 0
// fit with shares of 0. The rank must be below C(24, k).
std::uint32_t SubsetOfRank(int rank, int k) {
  std::uint32_t mask = 0;
  int slot = 24;
  for (int i = k; i >= 1; --i) {
    // The highest slot whose share fits the rank left.
    do --slot;
    while (Binomial(slot, i) > rank);
    mask |= std::uint32_t{1} << slot;
    rank -= Binomial(slot, i);
  }
  return mask;
}

// The second part of the rank numbers only the eight slots that R/L leaves free, so its bits are
// spread over those gaps, `at` counting the gaps passed.
void SideCentresOfRank(int rank, std::uint32_t& rl, std::uint32_t& f) {
  const std::uint32_t sides = SubsetOfRank(rank / 70, 8);
  const std::uint32_t others = SubsetOfRank(rank % 70, 4);
  rl = sides << 8;
  f = 0;
  int at = 0;
  for (int slot = 0; slot < 16; ++slot) {
    if (sides >> slot & 1) continue;
    f |= (others >> at++ & 1) << (8 + slot);
  }
}

int SideCentresRank(std::uint32_t rl, std::uint32_t f) {
  const std::uint32_t sides = rl >> 8;
  // f's slots among those not taken by the R/L pair, in order.
  std::uint32_t others = 0;
  // rl must hold exactly eight of the slots 8..23; then eight are left over and the squeezed set
  // fits the byte that RankOfFour takes.
  int at = 0;
  for (int slot = 0; slot < 16; ++slot) {
    if (sides >> slot & 1) continue;
    others |= (f >> (8 + slot) & 1) << at++;
  }
  return SubsetRank(sides) * 70 + RankOfFour(static_cast<std::uint8_t>(others));
}

// Searches outward from the two solved sets. Each phase-3 turn can be undone by another, so what
// is reached from the goals is also what can get back to them.
bool FbCentresSolvable(std::uint8_t f) {
  static const std::array<bool, 256> kSolvable = [] {
    std::array<bool, 256> seen{};
    std::vector<std::uint32_t> queue{0x0F, 0xF0};
    seen[0x0F] = seen[0xF0] = true;
    const std::vector<int> turns = PhaseTurns(3);
    for (std::size_t head = 0; head < queue.size(); ++head)
      for (int t : turns) {
        // The byte is lifted to slots 16..23 and brought back. This loses nothing only because
        // phase 3's turns keep F/B centres within those slots.
        const std::uint32_t next = CentreMaskTurns().Apply(t, queue[head] << 16) >> 16;
        if (!seen[next]) {
          seen[next] = true;
          queue.push_back(next);
        }
      }
    return seen;
  }();
  return kSolvable[f];
}

// Indices come out ascending. Phase 3's turns are a subset of phase 2's, and a phase other than 2
// or 3 gets every turn.
std::vector<int> PhaseTurns(int phase) {
  std::vector<int> turns;
  for (int t = 0; t < kCube4Turns; ++t) {
    const Cube4Turn turn = Cube4Turn::FromIndex(t);
    const bool half = turn.quarters == 2;
    const bool outer = turn.depth == Depth::Outer;
    bool keep = true;
    if (phase == 2) keep = half || outer || turn.Axis() == 0;
    if (phase == 3) keep = half || (outer && turn.Axis() != 2);
    if (keep) turns.push_back(t);
  }
  return turns;
}

bool OddOnWings(int turn) {
  return OddPermutation(Geometry().wing_to[turn].data(), kCube4Wings);
}

bool SplitsWingAndCornerParity(int turn) {
  const Cube4Turn t = Cube4Turn::FromIndex(turn);
  // The corners move by a 4-cycle on a quarter turn of an outer layer, else evenly.
  const bool corners_odd = t.depth != Depth::Inner && t.quarters != 2;
  // These twelve entries form a permutation only for turns that keep wings on their sides, so the
  // answer has meaning for phase-3 turns alone.
  const auto& side = WingSideTurns().first[turn];
  return OddPermutation(side.data(), 12) != corners_odd;
}

const SideTurns& WingSideTurns() {
  static const SideTurns kTurns = [] {
    SideTurns turns;
    const auto& to = Geometry().wing_to;
    for (int t = 0; t < kCube4Turns; ++t)
      for (int e = 0; e < 12; ++e) {
        // Only meaningful for turns that keep wings on their sides.
        turns.first[t][e] = static_cast<std::uint8_t>(to[t][2 * e] / 2);
        turns.second[t][e] = static_cast<std::uint8_t>(to[t][2 * e + 1] / 2);
      }
    return turns;
  }();
  return kTurns;
}

// Sorting the pairs together makes the rank the same in whatever order the four edges are given.
// The positions within each array must be distinct.
int QuadRank(const std::array<std::uint8_t, 4>& first, const std::array<std::uint8_t, 4>& second) {
  // Sort the four by first-side position, then rank those positions as a set and the
  // second-side positions, in that order, as an arrangement of four of twelve.
  std::array<std::uint8_t, 4> a = first;
  std::array<std::uint8_t, 4> b = second;
  for (int i = 1; i < 4; ++i)
    for (int j = i; j > 0 && a[j - 1] > a[j]; --j) {
      std::swap(a[j - 1], a[j]);
      std::swap(b[j - 1], b[j]);
    }
  const int set = Binomial(a[0], 1) + Binomial(a[1], 2) + Binomial(a[2], 3) + Binomial(a[3], 4);
  int arrangement = 0;
  std::uint32_t used = 0;
  for (int i = 0; i < 4; ++i) {
    // Counting only unused positions makes digit i smaller than 12 - i. Second sides 3, 0, 5, 1
    // give digits 3, 0, 3, 0, and so ((3 * 11 + 0) * 10 + 3) * 9 + 0 = 2997.
    const int below = Ones12(used & ((std::uint32_t{1} << b[i]) - 1));
    arrangement = arrangement * (12 - i) + b[i] - below;
    used |= std::uint32_t{1} << b[i];
  }
  return set * 11880 + arrangement;
}

void QuadOfRank(int rank, std::array<std::uint8_t, 4>& first, std::array<std::uint8_t, 4>& second) {
  const std::uint32_t set = SubsetOfRank(rank / 11880, 4);
  int arrangement = rank % 11880;
  for (int i = 0, slot = 0; i < 4; ++slot)
    if (set >> slot & 1) first[i++] = static_cast<std::uint8_t>(slot);
  // The arrangement's digits, last first: digit i counts among the 12 - i positions left.
  std::array<int, 4> digit{};
  // The last digit was added last, so it comes off first: 2997 gives 0 (mod 9), 3 (mod 10), 0 (mod
  // 11) and 3 (mod 12).
  for (int i = 3; i >= 0; --i) {
    digit[i] = arrangement % (12 - i);
    arrangement /= 12 - i;
  }
  std::uint32_t used = 0;
  for (int i = 0; i < 4; ++i) {
    // Walks to the free position with digit[i] free ones below it: with 0 and 3 used, digit 3
    // passes 1, 2 and 4 and stops at 5.
    int pos = 0;
    for (int left = digit[i];; ++pos)
      if (!(used >> pos & 1) && left-- == 0) break;
    second[i] = static_cast<std::uint8_t>(pos);
    used |= std::uint32_t{1} << pos;
  }
}
