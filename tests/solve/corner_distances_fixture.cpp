/*
 * Reads or builds two distance tables of the optimal search on first use and hands out constant
 * references to them; the function-local statics are initialised once even if several threads ask
 * first.
 */
#include "corner_distances_fixture.h"

#include "kept_tables.h"
#include "two_phase_tables_fixture.h"

const CornerDistances& SharedCornerDistances() {
  static const CornerDistances tables = [] {
    CornerDistances kept;
    ReadOrBuildKept(kept, "corners", CornerDistances::kFileName, CornerDistances::FileLayout(),
                    [](CornerDistances& t) { t.Build({}, 2); });
    return kept;
  }();
  return tables;
}

// The first call also brings in the shared two-phase tables, which these distances refer to from
// their constructor on.
const SliceOrderDistances& SharedSliceOrderDistances() {
  static const SliceOrderDistances tables = [] {
    // The shared two-phase tables live as long as the binary: held without owning them.
    SliceOrderDistances kept(
        std::shared_ptr<const TwoPhaseTables>(std::shared_ptr<void>{}, &SharedTwoPhaseTables()));
    ReadOrBuildKept(kept, "slice-order", SliceOrderDistances::kFileName,
                    SliceOrderDistances::FileLayout(),
                    [](SliceOrderDistances& t) { t.Build({}, 2); });
    return kept;
  }();
  return tables;
}
