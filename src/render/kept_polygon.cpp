#include "render/kept_polygon.h"

#include <algorithm>
#include <vector>

#include "render/polygon_rows.h"
#include "render/row_cover.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperVectorHalves() {
  _mm256_zeroupper();
}
#endif

// Library code that ran before (Qt's image fill and blits) can leave the upper halves of the
// AVX registers in use. The plain SSE code here then pays a transition penalty on every
// vector instruction, which doubles the time of a picture; clearing them avoids it.
void PrepareVectorUnit() {
#if defined(__x86_64__)
  static const bool has_avx = __builtin_cpu_supports("avx");
  if (has_avx) ClearUpperVectorHalves();
#endif
}

// Row y of one polygon under what is drawn already, edge by edge and then the fill.
inline void DrawRowUnder(const PolygonRows& rows, int y, std::uint32_t pen, std::uint32_t brush,
                         RowCover& cover) {
  for (int m = 0; m < rows.EdgeCount(); ++m) {
    int x0, x1;
    if (rows.OutlineSpan(m, y, x0, x1)) cover.PaintUnder(y, x0, x1, pen);
  }
  int spans[PolygonRows::kMaxPoints];
  const int pairs = rows.FillSpans(y, spans);
  for (int p = 0; p < pairs; ++p) cover.PaintUnder(y, spans[2 * p], spans[2 * p + 1], brush);
}

// Rows first..last of one polygon under what is drawn already; `open` is scratch space. Built
// twice, the processor picks one at start: with SSE4.1 each rounding of a span's end is one
// instruction.
__attribute__((target_clones("sse4.1", "default"))) void DrawRowsUnder(
    const PolygonRows& rows, int first, int last, std::uint32_t pen, std::uint32_t brush,
    RowCover& cover, std::vector<unsigned char>& open) {
  if (first > last) return;
  if (rows.Convex()) {
    // A row at a time, covered in one go: the outline's runs and the fill between them.
    // Hidden rows come in runs: the cover is asked first only after a row that was hidden.
    bool ask = true;
    for (int y = first; y <= last; ++y) {
      if (ask && cover.Covers(y, rows.FirstColumn(), rows.LastColumn())) continue;
      int left, pen_end, pen_start, right;
      const int parts = rows.RowParts(y, left, pen_end, pen_start, right);
      if (parts > 0) {
        ask = !cover.PaintUnder(y, left, right, pen_end, pen_start, pen, brush);
      } else if (parts < 0) {
        DrawRowUnder(rows, y, pen, brush, cover);
        ask = true;
      }
    }
    return;
  }
  // The rows not hidden yet, found before the polygon covers any of its own pixels.
  open.assign(static_cast<std::size_t>(last - first + 1), 0);
  bool any = false;
  for (int y = first; y <= last; ++y) {
    const bool shows = !cover.Covers(y, rows.FirstColumn(), rows.LastColumn());
    open[y - first] = shows;
    any |= shows;
  }
  if (!any) return;
  const auto row_open = [&](int y) { return open[y - first] != 0; };
  // Within a row the outline was drawn over the fill, so it goes first here; its edges all
  // have the pen's colour, so they can go one after another.
  for (int m = 0; m < rows.EdgeCount(); ++m) {
    rows.ForEachOutlineRow(m, first, last, row_open,
                           [&](int y, int x0, int x1) { cover.PaintUnder(y, x0, x1, pen); });
  }
  for (int y = first; y <= last; ++y) {
    if (!row_open(y)) continue;
    int spans[PolygonRows::kMaxPoints];
    const int pairs = rows.FillSpans(y, spans);
    for (int p = 0; p < pairs; ++p) cover.PaintUnder(y, spans[2 * p], spans[2 * p + 1], brush);
  }
}

}  // namespace

void DrawNearestFirst(const KeptPolygon* begin, const KeptPolygon* end, RowCover& cover, int y0,
                      int y1) {
  PrepareVectorUnit();
  std::vector<unsigned char> open;
  for (const KeptPolygon* k = end; k != begin;) {
    --k;
    if (k->hidden || k->under_nearer) continue;
    const PolygonRows rows(k->points, k->count, k->pen_radius);
    if (rows.LastColumn() < cover.FirstColumn() || rows.FirstColumn() > cover.LastColumn())
      continue;
    DrawRowsUnder(rows, std::max(rows.FirstRow(), y0), std::min(rows.LastRow(), y1), k->pen,
                  k->brush, cover, open);
  }
}
