#include "raster/raster_canvas.h"

#include <algorithm>

#include "raster/exactness.h"
#include "raster/far_faces.h"
#include "raster/layer_cache.h"
#include "raster/row_cover.h"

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
  KeptPolygon& k = kept_.emplace_back();
  std::copy(points, points + count, k.points);
  k.count = count;
  k.pen_radius = pen_radius_;
  k.pen = pen_;
  k.brush = brush_;
  k.tag = tag;
}

void RasterCanvas::MarkHiddenFarFaces() {
  for (std::size_t first = 0; first + 6 <= kept_.size();) {
    const KeptPolygon* run = &kept_[first];
    bool whole = run[0].tag.face != 0;
    for (int n = 0; n < 6 && whole; ++n) {
      const FaceTag& t = run[n].tag;
      whole = t.face != 0 && t.i == run[0].tag.i && t.j == run[0].tag.j && t.k == run[0].tag.k &&
              run[n].count == 4 && run[n].pen_radius == run[0].pen_radius &&
              run[n].pen_radius >= raster::kLeastRadius;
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

void RasterCanvas::MarkUnderNearerCubies(std::size_t from, std::size_t to) {
  // The cubies, each a run of faces with one slot, found by their slots. A polygon can lie
  // within the outline of its own cubie's near faces or of a cubie next to its own: it touches
  // that cubie's far face.
  constexpr int kSide = NearCoverSlots::kSide;
  std::vector<NearCover>& covers = near_covers_;
  covers.clear();
  NearCoverSlots& slots = near_cover_slots_;
  std::fill(&slots.at[0][0][0], &slots.at[0][0][0] + kSide * kSide * kSide, -1);
  const auto in_range = [](const FaceTag& t) {
    return t.face != 0 && t.i >= 1 && t.i < kSide - 1 && t.j >= 1 && t.j < kSide - 1 && t.k >= 1 &&
           t.k < kSide - 1;
  };
  for (std::size_t first = 0; first < kept_.size();) {
    const FaceTag& tag = kept_[first].tag;
    std::size_t end = first + 1;
    while (end < kept_.size() && tag.face != 0 && kept_[end].tag.face != 0 &&
           kept_[end].tag.i == tag.i && kept_[end].tag.j == tag.j && kept_[end].tag.k == tag.k)
      ++end;
    if (in_range(tag) && end - first >= 2) {
      slots.at[tag.i][tag.j][tag.k] = static_cast<int>(covers.size());
      covers.emplace_back(first, end);
    }
    first = end;
  }
  // A cubie's outline from its last three faces (or, for a wedge, its last three or two),
  // worked out when first asked for.
  const auto outline_of = [&](NearCover& c) {
    if (c.state != 0) return c.state > 0;
    c.state = -1;
    for (int k = 3; k >= 2 && c.state < 0; --k) {
      if (c.end - c.from < static_cast<std::size_t>(k)) continue;
      const KeptPolygon* near = &kept_[c.end - k];
      bool usable = true;
      const ScreenPoint* points[3];
      int counts[3];
      for (int n = 0; n < k; ++n) {
        usable = usable && !near[n].hidden && near[n].pen_radius == near[0].pen_radius &&
                 near[n].pen_radius >= raster::kLeastRadius;
        points[n] = near[n].points;
        counts[n] = near[n].count;
      }
      if (!usable) continue;
      bool quads = k == 3;
      for (int n = 0; n < k; ++n) quads = quads && counts[n] == 4;
      if (quads) {  // the common case, checked at a third of the general one's cost
        ScreenPoint q[3][4];
        for (int n = 0; n < 3; ++n) std::copy(points[n], points[n] + 4, q[n]);
        if (NearFacesOutline(q, c.outline)) c.state = k;
      }
      if (c.state < 0 && TiledOutline(points, counts, k, c.outline)) c.state = k;
      if (c.state > 0) c.pen_radius = near[0].pen_radius;
    }
    return c.state > 0;
  };
  constexpr int kSteps[7][3] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                                {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (std::size_t n = from; n < to; ++n) {
    KeptPolygon& p = kept_[n];
    if (p.hidden || !in_range(p.tag)) continue;
    int x0 = p.points[0].x, x1 = x0, y0 = p.points[0].y, y1 = y0;
    for (int m = 1; m < p.count; ++m) {
      x0 = std::min(x0, p.points[m].x);
      x1 = std::max(x1, p.points[m].x);
      y0 = std::min(y0, p.points[m].y);
      y1 = std::max(y1, p.points[m].y);
    }
    for (int step = 0; step < 7 && !p.under_nearer; ++step) {
      const int* d = kSteps[step];
      const int index = slots.at[p.tag.i + d[0]][p.tag.j + d[1]][p.tag.k + d[2]];
      if (index < 0) continue;
      NearCover& c = covers[static_cast<std::size_t>(index)];
      // Drawn before the faces of the outline, which may be its own cubie's (when it has faces
      // before them).
      if (n + 2 >= c.end || (step == 0 && c.end - c.from < 4)) continue;
      if (!outline_of(c) || n + c.state >= c.end) continue;
      const NearOutline& o = c.outline;
      if (x0 < o.x0 || x1 > o.x1 || y0 < o.y0 || y1 > o.y1 || p.pen_radius > c.pen_radius) continue;
      p.under_nearer = Within(p.points, p.count, o);
    }
  }
}

void RasterCanvas::Finish(std::optional<std::uint32_t> background, std::vector<int>* extents,
                          LayerCache* layers) {
  MarkHiddenFarFaces();
  RowCover cover(pixels_, width_, height_, stride_);
  cover.ClipColumns(clip_x0_, clip_x1_);
  int behind = 0, in_front = 0;
  if (layers) layers->Prepare(kept_, width_, height_, behind, in_front);
  // Not before the layer images are drawn, which are kept for frames in which the cubie over
  // one of their polygons may have moved away; and only among the polygons drawn now.
  MarkUnderNearerCubies(behind, kept_.size() - in_front);
  if (in_front > 0) {
    for (int y = clip_y0_; y <= clip_y1_; ++y) cover.TakeUnder(layers->InFront(), y);
  }
  const KeptPolygon* all = kept_.data();
  DrawNearestFirst(all + behind, all + kept_.size() - in_front, cover, clip_y0_, clip_y1_);
  if (behind > 0) {
    for (int y = clip_y0_; y <= clip_y1_; ++y) cover.TakeUnder(layers->Behind(), y);
  }
  if (layers) layers->Remember(kept_);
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
