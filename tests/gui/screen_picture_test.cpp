// What the window shows while turns animate. The paint box draws straight into the window's
// backing store and repaints (so flushes to the screen) only where the picture changed: the
// backing store must hold exactly the picture of the current state in every frame, and the
// region repainted must take in every pixel that changed since the frame before. Also run at
// scale factors 2 and 1.5 with the high-resolution tests.

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/paint_box.h"
#include "cylinder/cylinder.h"
#include "window_fixture.h"

namespace {

// Collects the regions of the paint events a widget gets.
class PaintRegions final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion region;
};

class ScreenPictureTest : public WindowTest, public ::testing::WithParamInterface<const PuzzleUi*> {
 protected:
  ScreenPictureTest() {
    if (!Button(GetParam()->radio)->isChecked()) Select(*GetParam());
    // Painting starts once the window system has shown the window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    QCoreApplication::processEvents();
    box_ = Window().findChild<PaintBox*>(GetParam()->paint_box);
    if (!box_) throw std::runtime_error("no paint box");
    box_->installEventFilter(&repainted_);
    last_ = box_->Render();
  }

  // Compares the backing store with a fresh picture, and the pixels that changed since the
  // last check with the region repainted since.
  void Check(const char* when) {
    const QImage picture = box_->Render();
    // The offscreen platform shows the window's backing store as it is.
    QPaintDevice* store = Window().backingStore()->paintDevice();
    ASSERT_EQ(store->devType(), QInternal::Image);
    // In device pixels: the window's backing store has the screen's resolution.
    const double dpr = box_->devicePixelRatioF();
    const QPoint origin = box_->mapTo(&Window(), QPoint(0, 0)) * dpr;
    QImage shown = static_cast<QImage*>(store)
                       ->copy(QRect(origin, picture.size()))
                       .convertToFormat(picture.format());
    shown.setDevicePixelRatio(picture.devicePixelRatio());
    EXPECT_TRUE(shown == picture) << when;

    // The repainted region as a mask of the box's logical pixels.
    const int w = box_->width();
    std::vector<char> repainted(static_cast<std::size_t>(w) * box_->height(), 0);
    for (const QRect& r : repainted_.region.intersected(box_->rect())) {
      for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(&repainted[static_cast<std::size_t>(y) * w + r.left()], r.width(), 1);
    }
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y) {
      const auto* now = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      const auto* before = reinterpret_cast<const QRgb*>(last_.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        if (now[x] == before[x]) continue;
        outside += !repainted[static_cast<std::size_t>(y / dpr) * w + static_cast<int>(x / dpr)];
      }
    }
    EXPECT_EQ(outside, 0) << when << ": changed pixels not repainted";
    last_ = picture;
    repainted_.region = {};
  }

  PaintBox* box_ = nullptr;
  PaintRegions repainted_;
  QImage last_;
};

TEST_P(ScreenPictureTest, EveryFrameOfTurnsShowsTheCurrentPicture) {
  int checked = 0;
  OnFrame([&](int) {
    Check("mid-turn");
    ++checked;
  });
  // A layer turn, a whole turn that moves the outline everywhere, then a scramble.
  Click(GetParam()->front);
  Check("after the layer turn");
  Click(GetParam()->whole_x);
  Check("after the whole turn");
  Click(GetParam()->scramble);
  Check("after the scramble");
  EXPECT_EQ(checked, 2 * kFramesPerTurn);
}

const PictureStyle& StyleOf(const PuzzleUi& ui) {
  if (ui.cylinder) return kCylinderPicture;
  return ui.kind->n == 2 ? kCube2Picture : ui.kind->n == 3 ? kCube3Picture : kCube4Picture;
}

// The arrow of a turn cue: drawn over the puzzle at once, where the picture changes, left out
// of a turn's frames and gone for good once the puzzle has changed; taken away, the picture is
// again what it was, pixel for pixel.
TEST_P(ScreenPictureTest, ATurnCueShowsOverThePuzzleAtRestOnly) {
  const QImage plain = box_->Render().copy();
  box_->SetTurnCue(TurnCue{LayerMove(Axis::X, 1, +1), true});
  Check("cue set");
  EXPECT_FALSE(box_->Render() == plain) << "the arrow shows";
  box_->SetTurnCue(std::nullopt);
  Check("cue taken away");
  EXPECT_TRUE(box_->Render() == plain);

  box_->SetTurnCue(TurnCue{LayerMove(Axis::Y, GetParam()->kind->n, -1), false});
  Check("cue set again");
  int frames = 0;
  OnFrame([&](int) {
    Check("mid-turn");
    ++frames;
    // The frame as drawn without a cue.
    QImage bare(box_->Render().size(), QImage::Format_RGB32);
    bare.setDevicePixelRatio(box_->devicePixelRatioF());
    PuzzleState copy = State();
    RenderPicture(StyleOf(*GetParam()), copy, bare);
    EXPECT_TRUE(box_->Render() == bare) << "no arrow while the layer turns";
  });
  Click(GetParam()->front);
  Check("after the turn");
  EXPECT_EQ(frames, kFramesPerTurn);
  const QImage turned = box_->Render().copy();
  box_->SetTurnCue(std::nullopt);
  Check("cue taken away after the turn");
  EXPECT_TRUE(box_->Render() == turned) << "no arrow after the turn";
}

std::string Name(const ::testing::TestParamInfo<const PuzzleUi*>& info) {
  return info.param->label;
}
INSTANTIATE_TEST_SUITE_P(AllPuzzles, ScreenPictureTest,
                         ::testing::Values(&Cube3Ui(), &Cube2Ui(), &Cube4Ui(), &CylinderUi()),
                         Name);

}  // namespace
