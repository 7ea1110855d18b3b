#pragma once

// One set of two-phase tables for the whole test binary: they are built once, on first use.

#include "solve/two_phase_tables.h"

const TwoPhaseTables& SharedTwoPhaseTables();
