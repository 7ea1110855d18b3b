#include "render/painter.h"

DrawList BuildDrawList(const CubieGrid& view, int n, int sort_mode) {
  DrawList list;
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      for (int k = 1; k <= n; ++k) {
        const int i = sort_mode == 2 ? b : a;
        const int j = sort_mode == 2 ? a : b;
        list.entries[list.size++] = {i, j, k, view.at(i, j, k).Centre().z};
      }
    }
  }
  return list;
}

void SortDrawList(DrawList& list, int n, int sort_mode) {
  if (sort_mode == 2 || sort_mode == 3) {
    // Each layer's run is sorted on its own, so a turning layer is never interleaved with
    // the layers at rest; the runs stay in index order, farther layers first.
    const int run = n * n;
    for (int start = 0; start < list.size; start += run) SortFarFirst(&list.entries[start], run);
  } else {
    SortFarFirst(list.entries.data(), list.size);
  }
}

void DrawFace(Canvas& canvas, const ScreenMap& map, const TCubie& cubie, const DrawEntry& at,
              int f) {
  ScreenPoint points[4];
  int m = 0;
  for (int c : FaceCorners(f)) points[m++] = map.ToScreen(cubie.Corner(c));
  canvas.BeginFace(at.i, at.j, at.k, f);
  canvas.Polygon(points, 4);
}

void DrawCubieFaces(Canvas& canvas, const ScreenMap& map, const TCubie& cubie, const DrawEntry& at,
                    int first_face) {
  struct FaceDepth {
    int f;
    double depth;
  };
  FaceDepth faces[6];
  for (int f = 1; f <= 6; ++f) faces[f - 1] = {f, cubie.FaceCentre(f).z};
  SortFarFirst(faces, 6);
  for (int pos = first_face; pos <= 6; ++pos) {
    const int f = faces[pos - 1].f;
    canvas.SetBrush(cubie.FaceColour(f));
    DrawFace(canvas, map, cubie, at, f);
  }
}

void DrawCube(Canvas& canvas, const CubieGrid& view, int n, int sort_mode, const ScreenMap& map) {
  DrawList list = BuildDrawList(view, n, sort_mode);
  SortDrawList(list, n, sort_mode);
  // The farthest cubie's outer faces all face away; the larger cubes skip it, and the
  // 4x4x4 draws only the three faces of each cubie that can face the viewer.
  const int first_entry = n == 2 ? 1 : 2;
  const int first_face = n == 4 ? 4 : 1;
  for (int pos = first_entry; pos <= list.size; ++pos) {
    const DrawEntry& e = list.entries[pos - 1];
    DrawCubieFaces(canvas, map, view.at(e.i, e.j, e.k), e, first_face);
  }
}

ScreenMap DevicePictureMap(const PictureStyle& style, int width, int height, double dpr) {
  const int scale = ViewScaleFor(height, style.factor, style.even_scale);
  return ScreenMap::For(DevicePixels(width, dpr), DevicePixels(height, dpr), scale * dpr);
}

void PaintPicture(const PictureStyle& style, PuzzleState& state, Canvas& canvas, int width,
                  int height, double dpr) {
  state.ViewScale = ViewScaleFor(height, style.factor, style.even_scale);
  const ScreenMap map = DevicePictureMap(style, width, height, dpr);
  canvas.SetPen(kOutlineWidth * dpr, colours::kMaroon);
  style.draw(canvas, state.ViewGrid, style.n, state.SortMode, map);
}
