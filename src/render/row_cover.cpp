/*
 * Keeps the covered spans of each row in one flat array, with capacity_ slots a row and counts_
 * telling how many are in use. PaintUnder writes the uncovered gaps of a range and merges it into
 * the spans, while FillGaps writes gaps without recording them. Row numbers are not checked, so y
 * must lie in 0..height - 1.
 */
#include "render/row_cover.h"

#include <algorithm>

RowCover::RowCover(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels),
      width_(width),
      height_(height),
      stride_(stride),
      spans_(static_cast<std::size_t>(std::max(height, 0)) * capacity_),
      counts_(std::max(height, 0), 0) {}

bool RowCover::Covers(int y, int x0, int x1) const {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  const Span* s = RowSpans(y);
  for (int i = 0, n = counts_[y]; i < n; ++i) {
    // Spans are sorted with gaps between them, so the first one ending at or after x0 is the sole
    // candidate.
    if (s[i].x1 >= x0) return s[i].x0 <= x0 && s[i].x1 >= x1;
  }
  return x0 > x1;
}

void RowCover::Write(int y, int x0, int x1, std::uint32_t pixel) {
  std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  std::fill(row + x0, row + x1 + 1, pixel);
}

void RowCover::PaintUnder(int y, int x0, int x1, std::uint32_t pixel) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x0 > x1) return;
  Span* s = RowSpans(y);
  int n = counts_[y];
  // Spans before `first` end left of x0 without touching it; first..last-1 touch or overlap.
  int first = 0;
  while (first < n && s[first].x1 < x0 - 1) ++first;
  if (first < n && s[first].x0 <= x0 && s[first].x1 >= x1) return;  // hidden
  // With 2..4 and 8..9 covered, painting 3..10 writes 5..7 in the loop and 10 after it, and leaves
  // the single span 2..10.
  int last = first, from = x0;
  while (last < n && s[last].x0 <= x1 + 1) {
    if (s[last].x0 > from) Write(y, from, std::min(s[last].x0 - 1, x1), pixel);
    from = std::max(from, s[last].x1 + 1);
    ++last;
  }
  if (from <= x1) Write(y, from, x1, pixel);

  // The touched spans and the new one become one.
  Span merged{x0, x1};
  if (last > first) {
    merged.x0 = std::min(x0, s[first].x0);
    merged.x1 = std::max(x1, s[last - 1].x1);
  } else if (n == capacity_) {
    // Only a span that merges with nothing needs a new slot. Grow replaces the storage, so s must
    // be fetched again.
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
}

void RowCover::FillGaps(int y, int x0, int x1, std::uint32_t pixel) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  const Span* s = RowSpans(y);
  int from = x0;
  for (int i = 0, n = counts_[y]; i < n && from <= x1; ++i) {
    if (s[i].x0 > from) Write(y, from, std::min(s[i].x0 - 1, x1), pixel);
    from = std::max(from, s[i].x1 + 1);
  }
  if (from <= x1) Write(y, from, x1, pixel);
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
  std::vector<Span> spans(static_cast<std::size_t>(height_) * wider);
  for (int y = 0; y < height_; ++y)
    std::copy(RowSpans(y), RowSpans(y) + counts_[y], &spans[static_cast<std::size_t>(y) * wider]);
  spans_.swap(spans);
  // Changed only after the copy, because RowSpans finds the old row starts from capacity_.
  capacity_ = wider;
}
