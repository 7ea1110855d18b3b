#pragma once

// A 3x3x3 state drawn with equal chance among all states that turns reach.

#include "puzzle/random_source.h"
#include "solve/cube_state.h"

CubeState RandomCubeState(RandomSource& random);
