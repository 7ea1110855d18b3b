// libFuzzer target of the solver's table file reader: any bytes are read without a crash,
// and bytes that are accepted are exactly the file the writer makes of what was read.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "solve/tables/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two parts of odd sizes, like a table set; the first input byte picks the layout asked for,
  // so that the fuzzer can find the good one.
  std::vector<std::uint8_t> a(13), b(301);
  const TableParts parts{a, b};
  const std::uint32_t layout = size > 0 ? data[0] : 0;
  if (!ParseTableFile({data, size}, layout, parts)) return 0;
  const std::vector<std::uint8_t> again = TableFileBytes(layout, parts);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
