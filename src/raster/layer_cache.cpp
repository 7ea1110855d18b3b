/*
 * Compares each new picture with the one before and keeps images of the polygon runs they share at
 * the start and the end. An image is kept while its stored polygons still match the picture;
 * otherwise it is redrawn from the run shared with the previous picture, or released. The run
 * behind is settled first, since it limits how long the run in front may be. Prepare must come
 * before Remember, which replaces the picture compared against.
 */
#include "raster/layer_cache.h"

#include <algorithm>

namespace {

bool StartsWith(const std::vector<KeptPolygon>& picture, const std::vector<KeptPolygon>& run) {
  return run.size() <= picture.size() && std::equal(run.begin(), run.end(), picture.begin());
}

bool EndsWith(const std::vector<KeptPolygon>& picture, const std::vector<KeptPolygon>& run) {
  return run.size() <= picture.size() && std::equal(run.rbegin(), run.rend(), picture.rbegin());
}

std::size_t CommonStart(const std::vector<KeptPolygon>& a, const std::vector<KeptPolygon>& b) {
  return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
}

std::size_t CommonEnd(const std::vector<KeptPolygon>& a, const std::vector<KeptPolygon>& b) {
  return std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend()).first - a.rbegin();
}

}  // namespace

void LayerCache::Layer::Draw(const KeptPolygon* begin, const KeptPolygon* end, int width,
                             int height) {
  polygons.assign(begin, end);
  // Sized before the cover is built, because the cover is given the buffer's address.
  pixels.resize(static_cast<std::size_t>(width) * height);
  cover = std::make_unique<RowCover>(pixels.data(), width, height, width);
  DrawNearestFirst(begin, end, *cover, 0, height - 1);
}

void LayerCache::Layer::Release() {
  polygons.clear();
  cover.reset();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint32_t>().swap(pixels);
}

void LayerCache::Prepare(const std::vector<KeptPolygon>& picture, int width, int height,
                         int& behind, int& in_front) {
  if (width != width_ || height != height_) {
    behind_.Release();
    in_front_.Release();
    // With nothing to compare, the first picture at a new size gets no images.
    before_.clear();
    width_ = width;
    height_ = height;
  }
  const std::size_t size = picture.size();
  // A run as long as the whole picture gains nothing the next frame could use.
  if (!behind_.cover || !StartsWith(picture, behind_.polygons)) {
    const std::size_t run = CommonStart(picture, before_);
    if (run >= kLeastRun && run < size) {
      behind_.Draw(picture.data(), picture.data() + run, width, height);
    } else {
      behind_.Release();
    }
  }
  const std::size_t left = size - behind_.polygons.size();
  if (!in_front_.cover || !EndsWith(picture, in_front_.polygons) ||
      in_front_.polygons.size() > left) {
    // Capped so the runs never overlap: if 40 unchanged polygons have 25 behind, 40 match but only
    // the last 15 are drawn.
    const std::size_t run = std::min(CommonEnd(picture, before_), left);
    if (run >= kLeastRun && run < size) {
      in_front_.Draw(picture.data() + size - run, picture.data() + size, width, height);
    } else {
      in_front_.Release();
    }
  }
  behind = static_cast<int>(behind_.polygons.size());
  in_front = static_cast<int>(in_front_.polygons.size());
}
