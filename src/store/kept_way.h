#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/move.h"
#include "puzzle/puzzle_choice.h"
#include "solve/solver.h"

// The solution the step-through panel follows, kept beside the puzzle in the data folder
// (way.json): which puzzle, its turns, how the puzzle looked where it started, and whether
// the panel was open. Written whole and atomically when the way or the panel changes, never
// per step: where the puzzle stands on the way is found again from the kept puzzle.
struct KeptWay {
  PuzzleChoice puzzle = PuzzleChoice::Cube3;
  std::vector<std::vector<Move>> turns;  // each the quarter turns of one notation turn
  std::string start_look;                // opaque bytes, compared only
  bool open = false;
  // The stages of a way that teaches the layer-by-layer method; none for a short answer.
  std::vector<SolveResult::Stage> stages;

  friend bool operator==(const KeptWay& a, const KeptWay& b);
};

bool operator==(const SolveResult::Stage& a, const SolveResult::Stage& b);

// The file in `folder`.
QString KeptWayPath(const QString& folder);
// Writes the way (or, with nothing, removes the file). False if it could not be written.
bool WriteKeptWay(const QString& folder, const std::optional<KeptWay>& way);
// The way kept there; nothing if there is none or the file is damaged in any way (it is only
// a convenience: a bad one is ignored, never trusted).
std::optional<KeptWay> ReadKeptWay(const QString& folder);
