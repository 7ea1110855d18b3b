#include "bench_screen.h"

#include <benchmark/benchmark.h>

#include "app/paint_box.h"

void ImageScreen::Paint() {
  RenderPicture(style_, state_, image_, &extents_);
  benchmark::DoNotOptimize(image_.constBits());
}
