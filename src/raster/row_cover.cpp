/*
 * Sets up, clips, reads and enlarges a per-row table of covered spans. The rows share one block,
 * row y starting at y * capacity_ with counts_[y] valid entries, and the inline painting code
 * calls Grow when a row is full.
 */
#include "raster/row_cover.h"

#include <algorithm>

RowCover::RowCover(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels),
      width_(width),
      height_(height),
      stride_(stride),
      right_(width - 1),
      spans_(new Span[static_cast<std::size_t>(std::max(height, 0)) * capacity_]),
      counts_(std::max(height, 0), 0) {}

void RowCover::ClipColumns(int x0, int x1) {
  left_ = std::max(x0, 0);
  right_ = std::min(x1, width_ - 1);
}

void RowCover::FillGaps(int y, int x0, int x1, std::uint32_t pixel) {
  x0 = std::max(x0, left_);
  x1 = std::min(x1, right_);
  const Span* s = RowSpans(y);
  std::uint32_t* const row = Row(y);
  int from = x0;
  // `from` is the first column not yet handled. With spans 2..3 and 6..7, filling 0..9 writes 0..1
  // and 4..5 here, then 8..9 after the loop. The spans stay unchanged, so a repeated call writes
  // the same gaps again.
  for (int i = 0, n = counts_[y]; i < n && from <= x1; ++i) {
    if (s[i].x0 > from) Write(row, from, std::min(s[i].x0 - 1, x1), pixel);
    from = std::max(from, s[i].x1 + 1);
  }
  if (from <= x1) Write(row, from, x1, pixel);
}

bool RowCover::Extent(int y, int& x0, int& x1) const {
  const int n = counts_[y];
  if (n == 0) return false;
  x0 = RowSpans(y)[0].x0;
  x1 = RowSpans(y)[n - 1].x1;
  return true;
}

void RowCover::Grow() {
  const int wider = capacity_ * 2;
  std::unique_ptr<Span[]> spans(new Span[static_cast<std::size_t>(height_) * wider]);
  // RowSpans still indexes by the old capacity_ here, so capacity_ may change only after the copy
  // and swap. Span pointers fetched earlier dangle once this returns.
  for (int y = 0; y < height_; ++y)
    std::copy(RowSpans(y), RowSpans(y) + counts_[y], &spans[static_cast<std::size_t>(y) * wider]);
  spans_.swap(spans);
  capacity_ = wider;
}
