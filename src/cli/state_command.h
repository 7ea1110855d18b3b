#pragma once

#include <iosfwd>
#include <string>

#include "solve/solver.h"

// zekor --state: the puzzle after turns as its facelet string on the terminal, without a
// window.

// Prints the facelet string of the solved puzzle after `notation` (read as Ctrl+V reads it).
// Returns 0, or kBadInputExitStatus with a message on `err` for notation it cannot read.
int RunState(SolvePuzzle puzzle, const std::string& notation, std::ostream& out, std::ostream& err);
