/*
 * Groups the combined flip and slice values into classes under the 16 symmetries that keep the
 * up-down axis, and tabulates what those symmetries do to a twist. Build computes the tables; when
 * their bytes are instead copied into the spans from Parts, Accept checks them. Both clear
 * class_sym_ on failure, so an empty class_sym_ marks tables that cannot be used.
 */
#include "solve/two_phase/flip_slice_symmetry.h"

#include <array>

namespace {

constexpr std::uint32_t kUnset = 0xFFFFFFFF;

// Splits the value with the flip as the low part: 2049 is slice 1 with flip 1.
CubeState FlipSliceState(int flip_slice) {
  CubeState s;
  SetSlice(s, flip_slice / kFlips);
  SetFlip(s, flip_slice % kFlips);
  return s;
}

template <typename T, typename A>
std::span<std::uint8_t> BytesOf(std::vector<T, A>& v) {
  return {reinterpret_cast<std::uint8_t*>(v.data()), v.size() * sizeof(T)};
}

}  // namespace

int FlipSliceSymmetry::ConjugateFlipSlice(int flip_slice, int s) {
  const CubeState c = Conjugate(FlipSliceState(flip_slice), s);
  return FlipSliceOf(FlipOf(c), SliceOf(c));
}

int FlipSliceSymmetry::ConjugateTwist(int twist, int s) {
  CubeState state;
  SetTwist(state, twist);
  return TwistOf(Conjugate(state, s));
}

void FlipSliceSymmetry::Allocate() {
  class_sym_.assign(kFlipSlices, kUnset);
  rep_.assign(kFlipSliceClasses, 0);
  self_.assign(kFlipSliceClasses, 0);
  twist_conj_.assign(std::size_t{kTwists} * kUDSymmetries, 0);
}

// The factors are the entry sizes in bytes and must stay in step with the element types that Parts
// exposes.
std::size_t FlipSliceSymmetry::Bytes() {
  return std::size_t{kFlipSlices} * 4 + std::size_t{kFlipSliceClasses} * (4 + 2) +
         std::size_t{kTwists} * kUDSymmetries * 2;
}

// The spans point into the vectors, so Allocate has to run first, and resizing a vector afterwards
// leaves its span dangling.
std::vector<std::span<std::uint8_t>> FlipSliceSymmetry::Parts() {
  return {BytesOf(class_sym_), BytesOf(rep_), BytesOf(self_), BytesOf(twist_conj_)};
}

bool FlipSliceSymmetry::Build(const BuildSteps& steps) {
  Allocate();
  for (int t = 0; t < kTwists; ++t)
    for (int s = 0; s < kUDSymmetries; ++s)
      twist_conj_[t * kUDSymmetries + s] = static_cast<std::uint16_t>(ConjugateTwist(t, s));
  // Each value not yet met starts a class; its images under the 16 symmetries are the class.
  int classes = 0;
  for (int raw = 0; raw < kFlipSlices; ++raw) {
    if (raw % 4096 == 0) {
      if (steps.Stop()) {
        class_sym_.clear();
        return false;
      }
      steps.Report(static_cast<double>(raw) / kFlipSlices);
    }
    // Values are scanned upwards, so the first one not yet met is the smallest of its class.
    // Representatives therefore come out in increasing order, which Accept relies on.
    if (class_sym_[raw] != kUnset) continue;
    // Keeps rep_ and self_ from being written past their end. The current value stays unset, so
    // the scan after the loop makes the build fail.
    if (classes == kFlipSliceClasses) break;
    const CubeState state = FlipSliceState(raw);
    rep_[classes] = static_cast<std::uint32_t>(raw);
    for (int s = 0; s < kUDSymmetries; ++s) {
      const CubeState c = Conjugate(state, s);
      const int image = FlipSliceOf(FlipOf(c), SliceOf(c));
      // Bit s records that symmetry s leaves the representative unchanged. The identity comes
      // first, so the representative's own entry gets symmetry 0; if several symmetries reach one
      // image, the first is kept.
      if (image == raw) self_[classes] = static_cast<std::uint16_t>(self_[classes] | 1u << s);
      // The image goes back to the representative by the inverse symmetry.
      if (class_sym_[image] == kUnset)
        class_sym_[image] = static_cast<std::uint32_t>(classes) << 4 |
                            static_cast<std::uint32_t>(InverseSymmetry(s));
    }
    ++classes;
  }
  for (const std::uint32_t e : class_sym_) {
    if (e == kUnset) classes = -1;
  }
  if (classes != kFlipSliceClasses) {
    class_sym_.clear();
    return false;
  }
  return true;
}

bool FlipSliceSymmetry::Accept() {
  const auto refuse = [this] {
    class_sym_.clear();
    return false;
  };
  if (class_sym_.size() != kFlipSlices) return refuse();
  // The range checks come before the samples because those use the entries as indices. An entry
  // still at kUnset fails here, as its class reads as 0x0FFFFFFF.
  for (const std::uint32_t e : class_sym_)
    if ((e >> 4) >= kFlipSliceClasses) return refuse();
  for (const std::uint32_t r : rep_)
    if (r >= kFlipSlices) return refuse();
  for (const std::uint16_t t : twist_conj_)
    if (t >= kTwists) return refuse();
  // Representatives in increasing order, each its own class's with itself carried by the
  // identity; a sample of raw values carried onto their representatives; a sample of twists.
  for (int c = 0; c < kFlipSliceClasses; ++c) {
    if ((c > 0 && rep_[c] <= rep_[c - 1]) || class_sym_[rep_[c]] != (std::uint32_t(c) << 4) ||
        (self_[c] & 1) == 0)
      return refuse();
  }
  // Conjugating every value would be slow, so about a thousand are tried. The stride is odd and
  // thus shares no factor with the 2048 flips, which varies the flip as well as the slice.
  for (int raw = 0; raw < kFlipSlices; raw += 997) {
    if (static_cast<int>(rep_[ClassOf(raw)]) != ConjugateFlipSlice(raw, SymmetryOf(raw)))
      return refuse();
  }
  for (int c = 0; c < kFlipSliceClasses; c += 1009) {
    for (int s = 0; s < kUDSymmetries; ++s) {
      const bool self =
          ConjugateFlipSlice(static_cast<int>(rep_[c]), s) == static_cast<int>(rep_[c]);
      if (self != ((self_[c] >> s & 1) != 0)) return refuse();
    }
  }
  for (int t = 0; t < kTwists; t += 31)
    for (int s = 0; s < kUDSymmetries; ++s)
      if (TwistConjugate(t, s) != ConjugateTwist(t, s)) return refuse();
  return true;
}
