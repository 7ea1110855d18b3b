/*
 * Lends callers a reference to one constant set of tables.
 */
#include "two_phase_tables_fixture.h"

#include "kept_tables.h"

const TwoPhaseTables& SharedTwoPhaseTables() {
  // Threads racing on the first call wait here until one has filled it.
  static const TwoPhaseTables tables = [] {
    TwoPhaseTables kept;
    ReadOrBuildKept(kept, "two-phase", nullptr, TwoPhaseTables::FileLayout(),
                    [](TwoPhaseTables& t) { t.Build(); });
    return kept;
  }();
  return tables;
}
