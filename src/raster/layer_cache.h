#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "raster/kept_polygon.h"
#include "raster/row_cover.h"

// While a layer turns, the layers at rest draw the same polygons frame after frame: a run at
// the start of the picture (the layers behind it) and one at the end (those in front). Each
// such run is drawn once into an image of its own, with the pixels it covers; the frames then
// copy it over or under the polygons that move instead of drawing it again.
//
// A pixel takes the colour of the last polygon over it, so a frame drawn as
//   the run in front, then the moving polygons under it, then the run behind under both
// has exactly the pixels of drawing all its polygons.
class LayerCache {
 public:
  // Finds how many polygons at the start (`behind`) and at the end (`in_front`) of `picture`,
  // drawn on a surface of width x height pixels, the images stand for; draws an image anew
  // where the old one no longer fits and the picture before shares a long enough run.
  void Prepare(const std::vector<KeptPolygon>& picture, int width, int height, int& behind,
               int& in_front);
  // The pixels each run covers, on its own surface of the size given to Prepare.
  const RowCover& Behind() const { return *behind_.cover; }
  const RowCover& InFront() const { return *in_front_.cover; }
  // How many polygons the images stand for now.
  std::size_t BehindRun() const { return behind_.polygons.size(); }
  std::size_t InFrontRun() const { return in_front_.polygons.size(); }
  // Keeps the polygons of the picture just drawn, to compare the next one with.
  void Remember(std::vector<KeptPolygon>& picture) { before_.swap(picture); }

  // Runs shorter than this are drawn with the rest: their image would not pay.
  static constexpr std::size_t kLeastRun = 12;

 private:
  struct Layer {
    std::vector<KeptPolygon> polygons;
    std::vector<std::uint32_t> pixels;
    std::unique_ptr<RowCover> cover;
    void Draw(const KeptPolygon* begin, const KeptPolygon* end, int width, int height);
    void Release();
  };
  Layer behind_, in_front_;
  std::vector<KeptPolygon> before_;
  int width_ = 0, height_ = 0;
};
