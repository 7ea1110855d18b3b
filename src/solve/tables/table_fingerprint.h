#pragma once

// The layout number of a table file, worked out from the code that builds the tables: their
// sizes and a few entries computed the way the build computes them. A change to what a table
// holds then changes the number, and an older file reads as another layout instead of passing
// for the new one.

#include <cstdint>

class TableFingerprint {
 public:
  explicit TableFingerprint(std::uint32_t kind) { Add(kind); }
  TableFingerprint& Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 16777619u;
    }
    return *this;
  }
  // Never 0, which no layout is.
  std::uint32_t Value() const { return hash_ == 0 ? 1 : hash_; }

 private:
  std::uint32_t hash_ = 2166136261u;
};
