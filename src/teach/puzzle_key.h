#pragma once

#include <string>

#include "puzzle/cubie.h"

// What a puzzle at rest looks like, in a form that compares exactly: for every slot, the
// colour that points each way in space, and the cubie's shape. Two models with equal keys
// look the same from every side, whatever rounding their corner points carry; pieces that
// look alike (the 4x4x4's centres of one colour) are not told apart.
using PuzzleKey = std::string;

PuzzleKey KeyOf(const CubieGrid& model, int n);

// The ways a face can point: +x, -x, +y, -y, +z, -z.
enum class Pointing { Right, Left, Up, Down, Back, Front };
// The colour of the cubie's face that points that way (0, black, for none).
Colour ColourFacing(const TCubie& cubie, Pointing way);
