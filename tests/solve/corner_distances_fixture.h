#pragma once

// One table of the corners' distances for the whole test binary: read from the prebuilt tables
// when the test command names them, else built once and kept in the temporary folder for the
// other tests of the same binary (each runs in a process of its own).

#include "solve/optimal/corner_distances.h"

const CornerDistances& SharedCornerDistances();
