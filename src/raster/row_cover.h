#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

// The pixels of each row of a surface that are already final, as sorted, disjoint, non-touching
// spans. Drawing front to back, a later (farther) span only writes the pixels no nearer one
// covers, so every pixel is written once.
class RowCover {
 public:
  RowCover(std::uint32_t* pixels, int width, int height, int stride);

  // Keeps all writes within the columns x0..x1 (inclusive), a part of the surface.
  void ClipColumns(int x0, int x1);
  int FirstColumn() const { return left_; }
  int LastColumn() const { return right_; }

  // True if row y's pixels x0..x1 (within the columns written) are all covered already.
  bool Covers(int y, int x0, int x1) const;
  // Writes `pixel` to those of row y's pixels x0..x1 (clipped to the columns written) that
  // are not covered yet, and covers them.
  void PaintUnder(int y, int x0, int x1, std::uint32_t pixel);
  // The same for a run x0..x1 whose pixels up to pen_end and from pen_start on get `pen`,
  // and those between get `brush`. False if the run was hidden already.
  [[gnu::always_inline]] bool PaintUnder(int y, int x0, int x1, int pen_end, int pen_start,
                                         std::uint32_t pen, std::uint32_t brush);
  // Copies to row y the pixels that `other` (a cover of a surface of the same size) covers on
  // its row y, from its surface, where this one does not cover yet, and covers them.
  void TakeUnder(const RowCover& other, int y);
  // Writes `pixel` to the pixels x0..x1 of row y (clipped to the columns written) not covered.
  void FillGaps(int y, int x0, int x1, std::uint32_t pixel);

  // The leftmost and rightmost covered pixel of row y; false if none is.
  bool Extent(int y, int& x0, int& x1) const;

 private:
  struct Span {
    int x0, x1;
  };
  Span* RowSpans(int y) { return &spans_[static_cast<std::size_t>(y) * capacity_]; }
  const Span* RowSpans(int y) const { return &spans_[static_cast<std::size_t>(y) * capacity_]; }
  void Grow();
  std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  // Writes `pixel` to row[x0..x1].
  static void Write(std::uint32_t* row, int x0, int x1, std::uint32_t pixel);
  // Calls write(a, b) for each run a..b of row y's pixels x0..x1 (clipped to the columns
  // written) not covered yet, then covers x0..x1. False if all of it was covered already.
  template <typename WriteRun>
  [[gnu::always_inline]] bool CoverUnder(int y, int x0, int x1, WriteRun write);

  std::uint32_t* pixels_;
  int width_, height_, stride_;
  int left_ = 0, right_ = -1;  // the columns written
  int capacity_ = 8;           // spans per row
  // Only the first counts_[y] spans of a row are ever read: left uninitialized, not zeroed.
  std::unique_ptr<Span[]> spans_;
  std::vector<int> counts_;
};

// Called for every span: inline.

inline bool RowCover::Covers(int y, int x0, int x1) const {
  x0 = std::max(x0, left_);
  x1 = std::min(x1, right_);
  const Span* s = RowSpans(y);
  for (int i = 0, n = counts_[y]; i < n; ++i) {
    if (s[i].x1 >= x0) return s[i].x0 <= x0 && s[i].x1 >= x1;
  }
  return x0 > x1;
}

inline void RowCover::Write(std::uint32_t* row, int x0, int x1, std::uint32_t pixel) {
  std::uint32_t* p = row + x0;
  const int n = x1 - x0 + 1;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels a store, eight a step: the compiler leaves this loop unvectorized where it is
  // inlined. The last four end the run, overlapping the ones before: no pixel-by-pixel tail.
  if (n >= 4) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 8 < n; i += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), four);
    }
    if (i + 4 < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), four);
    return;
  }
#endif
  for (; i < n; ++i) p[i] = pixel;
}

template <typename WriteRun>
inline bool RowCover::CoverUnder(int y, int x0, int x1, WriteRun write) {
  x0 = std::max(x0, left_);
  x1 = std::min(x1, right_);
  if (x0 > x1) return false;
  Span* s = RowSpans(y);
  int n = counts_[y];
  // Spans before `first` end left of x0 without touching it; first..last-1 touch or overlap.
  int first = 0;
  while (first < n && s[first].x1 < x0 - 1) ++first;
  if (first < n && s[first].x0 <= x0 && s[first].x1 >= x1) return false;  // hidden
  int last = first, from = x0;
  while (last < n && s[last].x0 <= x1 + 1) {
    if (s[last].x0 > from) write(from, std::min(s[last].x0 - 1, x1));
    from = std::max(from, s[last].x1 + 1);
    ++last;
  }
  if (from <= x1) write(from, x1);

  // The touched spans and the new one become one.
  Span merged{x0, x1};
  if (last > first) {
    merged.x0 = std::min(x0, s[first].x0);
    merged.x1 = std::max(x1, s[last - 1].x1);
  } else if (n == capacity_) {
    Grow();
    s = RowSpans(y);
  }
  const int removed = last - first;
  if (removed == 0) {
    std::copy_backward(s + first, s + n, s + n + 1);  // room at `first`
  } else if (removed > 1) {
    std::copy(s + last, s + n, s + first + 1);  // the spans after the merged ones close up
  }
  n += 1 - removed;
  s[first] = merged;
  counts_[y] = n;
  return true;
}

inline void RowCover::PaintUnder(int y, int x0, int x1, std::uint32_t pixel) {
  std::uint32_t* const row = Row(y);
  CoverUnder(y, x0, x1, [=](int a, int b) { Write(row, a, b, pixel); });
}

inline bool RowCover::PaintUnder(int y, int x0, int x1, int pen_end, int pen_start,
                                 std::uint32_t pen, std::uint32_t brush) {
  std::uint32_t* const row = Row(y);
  return CoverUnder(y, x0, x1, [=](int a, int b) {
    if (a <= pen_end) Write(row, a, std::min(b, pen_end), pen);
    const int c = std::max(a, pen_end + 1), d = std::min(b, pen_start - 1);
    if (c <= d) Write(row, c, d, brush);
    if (b >= pen_start) Write(row, std::max(a, pen_start), b, pen);
  });
}

inline void RowCover::TakeUnder(const RowCover& other, int y) {
  const std::uint32_t* from = other.pixels_ + static_cast<std::ptrdiff_t>(y) * other.stride_;
  std::uint32_t* to = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  const Span* s = other.RowSpans(y);
  for (int i = 0, n = other.counts_[y]; i < n; ++i) {
    CoverUnder(y, s[i].x0, s[i].x1, [&](int a, int b) {
      std::memcpy(to + a, from + a, static_cast<std::size_t>(b - a + 1) * sizeof(std::uint32_t));
    });
  }
}
