#pragma once

// The optimal search's own tables, one of each for the whole test binary (kept_tables.h): the
// corners' distances, and the larger phase-1 table on the shared two-phase tables.

#include "solve/optimal/corner_distances.h"
#include "solve/optimal/slice_order_distances.h"

const CornerDistances& SharedCornerDistances();
const SliceOrderDistances& SharedSliceOrderDistances();
