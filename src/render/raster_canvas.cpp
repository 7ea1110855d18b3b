#include "render/raster_canvas.h"

#include <algorithm>

#include "render/polygon_rows.h"
#include "render/row_cover.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperVectorHalves() {
  _mm256_zeroupper();
}
#endif

// Library code that ran before (Qt's image fill and blits) can leave the upper halves of the
// AVX registers in use. The plain SSE code of this canvas then pays a transition penalty on
// every vector instruction, which doubles the time of a picture; clearing them avoids it.
void PrepareVectorUnit() {
#if defined(__x86_64__)
  static const bool has_avx = __builtin_cpu_supports("avx");
  if (has_avx) ClearUpperVectorHalves();
#endif
}

}  // namespace

RasterCanvas::RasterCanvas(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride) {
  kept_.reserve(256);
}

void RasterCanvas::SetPen(double width, Colour colour) {
  pen_radius_ = width / 2.0;
  pen_ = ToPixel(colour);
}

void RasterCanvas::SetBrush(Colour colour) {
  brush_ = ToPixel(colour);
}

void RasterCanvas::Polygon(const ScreenPoint* points, int count) {
  if (count < 2 || count > kMaxPoints) return;
  Kept& k = kept_.emplace_back();
  std::copy(points, points + count, k.points);
  k.count = count;
  k.pen_radius = pen_radius_;
  k.pen = pen_;
  k.brush = brush_;
}

void RasterCanvas::Finish(std::optional<std::uint32_t> background, std::vector<int>* extents) {
  PrepareVectorUnit();
  RowCover cover(pixels_, width_, height_, stride_);
  // Nearest first. Within a polygon's row the outline was drawn over the fill, so it goes
  // first here; its edges all have the pen's colour, so their order does not matter.
  for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
    const PolygonRows rows(k->points, k->count, k->pen_radius);
    const int first = std::max(rows.FirstRow(), 0);
    const int last = std::min(rows.LastRow(), height_ - 1);
    for (int y = first; y <= last; ++y) {
      if (cover.Covers(y, rows.FirstColumn(), rows.LastColumn())) continue;
      for (int m = 0; m < rows.EdgeCount(); ++m) {
        int x0, x1;
        if (rows.OutlineSpan(m, y, x0, x1)) cover.PaintUnder(y, x0, x1, k->pen);
      }
      int spans[PolygonRows::kMaxPoints];
      const int pairs = rows.FillSpans(y, spans);
      for (int p = 0; p < pairs; ++p) cover.PaintUnder(y, spans[2 * p], spans[2 * p + 1], k->brush);
    }
  }
  kept_.clear();
  const std::size_t values = 2 * static_cast<std::size_t>(std::max(height_, 0));
  const bool known = extents && extents->size() == values;
  if (background) {
    for (int y = 0; y < height_; ++y) {
      // Beyond the last picture's extent the background is already there.
      if (known) {
        cover.FillGaps(y, (*extents)[2 * y], (*extents)[2 * y + 1], *background);
      } else {
        cover.FillGaps(y, 0, width_ - 1, *background);
      }
    }
  }
  if (extents) {
    extents->resize(values);
    for (int y = 0; y < height_; ++y) {
      int x0 = 0, x1 = -1;
      cover.Extent(y, x0, x1);
      (*extents)[2 * y] = x0;
      (*extents)[2 * y + 1] = x1;
    }
  }
}
