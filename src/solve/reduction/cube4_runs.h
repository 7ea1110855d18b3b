#pragma once

// Lengths of 4x4x4 answers and the rewrite of each run of turns about one axis. Two metrics:
// block turns (R, Rw2 and 2R count one each) and outer block turns, where an inner layer alone
// counts two (2R is Rw R'). Answers are kept short in outer block turns.

#include <vector>

#include "solve/pieces/cube4_geometry.h"

// What a turn counts in outer block turns: one, or two for an inner layer alone.
int OuterBlockCost(Cube4Turn turn);
// The turns' length in outer block turns.
int OuterBlockTurns(const std::vector<Cube4Turn>& turns);

// The same turns, each run of turns about one axis written in the fewest outer block turns
// (among those, the fewest block turns). The puzzle ends exactly as after `turns`.
std::vector<Cube4Turn> ShortenRuns(const std::vector<Cube4Turn>& turns);

// As ShortenRuns, where a run may also leave the whole puzzle turned about its axis when that
// is shorter; the turns after it are renamed to match. The puzzle ends as after `turns` up to a
// turn of the whole puzzle, and so every face is one colour after both or neither. Never
// longer in outer block turns than ShortenRuns.
std::vector<Cube4Turn> ShortenRunsTurningWhole(const std::vector<Cube4Turn>& turns);
