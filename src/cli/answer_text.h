#pragma once

#include <string>

#include "cli/solve_options.h"
#include "solve/solver.h"

// The text --solve prints for a found answer (`result` is Solved) of a puzzle of order n, as
// `style` asks; it may span lines.
std::string AnswerText(const SolveResult& result, int n, AnswerStyle style);
