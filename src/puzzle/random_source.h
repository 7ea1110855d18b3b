#pragma once

#include <chrono>
#include <cstdint>
#include <random>

// Whole numbers from 0 to n - 1, each equally likely.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Next(int n) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  // Seeded once from the clock, at start-up.
  static std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
  }
  int Next(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937_64 engine_;
};
