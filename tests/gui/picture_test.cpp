// The pictures at rest: the solved puzzles drawn on white, each visible sticker in its colour
// where the view projection puts it.

#include <QImage>
#include <cmath>
#include <vector>

#include "app/paint_box.h"
#include "render/view.h"
#include "window_fixture.h"

namespace {

struct PictureRow {
  const PuzzleUi* ui;
  int factor;      // pixels per model unit on a 696-pixel-high surface
  bool make_even;  // the 3x3x3 rounds an odd scale up to even
  int width;       // of the paint box
};

const PictureRow kPictures[] = {
    {&Cube3Ui(), 62, true, 815},
    {&Cube2Ui(), 80, false, 815},
    {&Cube4Ui(), 45, false, 774},
    {&CylinderUi(), 60, false, 815},
};
constexpr int kHeight = 667;

void PrintTo(const PictureRow& row, std::ostream* os) {
  *os << row.ui->label;
}

QColor Rgb(Colour c) {
  const auto rgb = ToRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

class PictureTest : public WindowTest, public ::testing::WithParamInterface<PictureRow> {
 protected:
  PictureTest() {
    if (!Button(Row().ui->radio)->isChecked()) Select(*Row().ui);
  }
  const PictureRow& Row() const { return GetParam(); }

  // The scale the paint box must use: height * factor / 696, rounded to the nearest integer
  // (halves to even).
  int ExpectedScale() const {
    int scale = static_cast<int>(std::nearbyint(kHeight * Row().factor / 696.0));
    if (Row().make_even && scale % 2 != 0) ++scale;
    return scale;
  }
  // Where a point of the puzzle at rest lands in the picture.
  QPoint Pixel(TPoint3 p) const {
    RotateView(p);
    const ScreenPoint s = ScreenMap::For(Row().width, kHeight, ExpectedScale()).ToScreen(p);
    return {s.x, s.y};
  }
  QImage Picture() {
    auto* box = Window().findChild<PaintBox*>(Row().ui->paint_box);
    if (!box) throw std::runtime_error("no paint box");
    return box->Render();
  }
  void ExpectColourAt(const QImage& image, TPoint3 p, Colour colour, const char* what) {
    const QPoint at = Pixel(p);
    ASSERT_TRUE(image.rect().contains(at)) << what;
    EXPECT_EQ(image.pixelColor(at), Rgb(colour))
        << what << " at model (" << p.x << "," << p.y << "," << p.z << "), pixel (" << at.x() << ","
        << at.y() << ")";
  }
};

TEST_P(PictureTest, WhiteBackgroundAndTheShownPictureIsTheRenderedOne) {
  const QImage image = Picture();
  ASSERT_EQ(image.size(), QSize(Row().width, kHeight));
  EXPECT_EQ(State().ViewScale, ExpectedScale());
  for (QPoint corner : {QPoint(0, 0), QPoint(Row().width - 1, 0), QPoint(0, kHeight - 1),
                        QPoint(Row().width - 1, kHeight - 1)}) {
    EXPECT_EQ(image.pixelColor(corner), Rgb(colours::kWhite)) << corner.x() << "," << corner.y();
  }
  // What the window shows below the top bar is that picture.
  const QImage shown =
      Window().grab(QRect(0, 32, Row().width, kHeight)).toImage().convertToFormat(image.format());
  EXPECT_TRUE(shown == image);
}

// The three sides the viewer sees: the front yellow, the top red, the right blue, each
// sticker's middle in its colour, with maroon outlines where stickers meet.
class CubePictureTest : public PictureTest {};

TEST_P(CubePictureTest, StickersShowTheirColoursAtTheirProjectedCentres) {
  const QImage image = Picture();
  const int n = Row().ui->kind->n;
  const auto c = [n](int index) { return 2.0 * index - n - 1; };  // middle of slot index
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      ExpectColourAt(image, {c(a), c(b), -double(n)}, colours::kYellow, "front");
      ExpectColourAt(image, {c(a), double(n), c(b)}, colours::kRed, "top");
      ExpectColourAt(image, {double(n), c(a), c(b)}, colours::kBlue, "right");
    }
  }
  // Corners where stickers meet: on the front, and the cube's corner nearest the viewer.
  ExpectColourAt(image, {c(1) + 1, c(1) + 1, -double(n)}, colours::kMaroon, "front grid");
  ExpectColourAt(image, {double(n), double(n), -double(n)}, colours::kMaroon, "near corner");
}

// The octagon at rest: red on top (squares and the wedges' triangles), then from the left the
// yellow front-left slant and front, the blue front-right slant and right side. Where the
// cube had its front-left and back-right vertical edges the cylinder is cut away: white.
class CylinderPictureTest : public PictureTest {};

TEST_P(CylinderPictureTest, ShowsTheOctagonAndWhiteBeyondItsCutCorners) {
  const QImage image = Picture();
  // Top: the five full cubies' squares and the four wedges' triangles (centroid of the three
  // top corners that are left of each cut corner (sx * 3, sz * 3)).
  for (auto [x, z] : {std::pair{0, -2}, {-2, 0}, {0, 0}, {2, 0}, {0, 2}})
    ExpectColourAt(image, {double(x), 3, double(z)}, colours::kRed, "top square");
  for (auto [sx, sz] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
    ExpectColourAt(image, {sx * 5.0 / 3, 3, sz * 5.0 / 3}, colours::kRed, "top triangle");
  for (double y : {-2.0, 0.0, 2.0}) {
    ExpectColourAt(image, {-2, y, -2}, colours::kYellow, "front-left slant");
    ExpectColourAt(image, {0, y, -3}, colours::kYellow, "front");
    ExpectColourAt(image, {2, y, -2}, colours::kBlue, "front-right slant");
    ExpectColourAt(image, {3, y, 0}, colours::kBlue, "right side");
    // No part of the prism lies on the line of sight through these cut-away corners.
    ExpectColourAt(image, {-3, y, -3}, colours::kWhite, "cut front-left corner");
    ExpectColourAt(image, {3, y, 3}, colours::kWhite, "cut back-right corner");
  }
}

std::string RowName(const ::testing::TestParamInfo<PictureRow>& info) {
  return info.param.ui->label;
}
INSTANTIATE_TEST_SUITE_P(AllPuzzles, PictureTest, ::testing::ValuesIn(kPictures), RowName);
INSTANTIATE_TEST_SUITE_P(Cubes, CubePictureTest,
                         ::testing::Values(kPictures[0], kPictures[1], kPictures[2]), RowName);
INSTANTIATE_TEST_SUITE_P(Cylinder, CylinderPictureTest, ::testing::Values(kPictures[3]), RowName);

}  // namespace
