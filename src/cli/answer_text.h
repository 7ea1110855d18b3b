#pragma once

#include <string>

#include "cli/solve_options.h"
#include "solve/layers/layers.h"
#include "solve/solver.h"

// The text --solve prints for a found answer (`result` is Solved) of a puzzle of order n, as
// `style` asks; it may span lines.
std::string AnswerText(const SolveResult& result, int n, AnswerStyle style);

// --method=layers: "Kreuz: F R' D2 …", a line for each stage, whole turns written among the
// face turns; a stage with nothing to do ends at its colon.
std::string LayersText(const std::vector<LayerStage>& stages, int n);
