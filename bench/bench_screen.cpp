/*
 * Paints the puzzle into the image, either whole or, when incremental, by recording the polygons
 * first and drawing them clipped to where they differ from the last recording.
 */
#include "bench_screen.h"

#include <benchmark/benchmark.h>

#include "app/paint_box.h"

void ImageScreen::Paint() {
  if (!incremental_) {
    RenderPicture(style_, state_, image_, &extents_);
  } else {
    const int width = width_, height = height_;
    const double dpr = image_.devicePixelRatio();
    PolygonList now;
    PaintPicture(style_, state_, now, width, height, dpr);
    RasterCanvas canvas(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                        image_.height(), static_cast<int>(image_.bytesPerLine() / 4));
    // The first incremental picture has nothing to compare with, so it is drawn without a clip.
    if (last_known_) {
      const PolygonList::Rect d = PolygonList::Difference(last_, now);
      canvas.SetClip(d.x0, d.y0, d.x1, d.y1);
    }
    now.DrawOn(canvas);
    last_ = std::move(now);
    last_known_ = true;
    canvas.Finish(ToPixel(colours::kWhite), &extents_, &layers_);
  }
  benchmark::DoNotOptimize(image_.constBits());
}
