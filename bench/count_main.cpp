// Runs one piece of the benchmarks' work a fixed number of times inside CountedWork, for
// valgrind --tool=callgrind --toggle-collect=CountedWork: its instruction count divided by the
// repeats is the cost of one, the same on a busy machine as on an idle one.
//
//   zekor_count picture|fill|turn PUZZLE DPR REPEATS

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fill_canvas.h"
#include "puzzles.h"
#include "render/view.h"

namespace {

void Picture(BenchRig& rig) {
  rig.state->ViewGrid = rig.state->ModelGrid;
  PrepareView(rig.state->ViewGrid, rig.puzzle.kind.n);
  rig.screen.Paint();
}

void FillOnly(BenchRig& rig) {
  rig.state->ViewGrid = rig.state->ModelGrid;
  PrepareView(rig.state->ViewGrid, rig.puzzle.kind.n);
  QImage& image = rig.screen.Image();
  image.fill(Qt::white);
  FillCanvas canvas(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                    static_cast<int>(image.bytesPerLine() / 4));
  PaintPicture(rig.puzzle.picture, *rig.state, canvas, PictureWidth(rig.puzzle.kind.n),
               kPictureHeight, image.devicePixelRatio());
}

void QuarterTurn(BenchRig& rig) {
  rig.engine.LayerTurn(rig.puzzle.kind, rig.screen, Axis::Z, 1);
}

}  // namespace

extern "C" __attribute__((noinline)) void CountedWork(void (*work)(BenchRig&), BenchRig& rig,
                                                      int repeats) {
  for (int r = 0; r < repeats; ++r) work(rig);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s picture|fill|turn PUZZLE DPR REPEATS\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  void (*work)(BenchRig&) = std::strcmp(argv[1], "fill") == 0   ? FillOnly
                            : std::strcmp(argv[1], "turn") == 0 ? QuarterTurn
                                                                : Picture;
  BenchRig rig(std::atoi(argv[2]), std::atof(argv[3]));
  rig.screen.SetIncremental(work == QuarterTurn);
  work(rig);  // once outside the count: first-use costs
  CountedWork(work, rig, std::atoi(argv[4]));
  return 0;
}
