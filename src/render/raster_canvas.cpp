#include "render/raster_canvas.h"

#include <algorithm>

#include "render/far_faces.h"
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

// Rows first..last of one polygon under what is drawn already. Built twice, the processor
// picks one at start: with SSE4.1 each rounding of a span's end is one instruction.
__attribute__((target_clones("sse4.1", "default"))) void DrawRowsUnder(const PolygonRows& rows,
                                                                       int first, int last,
                                                                       std::uint32_t pen,
                                                                       std::uint32_t brush,
                                                                       RowCover& cover) {
  for (int y = first; y <= last; ++y) {
    if (cover.Covers(y, rows.FirstColumn(), rows.LastColumn())) continue;
    for (int m = 0; m < rows.EdgeCount(); ++m) {
      int x0, x1;
      if (rows.OutlineSpan(m, y, x0, x1)) cover.PaintUnder(y, x0, x1, pen);
    }
    int spans[PolygonRows::kMaxPoints];
    const int pairs = rows.FillSpans(y, spans);
    for (int p = 0; p < pairs; ++p) cover.PaintUnder(y, spans[2 * p], spans[2 * p + 1], brush);
  }
}

}  // namespace

RasterCanvas::RasterCanvas(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels),
      width_(width),
      height_(height),
      stride_(stride),
      clip_x0_(0),
      clip_y0_(0),
      clip_x1_(width - 1),
      clip_y1_(height - 1) {
  kept_.reserve(256);
}

void RasterCanvas::SetClip(int x0, int y0, int x1, int y1) {
  clip_x0_ = std::max(x0, 0);
  clip_y0_ = std::max(y0, 0);
  clip_x1_ = std::min(x1, width_ - 1);
  clip_y1_ = std::min(y1, height_ - 1);
}

void RasterCanvas::SetPen(double width, Colour colour) {
  pen_radius_ = width / 2.0;
  pen_ = ToPixel(colour);
}

void RasterCanvas::SetBrush(Colour colour) {
  brush_ = ToPixel(colour);
}

void RasterCanvas::BeginFace(int i, int j, int k, int face) {
  next_tag_ = {i, j, k, face};
}

void RasterCanvas::Polygon(const ScreenPoint* points, int count) {
  const FaceTag tag = next_tag_;
  next_tag_ = {};
  if (count < 2 || count > kMaxPoints) return;
  Kept& k = kept_.emplace_back();
  std::copy(points, points + count, k.points);
  k.count = count;
  k.pen_radius = pen_radius_;
  k.pen = pen_;
  k.brush = brush_;
  k.tag = tag;
}

void RasterCanvas::MarkHiddenFarFaces() {
  // The proof that the near faces cover the far ones needs every outline at least half a
  // pixel's diagonal wide on each side.
  constexpr double kLeastRadius = 0.7072;
  for (std::size_t first = 0; first + 6 <= kept_.size();) {
    const Kept* run = &kept_[first];
    bool whole = run[0].tag.face != 0;
    for (int n = 0; n < 6 && whole; ++n) {
      const FaceTag& t = run[n].tag;
      whole = t.face != 0 && t.i == run[0].tag.i && t.j == run[0].tag.j && t.k == run[0].tag.k &&
              run[n].count == 4 && run[n].pen_radius == run[0].pen_radius &&
              run[n].pen_radius >= kLeastRadius;
    }
    if (!whole) {
      ++first;
      continue;
    }
    ScreenPoint quads[6][4];
    int faces[6];
    for (int n = 0; n < 6; ++n) {
      std::copy(run[n].points, run[n].points + 4, quads[n]);
      faces[n] = run[n].tag.face;
    }
    if (FarFacesHidden(quads, faces)) {
      for (int n = 0; n < 3; ++n) kept_[first + n].hidden = true;
    }
    first += 6;
  }
}

void RasterCanvas::Finish(std::optional<std::uint32_t> background, std::vector<int>* extents) {
  PrepareVectorUnit();
  MarkHiddenFarFaces();
  RowCover cover(pixels_, width_, height_, stride_);
  cover.ClipColumns(clip_x0_, clip_x1_);
  // Nearest first. Within a polygon's row the outline was drawn over the fill, so it goes
  // first here; its edges all have the pen's colour, so their order does not matter.
  for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
    if (k->hidden) continue;
    const PolygonRows rows(k->points, k->count, k->pen_radius);
    if (rows.LastColumn() < clip_x0_ || rows.FirstColumn() > clip_x1_) continue;
    DrawRowsUnder(rows, std::max(rows.FirstRow(), clip_y0_), std::min(rows.LastRow(), clip_y1_),
                  k->pen, k->brush, cover);
  }
  kept_.clear();
  const std::size_t values = 2 * static_cast<std::size_t>(std::max(height_, 0));
  const bool known = extents && extents->size() == values;
  if (background) {
    for (int y = clip_y0_; y <= clip_y1_; ++y) {
      // Beyond the last picture's extent the background is already there.
      if (known) {
        cover.FillGaps(y, (*extents)[2 * y], (*extents)[2 * y + 1], *background);
      } else {
        cover.FillGaps(y, 0, width_ - 1, *background);
      }
    }
  }
  if (!extents) return;
  // Outside the clip the surface keeps what it had: the old extents there, or, where they
  // are unknown, anything.
  if (!known) {
    extents->resize(values);
    for (int y = 0; y < height_; ++y) {
      (*extents)[2 * y] = 0;
      (*extents)[2 * y + 1] = width_ - 1;
    }
  }
  for (int y = clip_y0_; y <= clip_y1_; ++y) {
    int x0 = width_, x1 = -1;
    cover.Extent(y, x0, x1);
    const int old0 = (*extents)[2 * y], old1 = (*extents)[2 * y + 1];
    if (old0 <= old1 && old0 < clip_x0_) {  // old content left of the clip stays
      x0 = std::min(x0, old0);
      x1 = std::max(x1, std::min(old1, clip_x0_ - 1));
    }
    if (old0 <= old1 && old1 > clip_x1_) {  // and right of it
      x0 = std::min(x0, std::max(old0, clip_x1_ + 1));
      x1 = std::max(x1, old1);
    }
    (*extents)[2 * y] = x0;
    (*extents)[2 * y + 1] = x1;
  }
}
