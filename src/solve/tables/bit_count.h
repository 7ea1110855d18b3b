#pragma once

// The number of set bits of a small value, from a table: the program is built for processors
// without a bit-count instruction, and the library's routine in its place costs a call, which
// the tables' hot loops feel.

#include <array>
#include <cstdint>

// `x` below 4096.
inline int Ones12(std::uint32_t x) {
  static constexpr std::array<std::uint8_t, 4096> kOnes = [] {
    std::array<std::uint8_t, 4096> ones{};
    for (std::size_t i = 1; i < ones.size(); ++i)
      ones[i] = static_cast<std::uint8_t>(ones[i / 2] + (i & 1));
    return ones;
  }();
  return kOnes[x];
}
