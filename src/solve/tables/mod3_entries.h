#pragma once

// Entries of two bits, four to a byte, as the tables kept modulo 3 hold them (3: not yet
// known), read and set by several building threads at once.

#include <atomic>
#include <cstddef>
#include <cstdint>

inline int Mod3Entry(const std::uint8_t* table, std::size_t index) {
  std::atomic_ref<const std::uint8_t> byte(table[index >> 2]);
  return (byte.load(std::memory_order_relaxed) >> ((index & 3) * 2)) & 3;
}

// Sets an unknown entry to `value`; true when this call set it (threads may race for it).
inline bool TrySetMod3(std::uint8_t* table, std::size_t index, int value) {
  std::atomic_ref<std::uint8_t> byte(table[index >> 2]);
  const int shift = static_cast<int>(index & 3) * 2;
  if (((byte.load(std::memory_order_relaxed) >> shift) & 3) != 3) return false;
  const std::uint8_t before =
      byte.fetch_and(static_cast<std::uint8_t>(~((3 ^ value) << shift)), std::memory_order_relaxed);
  return ((before >> shift) & 3) == 3;
}
