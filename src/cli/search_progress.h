#pragma once

// How far --optimal's search has come, as one line on a terminal's standard error.

#include <string>

#include "solve/optimal/optimal_progress.h"

// "depth 17 searched, depth 18 at 38%, best known 19"; empty while the tables are made (their
// share is shown as every table build's is).
std::string SearchProgressText(const OptimalProgress& progress);

// Shows the text over the one before on standard error; an empty text clears the line.
void ShowSearchProgress(const std::string& text);
