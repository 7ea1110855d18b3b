#pragma once

// The flip-and-slice coordinate (phase 1's edges) up to the 16 symmetries that keep the
// up-down axis: the 1,013,760 values fall into 64,430 classes. Each value is named by its
// class and a symmetry that carries it onto the class's representative; the twist is carried
// along by its own table. A phase-1 table then needs one row per class, not per value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solve/tables/build_steps.h"
#include "solve/tables/huge_pages.h"
#include "solve/two_phase/coordinates.h"
#include "solve/two_phase/cube_symmetry.h"

inline constexpr int kFlipSlices = kFlips * kSlices;
inline constexpr int kFlipSliceClasses = 64430;

// The raw value of a (flip, slice) pair.
inline int FlipSliceOf(int flip, int slice) {
  return slice * kFlips + flip;
}

class FlipSliceSymmetry {
 public:
  // False once cancelled, or if the classes do not come out as 64,430 (then not Ready()).
  bool Build(const BuildSteps& steps = {});
  bool Ready() const { return !class_sym_.empty(); }

  // The class of a raw value, and a symmetry that carries it onto the representative.
  int ClassOf(int flip_slice) const { return static_cast<int>(class_sym_[flip_slice] >> 4); }
  int SymmetryOf(int flip_slice) const { return static_cast<int>(class_sym_[flip_slice] & 15); }
  const std::uint32_t& ClassAndSymmetry(int flip_slice) const { return class_sym_[flip_slice]; }
  int Representative(int cls) const { return static_cast<int>(rep_[cls]); }
  // Bit s is set when symmetry s carries the representative onto itself.
  unsigned SelfSymmetries(int cls) const { return self_[cls]; }
  // The twist of a state as symmetry s (< 16) sees it.
  int TwistConjugate(int twist, int s) const { return twist_conj_[twist * kUDSymmetries + s]; }

  // The arrays as they are kept in the table file, in order; their sizes are fixed.
  std::vector<std::span<std::uint8_t>> Parts();
  static std::size_t Bytes();
  // After the parts are filled from a file: every entry in range, and a sample of each table
  // worked out afresh agrees. Not Ready() when it fails.
  bool Accept();
  void Allocate();

  // Worked out from the pieces: the raw value that symmetry s makes of `flip_slice`, and the
  // twist it makes of `twist`.
  static int ConjugateFlipSlice(int flip_slice, int s);
  static int ConjugateTwist(int twist, int s);

 private:
  // Per raw value: class << 4 | symmetry. Read at random by every phase-1 lookup.
  std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> class_sym_;
  std::vector<std::uint32_t> rep_;   // per class: the raw value of its representative
  std::vector<std::uint16_t> self_;  // per class
  std::vector<std::uint16_t> twist_conj_;
};
