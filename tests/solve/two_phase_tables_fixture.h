#pragma once

// One set of two-phase tables for the whole test binary: built once, on first use, and kept
// in the temporary folder for the other tests of the same binary.

#include "solve/two_phase/two_phase_tables.h"

const TwoPhaseTables& SharedTwoPhaseTables();
