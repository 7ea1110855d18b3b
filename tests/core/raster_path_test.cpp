// The raster canvas has two row codes: SSE4.1 lanes on x86-64 and the portable rows that other
// processors run. ZEKOR_PLAIN_RASTER selects the portable ones, so that the pixel comparisons
// run on both here; this checks that the selection took effect in the run it belongs to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "raster/kept_polygon.h"

namespace {

TEST(RasterPath, TheRowCodeIsTheOneTheEnvironmentAsksFor) {
  const char* plain = std::getenv("ZEKOR_PLAIN_RASTER");
  if (plain != nullptr && std::string_view(plain) == "1") {
    EXPECT_FALSE(RasterRowsUseSse41());
    return;
  }
#if defined(__x86_64__)
  // Every x86-64 processor sold for a decade has SSE4.1; without it the lanes cannot run.
  EXPECT_EQ(RasterRowsUseSse41(), __builtin_cpu_supports("sse4.1") != 0);
#else
  EXPECT_FALSE(RasterRowsUseSse41());
#endif
}

}  // namespace
