#include "solve/scramble/random_state.h"

#include <utility>

namespace {

template <std::size_t N>
void Shuffle(std::array<std::uint8_t, N>& values, RandomSource& random) {
  for (int i = static_cast<int>(N) - 1; i > 0; --i) {
    std::swap(values[i], values[random.Next(i + 1)]);
  }
}

template <std::size_t N>
bool IsOdd(const std::array<std::uint8_t, N>& perm) {
  bool odd = false;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) odd ^= perm[j] < perm[i];
  }
  return odd;
}

}  // namespace

CubeState RandomCubeState(RandomSource& random) {
  CubeState s;
  Shuffle(s.cp, random);
  Shuffle(s.ep, random);
  // Swapping two fixed edges maps the odd half onto the even half one to one, so the edge
  // permutation stays uniform among those of the corners' parity.
  if (IsOdd(s.cp) != IsOdd(s.ep)) std::swap(s.ep[kEdges - 2], s.ep[kEdges - 1]);
  int twist = 0;
  for (int i = 0; i < kCorners - 1; ++i) {
    s.co[i] = static_cast<std::uint8_t>(random.Next(3));
    twist += s.co[i];
  }
  s.co[kCorners - 1] = static_cast<std::uint8_t>((3 - twist % 3) % 3);
  int flip = 0;
  for (int i = 0; i < kEdges - 1; ++i) {
    s.eo[i] = static_cast<std::uint8_t>(random.Next(2));
    flip += s.eo[i];
  }
  s.eo[kEdges - 1] = static_cast<std::uint8_t>(flip % 2);
  return s;
}
