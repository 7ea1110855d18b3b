#include "raster/kept_polygon.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "raster/polygon_rows.h"
#include "raster/row_cover.h"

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

#if defined(__x86_64__)
// The two edges of a pair, a lane each.
struct Lanes {
  __m128d a_y, a_x, along_slope, along_low, along_high, across_slope, across_half;
};
__attribute__((target("sse4.1"))) inline Lanes LoadLanes(const PolygonRows::EdgePair& pair) {
  return {_mm_loadu_pd(pair.a_y),         _mm_loadu_pd(pair.a_x),
          _mm_loadu_pd(pair.along_slope), _mm_loadu_pd(pair.along_low),
          _mm_loadu_pd(pair.along_high),  _mm_loadu_pd(pair.across_slope),
          _mm_loadu_pd(pair.across_half)};
}

// The pixel columns of both lanes' spans lo..hi, rounded inwards as OutlineSpan rounds them.
__attribute__((target("sse4.1"))) inline void SpanEnds(__m128d lo, __m128d hi, __m128d eps,
                                                       __m128i& x0s, __m128i& x1s) {
  x0s = _mm_cvttpd_epi32(
      _mm_round_pd(_mm_sub_pd(lo, eps), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
  x1s = _mm_cvttpd_epi32(
      _mm_round_pd(_mm_add_pd(hi, eps), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// Rows y..band_end of a convex polygon whose outline on them is the two edges of `pair`, each
// between its end discs, under what is drawn already: both edges' spans are worked out at once,
// with the same operations in the same order as OutlineSpan. A row on which either has none
// goes through RowParts. `ask`: whether to ask the cover first (after a hidden row).
__attribute__((target("sse4.1"), noinline)) void DrawPairRows(
    const PolygonRows& rows, const PolygonRows::EdgePair& pair, int y, int band_end,
    std::uint32_t pen, std::uint32_t brush, RowCover& cover, bool& ask) {
  const auto [a_y, a_x, along_slope, along_low, along_high, across_slope, across_half] =
      LoadLanes(pair);
  const __m128d eps = _mm_set1_pd(raster::kEps);
  for (; y <= band_end; ++y) {
    if (ask && cover.Covers(y, rows.FirstColumn(), rows.LastColumn())) continue;
    const __m128d ry = _mm_sub_pd(_mm_set1_pd(y), a_y);
    const __m128d along = _mm_sub_pd(a_x, _mm_mul_pd(ry, along_slope));
    const __m128d across = _mm_add_pd(a_x, _mm_mul_pd(ry, across_slope));
    // std::max(p, q) is q > p ? q : p, which maxpd computes with its operands swapped.
    const __m128d lo = _mm_max_pd(_mm_sub_pd(across, across_half), _mm_add_pd(along, along_low));
    const __m128d hi = _mm_min_pd(_mm_add_pd(across, across_half), _mm_add_pd(along, along_high));
    const int meet = _mm_movemask_pd(_mm_cmple_pd(lo, _mm_add_pd(hi, eps)));
    __m128i x0s, x1s;
    SpanEnds(lo, hi, eps, x0s, x1s);
    const int x0a = _mm_cvtsi128_si32(x0s), x0b = _mm_extract_epi32(x0s, 1);
    const int x1a = _mm_cvtsi128_si32(x1s), x1b = _mm_extract_epi32(x1s, 1);
    int left, pen_end, pen_start, right, parts;
    if (meet == 3 && x0a <= x1a && x0b <= x1b) {
      left = std::min(x0a, x0b);
      right = std::max(x1a, x1b);
      pen_end = x0a <= x0b ? x1a : x1b;
      pen_start = x0a <= x0b ? x0b : x0a;
      parts = 2;
      if (pen_start <= pen_end + 1) {
        pen_end = right;
        pen_start = right + 1;
        parts = 1;
      }
    } else {
      parts = rows.RowParts(y, left, pen_end, pen_start, right);
    }
    if (parts > 0) {
      ask = !cover.PaintUnder(y, left, right, pen_end, pen_start, pen, brush);
    } else if (parts < 0) {
      DrawRowUnder(rows, y, pen, brush, cover);
      ask = true;
    }
  }
}

// Rows y..band_end of a convex polygon near a corner, as CornerBand found them, under what is
// drawn already. The corner's two edges are worked out at once, with the same operations in
// the same order as OutlineSpan on rows that meet a disc; both spans hold the corner's own
// column, so they make one run. The other edge's span, if any, is a second run or joins it.
__attribute__((target("sse4.1"), noinline)) void DrawCornerRows(
    const PolygonRows& rows, const PolygonRows::CornerPair& corner, int y, int band_end,
    std::uint32_t pen, std::uint32_t brush, RowCover& cover, bool& ask) {
  const auto [a_y, a_x, along_slope, along_low, along_high, across_slope, across_half] =
      LoadLanes(corner.lines);
  const __m128d dy = _mm_loadu_pd(corner.dy), len2 = _mm_loadu_pd(corner.len2);
  // An upright edge's lane is the one whose band along it is unbounded.
  const __m128d upright =
      _mm_cmpeq_pd(along_low, _mm_set1_pd(-std::numeric_limits<double>::infinity()));
  const __m128d eps = _mm_set1_pd(raster::kEps);
  const __m128d none = _mm_set1_pd(1e300);
  const __m128d corner_x = _mm_set1_pd(corner.corner_x);
  for (; y <= band_end; ++y) {
    if (ask && cover.Covers(y, rows.FirstColumn(), rows.LastColumn())) continue;
    const __m128d w = _mm_set1_pd(rows.DiscHalf(std::abs(y - corner.corner_y)));
    const __m128d ry = _mm_sub_pd(_mm_set1_pd(y), a_y);
    // Along the segment: for an upright edge, nothing beyond its ends.
    const __m128d along = _mm_sub_pd(a_x, _mm_mul_pd(ry, along_slope));
    __m128d blo = _mm_add_pd(along, along_low), bhi = _mm_add_pd(along, along_high);
    const __m128d t = _mm_mul_pd(ry, dy);
    const __m128d beyond =
        _mm_and_pd(upright, _mm_or_pd(_mm_cmplt_pd(t, _mm_sub_pd(_mm_setzero_pd(), eps)),
                                      _mm_cmpgt_pd(t, _mm_add_pd(len2, eps))));
    blo = _mm_blendv_pd(blo, none, beyond);
    // Across it. std::max(p, q) is q > p ? q : p, which maxpd computes with its operands
    // swapped; the same for min.
    const __m128d across = _mm_add_pd(a_x, _mm_mul_pd(ry, across_slope));
    blo = _mm_max_pd(_mm_sub_pd(across, across_half), blo);
    bhi = _mm_min_pd(_mm_add_pd(across, across_half), bhi);
    const __m128d band = _mm_cmple_pd(blo, _mm_add_pd(bhi, eps));
    const __m128d disc_lo = _mm_sub_pd(corner_x, w), disc_hi = _mm_add_pd(corner_x, w);
    const __m128d lo = _mm_blendv_pd(disc_lo, _mm_min_pd(blo, disc_lo), band);
    const __m128d hi = _mm_blendv_pd(disc_hi, _mm_max_pd(bhi, disc_hi), band);
    __m128i x0s, x1s;
    SpanEnds(lo, hi, eps, x0s, x1s);
    int left = std::min(_mm_cvtsi128_si32(x0s), _mm_extract_epi32(x0s, 1));
    int right = std::max(_mm_cvtsi128_si32(x1s), _mm_extract_epi32(x1s, 1));
    int pen_end = right, pen_start = right + 1;
    int x0, x1;
    if (corner.other >= 0 && rows.OutlineSpan(corner.other, y, x0, x1)) {
      if (x1 < left - 1) {
        pen_end = x1;
        pen_start = left;
        left = x0;
      } else if (x0 > right + 1) {
        pen_end = right;
        pen_start = x0;
        right = x1;
      } else {
        left = std::min(left, x0);
        right = std::max(right, x1);
        pen_end = right;
        pen_start = right + 1;
      }
    }
    ask = !cover.PaintUnder(y, left, right, pen_end, pen_start, pen, brush);
  }
}
#endif

// Rows first..last of one polygon under what is drawn already; `open` is scratch space. With
// `kLanes` a convex polygon's rows along two edges or near a corner go through the SSE4.1 lane
// code; without, every row goes through RowParts, as on processors without SSE4.1.
template <bool kLanes>
[[gnu::always_inline]] inline void DrawRowsUnder(const PolygonRows& rows, int first, int last,
                                                 std::uint32_t pen, std::uint32_t brush,
                                                 RowCover& cover,
                                                 std::vector<unsigned char>& open) {
  if (first > last) return;
  if (rows.Convex()) {
    // A row at a time, covered in one go: the outline's runs and the fill between them.
    // Hidden rows come in runs: the cover is asked first only after a row that was hidden.
    bool ask = true;
    for (int y = first; y <= last;) {
      int band_end;
      PolygonRows::EdgePair pair;
      [[maybe_unused]] const bool paired = rows.PairBand(y, band_end, pair);
      band_end = std::min(band_end, last);
#if defined(__x86_64__)
      if constexpr (kLanes) {
        if (paired) {
          DrawPairRows(rows, pair, y, band_end, pen, brush, cover, ask);
          y = band_end + 1;
          continue;
        }
        PolygonRows::CornerPair corner;
        if (rows.CornerBand(y, corner)) {
          DrawCornerRows(rows, corner, y, band_end, pen, brush, cover, ask);
          y = band_end + 1;
          continue;
        }
      }
#endif
      for (; y <= band_end; ++y) {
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

using DrawRows = void (*)(const PolygonRows&, int, int, std::uint32_t, std::uint32_t, RowCover&,
                          std::vector<unsigned char>&);

// The portable rows, the only ones off x86-64.
void DrawRowsPlain(const PolygonRows& rows, int first, int last, std::uint32_t pen,
                   std::uint32_t brush, RowCover& cover, std::vector<unsigned char>& open) {
  DrawRowsUnder<false>(rows, first, last, pen, brush, cover, open);
}

#if defined(__x86_64__)
// The same rows built for SSE4.1: the lane code, and each rounding of a span's end is one
// instruction.
__attribute__((target("sse4.1"))) void DrawRowsSse41(const PolygonRows& rows, int first, int last,
                                                     std::uint32_t pen, std::uint32_t brush,
                                                     RowCover& cover,
                                                     std::vector<unsigned char>& open) {
  DrawRowsUnder<true>(rows, first, last, pen, brush, cover, open);
}

bool PlainRowsAsked() {
  const char* value = std::getenv("ZEKOR_PLAIN_RASTER");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}
#endif

}  // namespace

bool RasterRowsUseSse41() {
#if defined(__x86_64__)
  static const bool use = __builtin_cpu_supports("sse4.1") && !PlainRowsAsked();
  return use;
#else
  return false;
#endif
}

void DrawNearestFirst(const KeptPolygon* begin, const KeptPolygon* end, RowCover& cover, int y0,
                      int y1) {
  PrepareVectorUnit();
#if defined(__x86_64__)
  static const DrawRows draw_rows = RasterRowsUseSse41() ? DrawRowsSse41 : DrawRowsPlain;
#else
  constexpr DrawRows draw_rows = DrawRowsPlain;
#endif
  std::vector<unsigned char> open;
  for (const KeptPolygon* k = end; k != begin;) {
    --k;
    if (k->hidden || k->under_nearer) continue;
    const PolygonRows rows(k->points, k->count, k->pen_radius);
    if (rows.LastColumn() < cover.FirstColumn() || rows.FirstColumn() > cover.LastColumn())
      continue;
    draw_rows(rows, std::max(rows.FirstRow(), y0), std::min(rows.LastRow(), y1), k->pen, k->brush,
              cover, open);
  }
}
