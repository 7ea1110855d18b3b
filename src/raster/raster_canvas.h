#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "raster/canvas.h"
#include "raster/face_tag.h"
#include "raster/far_faces.h"
#include "raster/kept_polygon.h"

class LayerCache;

// Paints into 32-bit pixels (0xAARRGGBB, as Qt's RGB32 images hold them), without
// antialiasing. A polygon is filled by the even-odd rule, taking the pixels whose centres lie
// inside, and outlined with a round pen: every pixel within half the pen's width of an edge.
//
// The polygons are kept as they come and drawn by Finish, nearest (last) first: each pixel
// is written once, by the last polygon that covers it, and rows of a polygon already hidden
// by nearer ones are skipped. The pixels are exactly those of drawing each polygon over the
// earlier ones in turn, its fill and then its outline, at a fraction of the cost.
class RasterCanvas final : public Canvas {
 public:
  static constexpr int kMaxPoints = KeptPolygon::kMaxPoints;

  // `stride` is the number of pixels from one row to the next.
  RasterCanvas(std::uint32_t* pixels, int width, int height, int stride);

  void SetPen(double width, Colour colour) override;
  void SetBrush(Colour colour) override;
  // Keeps a polygon of 2..kMaxPoints points (others are ignored); nothing is drawn yet.
  void Polygon(const ScreenPoint* points, int count) override;
  // The cubie and face of the next polygon: a cubie's far faces that its near ones certainly
  // hide are left out (see FarFacesHidden).
  void BeginFace(int i, int j, int k, int face) override;

  // Limits Finish to the pixels x0..x1 of the rows y0..y1 (inclusive); the others keep
  // whatever they hold. The whole surface by default.
  void SetClip(int x0, int y0, int x1, int y1);

  // Per row, the first and last pixel that a picture covered (x1 < x0 where none): outside
  // them the surface holds the background. 2 * height values.
  using RowExtents = std::vector<int>;

  // Draws every polygon kept. With a background, every pixel that no polygon covers gets it;
  // without, those pixels stay as they were. With `extents` of the picture last finished on
  // this surface (with this background), the pixels outside them are known to hold the
  // background already and are not written again; an empty `extents` knows nothing. Either
  // way `extents` ends up describing this picture. With `layers`, kept from picture to
  // picture of one surface size, the runs of polygons that the picture shares with the one
  // before at its start and end are drawn once and then copied (see LayerCache).
  void Finish(std::optional<std::uint32_t> background = std::nullopt, RowExtents* extents = nullptr,
              LayerCache* layers = nullptr);

 private:
  // Marks the far faces of every cubie whose six faces came one after another.
  void MarkHiddenFarFaces();
  // Marks the polygons from..to-1 that lie within the outline of a cubie's near faces drawn
  // after them.
  void MarkUnderNearerCubies(std::size_t from, std::size_t to);

  std::uint32_t* pixels_;
  int width_, height_, stride_;
  double pen_radius_ = 0.5;
  std::uint32_t pen_ = 0xFF000000;
  std::uint32_t brush_ = 0xFFFFFFFF;
  std::vector<KeptPolygon> kept_;
  // A cubie's faces from..end-1 and, once worked out, the outline of its last `state` faces
  // (-1: they have none); kept from picture to picture to save allocations.
  struct NearCover {
    // The outline is left unset until it is worked out.
    NearCover(std::size_t from, std::size_t end) : from(from), end(end) {}
    NearOutline outline;
    std::size_t from, end;
    double pen_radius = 0.0;
    int state = 0;
  };
  std::vector<NearCover> near_covers_;
  struct NearCoverSlots {
    static constexpr int kSide = 6;  // slots 1..4 and one to either side
    int at[kSide][kSide][kSide];     // index in near_covers_, or -1
  };
  NearCoverSlots near_cover_slots_;
  FaceTag next_tag_;
  int clip_x0_, clip_y0_, clip_x1_, clip_y1_;
};

// The 32-bit pixel of a colour.
constexpr std::uint32_t ToPixel(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  return 0xFF000000u | static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b);
}
