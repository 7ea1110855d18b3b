#pragma once

// The distance tables of the 4x4x4's reduction (solved by reducing it to a 3x3x3: centres
// brought home and edges paired), one byte a state, each filled by a breadth-first
// search from its goals over its phase's turns:
//  - phase 1: eight centres of two opposite colours onto U and D (every turn);
//  - phase 2: the centres of a second pair of colours onto R and L and those of the third pair
//    where phase 3 can solve them, with the wings' parity even; and the wings of the first
//    kind onto the first sides of the edges, with that parity;
//  - phase 3: the centres on their faces, three colours' sets of four on their axes, with the
//    parity of the first-side wings matching the corners'; and four edges' wings paired; and
//    every state within a few turns of its goal, exactly.
// Built once, then read-only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/reduction/cube4_perimeter.h"
#include "solve/tables/build_steps.h"

class Cube4Tables {
 public:
  // False, with the tables unfit for use, once cancelled.
  bool Build(const BuildSteps& steps = {});
  // One part alone (0..4 the distance tables in file order, 5 the perimeter), for timing.
  static constexpr int kParts = 6;
  bool BuildPart(int part, const BuildSteps& steps = {});
  // The layout the table file's header names, from the tables' sizes, goals and turns.
  static std::uint32_t FileLayout();
  // After the parts are read back: whether they hold tables, and if so, readies them for use.
  bool Accept();
  const Phase3Perimeter& Perimeter() const { return perimeter_; }
  // Every table in file order, for the table file (filled in place when read back).
  std::vector<std::span<std::uint8_t>> Parts();
  // Every table agrees with its own search along random walks from its goals: 0 exactly at
  // goals, and each entry within one of its neighbours' and one above some neighbour's.
  bool Plausible() const;
  std::size_t Bytes() const;

  // A set of eight centre slots (24-bit mask) onto slots 0..7 (U and D).
  int Phase1(std::uint32_t centres) const;
  // Eight centres onto slots 8..15 (R and L), four more on F/B slots where phase 3 can put
  // them on one face, wings' parity even.
  int Phase2Centres(std::uint32_t rl, std::uint32_t f, bool odd_wings) const;
  // Twelve wings onto the even wing slots (the first sides), wings' parity even.
  int Phase2Wings(std::uint32_t wings, bool odd_wings) const {
    return Phase2WingsAt(Phase2WingsEntry(wings, odd_wings));
  }
  // The same by the entry's place, which the search works out once and, before it reads the
  // entry, asks the processor to bring into the cache.
  static std::size_t Phase2WingsEntry(std::uint32_t wings, bool odd_wings);
  int Phase2WingsAt(std::size_t entry) const { return wings2_[entry]; }
  void AheadPhase2Wings(std::size_t entry) const { __builtin_prefetch(&wings2_[entry]); }
  // Four-centre sets of the three axes, as bytes of eight slots (U D, R L, F B), onto one face
  // each, an even number of them on the second face of their axis; parity as above.
  int Phase3Centres(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb, bool odd) const;
  int Phase3Pairs(int quad_rank) const { return pairs_[quad_rank]; }
  // The centres' entry by its place, and both tables' entries asked into the cache ahead of
  // their look-ups.
  static std::size_t Phase3CentresEntry(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb,
                                        bool odd);
  int Phase3CentresAt(std::size_t entry) const { return centres3_[entry]; }
  void AheadPhase3Centres(std::size_t entry) const { __builtin_prefetch(&centres3_[entry]); }
  void AheadPhase3Pairs(int quad_rank) const { __builtin_prefetch(&pairs_[quad_rank]); }

 private:
  static std::size_t SizeOf(int part);
  std::vector<std::uint8_t>& Table(int part);
  const std::vector<std::uint8_t>& Table(int part) const;

  std::vector<std::uint8_t> phase1_, centres2_, wings2_, centres3_, pairs_;
  Phase3Perimeter perimeter_;
};
