/*
 * Turns single aspects of a cube state into dense integers and makes states from such integers.
 * Orientations are read as base-3 or base-2 digits, permutations as Lehmer ranks, and the middle
 * edges' places through a mask table that is filled at compile time. A setter overwrites only the
 * array of its own aspect, so callers start from a solved state. The slice setters and
 * SetUDEdgePerm share the edge permutation, and the later call replaces the earlier one. Arguments
 * must lie in the ranges given by the header's constants.
 */
#include "solve/two_phase/coordinates.h"

#include <array>
#include <bit>

namespace {

constexpr int kFirstSliceEdge = FR;

// The position sets of four middle edges, as 12-bit masks in increasing order, and back.
struct SliceMasks {
  std::array<std::uint16_t, kSlices> mask{};
  // Holds -1 for a mask without exactly four bits; a valid edge permutation cannot produce one.
  std::array<std::int16_t, 1 << kEdges> rank{};
  constexpr SliceMasks() {
    int next = 0;
    for (int m = 0; m < (1 << kEdges); ++m) {
      rank[m] = -1;
      if (std::popcount(static_cast<unsigned>(m)) == 4) {
        mask[next] = static_cast<std::uint16_t>(m);
        rank[m] = static_cast<std::int16_t>(next++);
      }
    }
  }
};
constexpr SliceMasks kSliceMasks;

// Lehmer rank of a permutation of 0..n-1 and its inverse.
template <int N>
int RankPermutation(const std::uint8_t* values) {
  int rank = 0;
  for (int i = 0; i < N; ++i) {
    int smaller_after = 0;
    for (int j = i + 1; j < N; ++j) smaller_after += values[j] < values[i] ? 1 : 0;
    // Mixed radix, with digit i below N - i. For 2 0 1 3 the digits are 2, 0, 0, 0 and the rank
    // grows 2, 6, 12, 12.
    rank = rank * (N - i) + smaller_after;
  }
  return rank;
}
template <int N>
void UnrankPermutation(int rank, std::uint8_t* values) {
  std::array<int, N> digits{};
  // The last digit was added last, so it comes off first: 12 gives back 2, 0, 0, 0.
  for (int i = N - 1; i >= 0; --i) {
    digits[i] = rank % (N - i);
    rank /= N - i;
  }
  std::array<bool, N> used{};
  for (int i = 0; i < N; ++i) {
    int skip = digits[i];
    for (int v = 0; v < N; ++v) {
      if (used[v]) continue;
      // Digit i counts the unused values to pass over, so the first digit 2 picks value 2 and the
      // following zeros pick 0, 1 and 3.
      if (skip-- == 0) {
        values[i] = static_cast<std::uint8_t>(v);
        used[v] = true;
        break;
      }
    }
  }
}

int SliceMaskOf(const CubeState& s) {
  int mask = 0;
  for (int pos = 0; pos < kEdges; ++pos) {
    if (s.ep[pos] >= kFirstSliceEdge) mask |= 1 << pos;
  }
  return mask;
}

// Puts the middle edges, in the given order, into the positions of `mask` (low to high), and
// the other edges into the rest in their own order.
void PlaceSliceEdges(CubeState& s, int mask, const std::uint8_t* order) {
  int slice_next = 0;
  int other_next = 0;
  for (int pos = 0; pos < kEdges; ++pos) {
    if (mask & (1 << pos)) {
      s.ep[pos] = static_cast<std::uint8_t>(kFirstSliceEdge + order[slice_next++]);
    } else {
      s.ep[pos] = static_cast<std::uint8_t>(other_next++);
    }
  }
}

}  // namespace

int TwistOf(const CubeState& s) {
  int twist = 0;
  // The first corner is the most significant digit; the last is left out because the other seven
  // determine it.
  for (int i = 0; i < kCorners - 1; ++i) twist = twist * 3 + s.co[i];
  return twist;
}

int FlipOf(const CubeState& s) {
  int flip = 0;
  for (int i = 0; i < kEdges - 1; ++i) flip = flip * 2 + s.eo[i];
  return flip;
}

int SliceOf(const CubeState& s) {
  return kSliceMasks.rank[SliceMaskOf(s)];
}

int SortedSliceOf(const CubeState& s) {
  std::array<std::uint8_t, 4> order{};
  int next = 0;
  for (int pos = 0; pos < kEdges; ++pos) {
    if (s.ep[pos] >= kFirstSliceEdge) order[next++] = s.ep[pos] - kFirstSliceEdge;
  }
  // Each position set owns 24 consecutive values, so dividing by 24 gives the slice and the
  // remainder gives the order.
  return SliceOf(s) * 24 + RankPermutation<4>(order.data());
}

int CornerPermOf(const CubeState& s) {
  return RankPermutation<kCorners>(s.cp.data());
}

int UDEdgePermOf(const std::uint8_t* ep) {
  // Ranking only compares values, so outside the subgroup this still returns a number in range,
  // but one that no longer identifies the edges.
  return RankPermutation<8>(ep);
}
int UDEdgePermOf(const CubeState& s) {
  return UDEdgePermOf(s.ep.data());
}

void SetTwist(CubeState& s, int twist) {
  int sum = 0;
  for (int i = kCorners - 2; i >= 0; --i) {
    s.co[i] = static_cast<std::uint8_t>(twist % 3);
    sum += s.co[i];
    twist /= 3;
  }
  // Brings the sum of the twists to a multiple of 3, as on a cube that turns can reach. Twist 1
  // sets the seventh corner to 1 and this one to 2; the outer remainder turns 3 into 0.
  s.co[kCorners - 1] = static_cast<std::uint8_t>((3 - sum % 3) % 3);
}

void SetFlip(CubeState& s, int flip) {
  int sum = 0;
  for (int i = kEdges - 2; i >= 0; --i) {
    s.eo[i] = static_cast<std::uint8_t>(flip % 2);
    sum += s.eo[i];
    flip /= 2;
  }
  s.eo[kEdges - 1] = static_cast<std::uint8_t>(sum % 2);
}

void SetSlice(CubeState& s, int slice) {
  const std::uint8_t order[4] = {0, 1, 2, 3};
  PlaceSliceEdges(s, kSliceMasks.mask[slice], order);
}

void SetSortedSlice(CubeState& s, int sorted_slice) {
  std::array<std::uint8_t, 4> order{};
  UnrankPermutation<4>(sorted_slice % 24, order.data());
  PlaceSliceEdges(s, kSliceMasks.mask[sorted_slice / 24], order.data());
}

void SetCornerPerm(CubeState& s, int perm) {
  UnrankPermutation<kCorners>(perm, s.cp.data());
}

void SetUDEdgePerm(CubeState& s, int perm) {
  UnrankPermutation<8>(perm, s.ep.data());
  for (int pos = 8; pos < kEdges; ++pos) s.ep[pos] = static_cast<std::uint8_t>(pos);
}

// This is 494, not 0: positions 8 to 11 form mask 3840, the largest with four bits.
int SolvedSlice() {
  return SliceOf(CubeState{});
}
int SolvedSortedSlice() {
  return SortedSliceOf(CubeState{});
}
