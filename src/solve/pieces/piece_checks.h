#pragma once

// What reading a puzzle as pieces asks again and again: which piece a set of faces is, whether
// three faces turn the way U, R and F do, and whether a permutation is odd.

#include <array>
#include <cstddef>
#include <cstdint>

#include "solve/pieces/cube_state.h"

// The piece among `homes` whose faces, read cyclically from some start, are `faces`: its index,
// and that start (the index among the position's stickers at which the piece's first lies).
template <std::size_t K, std::size_t P>
bool FindPiece(const std::array<std::array<Face, K>, P>& homes, const std::array<Face, K>& faces,
               std::uint8_t& piece, std::uint8_t& start) {
  for (std::size_t q = 0; q < P; ++q) {
    for (std::size_t o = 0; o < K; ++o) {
      bool match = true;
      for (std::size_t t = 0; t < K && match; ++t) match = faces[(o + t) % K] == homes[q][t];
      if (match) {
        piece = static_cast<std::uint8_t>(q);
        start = static_cast<std::uint8_t>(o);
        return true;
      }
    }
  }
  return false;
}

// The determinant of the outward normals of three faces (0..5 in Face order): +1 or -1 by
// their handedness, 0 unless they are of three axes.
inline int FaceDeterminant(int a, int b, int c) {
  static constexpr int kNormal[kFaces][3] = {{0, 1, 0},  {1, 0, 0},  {0, 0, -1},
                                             {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
  const int* u = kNormal[a];
  const int* v = kNormal[b];
  const int* w = kNormal[c];
  return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
         u[2] * (v[0] * w[1] - v[1] * w[0]);
}

inline bool OddPermutation(const std::uint8_t* perm, std::size_t size) {
  bool odd = false;
  for (std::size_t a = 0; a < size; ++a)
    for (std::size_t b = a + 1; b < size; ++b) odd ^= perm[a] > perm[b];
  return odd;
}

template <std::size_t N>
bool OddPermutation(const std::array<std::uint8_t, N>& perm) {
  return OddPermutation(perm.data(), N);
}
