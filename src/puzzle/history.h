#pragma once

#include <string>

#include "puzzle/puzzle_kind.h"

// A move code n stands for one quarter turn of one layer as its button turns it, and is
// stored as the character '0' + n. n = codes_per_row * row + layer, with row 0 for y, 1 for x
// and 2 for z.
char MoveCodeChar(const PuzzleKind& kind, Axis axis, int layer);

struct DecodedMove {
  Axis axis;
  int layer;
};
DecodedMove DecodeMove(const PuzzleKind& kind, char code);

// Drops runs of four equal quarter turns: for the codes 1 to 9 in rising order, removes the
// first run of four of that code as long as one is left.
void RemoveFullTurns(std::string& history);

// Condenses one scramble phase's log: every code 1..max_code that occurs a number of times
// not divisible by four, that count mod 4 times, highest code first.
void CondenseLog(std::string& log, int max_code);
