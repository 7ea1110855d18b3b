#pragma once

// States drawn for the scrambles, each with equal chance among all states that turns reach.

#include "puzzle/random_source.h"
#include "solve/pieces/cube4_geometry.h"
#include "solve/pieces/cube_state.h"

// A 3x3x3 state.
CubeState RandomCubeState(RandomSource& random);

// A 4x4x4 state, centres of one colour alike.
Facelets RandomCube4(RandomSource& random);
