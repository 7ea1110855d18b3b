#pragma once

// The small views of the 4x4x4 that the reduction's phases search on: sets of centre or wing
// slots as 24-bit masks, the positions of the wings of a few edges, and the turns each phase
// may make.

#include <array>
#include <cstdint>
#include <vector>

#include "solve/pieces/cube4_geometry.h"

// Where a turn takes each bit of a 24-bit set of centre or wing slots, a byte at a time.
class MaskTurns {
 public:
  // `to[t][i]`: the slot that turn t takes slot i to.
  explicit MaskTurns(const std::array<std::array<std::uint8_t, 24>, kCube4Turns>& to);
  std::uint32_t Apply(int turn, std::uint32_t mask) const {
    const auto& t = table_[turn];
    return t[0][mask & 0xFF] | t[1][(mask >> 8) & 0xFF] | t[2][mask >> 16];
  }

 private:
  std::vector<std::array<std::array<std::uint32_t, 256>, 3>> table_;
};
const MaskTurns& CentreMaskTurns();
const MaskTurns& WingMaskTurns();

// The rank of a set of k slots among 24 (0 .. C(24, k) - 1), in colex order.
int SubsetRank(std::uint32_t mask);
int Binomial(int n, int k);
// The set of k slots among 24 with the given rank: SubsetRank's inverse.
std::uint32_t SubsetOfRank(int rank, int k);
// The rank of four slots among eight, from a byte with four bits set (0..69).
int RankOfFour(std::uint8_t byte);

// The side centres in phase 2: which eight of the sixteen side slots (slots 8..23) hold the
// R/L pair, and which four of the other eight hold the F/B pair's first colour. 12870 * 70
// values.
inline constexpr int kSideCentreStates = 12870 * 70;
int SideCentresRank(std::uint32_t rl, std::uint32_t f);
// Its inverse: the R/L pair's slots and the F colour's, each as a 24-bit set.
void SideCentresOfRank(int rank, std::uint32_t& rl, std::uint32_t& f);
// Whether phase 3's turns can bring the four centres of one F/B colour, at these of the F/B
// slots (a byte: slots 16..23), onto one face. Those turns move the F/B centres by half turns
// only, which reach 12 of the 70 ways.
bool FbCentresSolvable(std::uint8_t f);

// Which turns each phase makes.
//  - phase 1: every turn;
//  - phase 2: keeps the U/D centres on U and D: every turn about U/D, the other faces' outer
//    layers, and half turns;
//  - phase 3: also keeps the R/L and F/B centres on their axes and every wing on its side of
//    its edge: U, D, R, L, and half turns.
std::vector<int> PhaseTurns(int phase);

// Per turn: whether it moves the 24 wings by an odd permutation (an odd number of quarter
// turns of an inner layer).
bool OddOnWings(int turn);
// Per turn: whether the parity of the wings on the first sides of their edges changes
// differently from that of the corners (a half turn of an inner layer).
bool SplitsWingAndCornerParity(int turn);

// Where a phase-3 turn takes the edge positions of the wings on first (2e) and on second
// (2e + 1) sides.
struct SideTurns {
  std::array<std::array<std::uint8_t, 12>, kCube4Turns> first{};
  std::array<std::array<std::uint8_t, 12>, kCube4Turns> second{};
};
const SideTurns& WingSideTurns();

// Four edges' wings: on which edge position each one's first-side and second-side wing lies,
// as a set (which edge is which does not matter). 495 * 11880 values.
inline constexpr int kQuadStates = 495 * 11880;
int QuadRank(const std::array<std::uint8_t, 4>& first, const std::array<std::uint8_t, 4>& second);
// Its inverse: one order of the four edges' positions, the first sides' ascending.
void QuadOfRank(int rank, std::array<std::uint8_t, 4>& first, std::array<std::uint8_t, 4>& second);
