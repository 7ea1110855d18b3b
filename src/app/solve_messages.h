#pragma once

#include <QString>
#include <filesystem>

#include "solve/solver.h"

// Why a puzzle has no solution, in the window's words.
QString SolveFaultText(SolveFault fault);
// A search that found nothing even with its tables rebuilt, kept in `cache_folder` (or in
// memory only, when it is empty).
QString NoAnswerMessage(const std::filesystem::path& cache_folder);
