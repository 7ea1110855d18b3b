#pragma once

#include <cstdint>
#include <vector>

// The pixels of each row of a surface that are already final, as sorted, disjoint, non-touching
// spans. Drawing front to back, a later (farther) span only writes the pixels no nearer one
// covers, so every pixel is written once.
class RowCover {
 public:
  RowCover(std::uint32_t* pixels, int width, int height, int stride);

  // True if row y's pixels x0..x1 (within the surface) are all covered already.
  bool Covers(int y, int x0, int x1) const;
  // Writes `pixel` to those of row y's pixels x0..x1 (clipped to the surface) that are not
  // covered yet, and covers them.
  void PaintUnder(int y, int x0, int x1, std::uint32_t pixel);
  // Writes `pixel` to the pixels x0..x1 of row y (clipped to the surface) not covered.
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
  void Write(int y, int x0, int x1, std::uint32_t pixel);

  std::uint32_t* pixels_;
  int width_, height_, stride_;
  int capacity_ = 8;  // spans per row
  std::vector<Span> spans_;
  std::vector<int> counts_;
};
