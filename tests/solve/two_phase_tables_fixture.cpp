#include "two_phase_tables_fixture.h"

const TwoPhaseTables& SharedTwoPhaseTables() {
  static const TwoPhaseTables tables = [] {
    TwoPhaseTables built;
    built.Build();
    return built;
  }();
  return tables;
}
