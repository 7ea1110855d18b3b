#pragma once

#include <vector>

#include "puzzle/move.h"

// The quarter turns that take the puzzle from where `log` (every turn since the build, oldest
// first) left it to where `from_built` takes the built puzzle: the log undone, then
// `from_built`, with every turn that meets its inverse, and every fourth equal turn in a row,
// taken out (three equal turns become the one the other way).
std::vector<Move> MovesBetween(const std::vector<Move>& log, const std::vector<Move>& from_built);
