// The picture on a high-resolution screen, run with QT_SCALE_FACTOR set (2, 1.5, 1.25): drawn at
// the device's resolution, not a picture of the logical size blown up.

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <set>

#include "app/paint_box.h"
#include "cylinder/cylinder.h"
#include "raster/raster_canvas.h"
#include "render/view.h"
#include "window_fixture.h"

namespace {

double ScaleFactorFromEnvironment() {
  const char* text = std::getenv("QT_SCALE_FACTOR");
  return text ? std::atof(text) : 1.0;
}

// Every colour a picture may hold: no smoothing ever mixes two of them.
std::set<QRgb> Palette() {
  std::set<QRgb> palette;
  for (Colour c :
       {colours::kBlack, colours::kYellow, colours::kRed, colours::kBlue, colours::kNearWhite,
        colours::kOrange, colours::kGreen, colours::kMaroon, colours::kWhite})
    palette.insert(ToPixel(c));
  return palette;
}

class HiDpiPicture : public WindowTest, public ::testing::WithParamInterface<const PuzzleUi*> {
 protected:
  HiDpiPicture() {
    if (!Button(GetParam()->radio)->isChecked()) Select(*GetParam());
  }
  PaintBox* Box() {
    auto* box = Window().findChild<PaintBox*>(GetParam()->paint_box);
    if (!box) throw std::runtime_error("no paint box");
    return box;
  }
  // The same picture at device pixel ratio 1, the logical size.
  QImage LogicalPicture() {
    QImage image(Box()->size(), QImage::Format_RGB32);
    PuzzleState copy = State();
    RenderPicture(*PictureStyleOf(*GetParam()), copy, image);
    return image;
  }
  static const PictureStyle* PictureStyleOf(const PuzzleUi& ui);
};

const PictureStyle* HiDpiPicture::PictureStyleOf(const PuzzleUi& ui) {
  if (ui.cylinder) return &kCylinderPicture;
  return ui.kind->n == 2 ? &kCube2Picture : ui.kind->n == 3 ? &kCube3Picture : &kCube4Picture;
}

TEST_P(HiDpiPicture, DrawnAtTheDeviceResolution) {
  const double dpr = ScaleFactorFromEnvironment();
  ASSERT_GT(dpr, 1.0) << "run with QT_SCALE_FACTOR above 1";
  ASSERT_DOUBLE_EQ(Box()->devicePixelRatioF(), dpr);

  const QImage image = Box()->Render();
  const QSize logical = Box()->size();
  EXPECT_EQ(image.size(), logical * dpr);
  EXPECT_EQ(image.devicePixelRatio(), dpr);
  // The view scale keeps its meaning in logical pixels: the same as at scale 1.
  const PictureStyle& style = *PictureStyleOf(*GetParam());
  const int view_scale = State().ViewScale;
  EXPECT_EQ(view_scale, ViewScaleFor(logical.height(), style.factor, style.even_scale));

  // The model's origin at the device image's centre, a front sticker's middle in its colour
  // where the scaled view puts it.
  const ScreenMap map = ScreenMap::For(image.width(), image.height(), view_scale * dpr);
  const auto at = [&](TPoint3 p) {
    RotateView(p);
    const ScreenPoint s = map.ToScreen(p);
    return image.pixel(s.x, s.y);
  };
  const int n = GetParam()->kind->n;
  const double mid = n % 2 == 0 ? 1.0 : 0.0;  // a sticker's middle, off the centre lines
  EXPECT_EQ(at({mid, mid, -double(n)}), ToPixel(colours::kYellow));
  EXPECT_EQ(at({mid, double(n), mid}), ToPixel(colours::kRed));

  // Sharp: only the picture's own colours, no blend of two.
  const std::set<QRgb> palette = Palette();
  int foreign = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) foreign += !palette.count(image.pixel(x, y));
  EXPECT_EQ(foreign, 0);

  // Not the logical picture blown up: a nearest-pixel blow-up differs along every edge, and
  // at ratio 2 many 2 x 2 blocks on the outlines are not of one colour.
  const QImage blown =
      LogicalPicture().scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int differ = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differ += image.pixel(x, y) != blown.pixel(x, y);
  EXPECT_GT(differ, 1000);
  if (dpr == 2.0) {
    int mixed_blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
      for (int x = 0; x + 1 < image.width(); x += 2) {
        const QRgb c = image.pixel(x, y);
        mixed_blocks += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                        image.pixel(x + 1, y + 1) != c;
      }
    }
    EXPECT_GT(mixed_blocks, 500);
  }

  // The outline is 3 x dpr device pixels thick: down the column through the front's middle,
  // from the top sticker into the front one, the maroon run across the top front edge.
  const ScreenPoint top = map.ToScreen([&] {
    TPoint3 p{mid, double(n), -double(n) + 0.5};
    RotateView(p);
    return p;
  }());
  int run = 0, longest = 0;
  for (int y = top.y; y < image.height(); ++y) {
    run = image.pixel(top.x, y) == ToPixel(colours::kMaroon) ? run + 1 : 0;
    longest = std::max(longest, run);
    if (image.pixel(top.x, y) == ToPixel(colours::kYellow)) break;
  }
  EXPECT_GE(longest, static_cast<int>(std::floor(3 * dpr)));
  EXPECT_LE(longest, static_cast<int>(std::ceil(3 * dpr)) + 1);

  // The window shows exactly this image.
  const QImage shown = Box()->grab().toImage().convertToFormat(image.format());
  EXPECT_EQ(shown.size(), image.size());
  EXPECT_TRUE(shown == image);
}

std::string Name(const ::testing::TestParamInfo<const PuzzleUi*>& info) {
  return info.param->label;
}
INSTANTIATE_TEST_SUITE_P(AllPuzzles, HiDpiPicture,
                         ::testing::Values(&Cube3Ui(), &Cube2Ui(), &Cube4Ui(), &CylinderUi()),
                         Name);

}  // namespace
