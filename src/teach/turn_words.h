#pragma once

// One notation turn in German words, for people who do not read cube notation: which layer
// turns, which way and seen from where. The panel that steps through a solution, the help and
// the command line all take their words from here.

#include <string>
#include <vector>

#include "puzzle/move.h"

// The words for one notation turn, given as the quarter turns the engine plays for it: one
// quarter turn, or two equal ones for a half turn (as `SolveResult::turns` holds them), on a
// puzzle of order n (2, 3 or 4; the cylinder reads as 3). E.g. "die rechte Seite eine
// Vierteldrehung gegen den Uhrzeigersinn (von rechts gesehen)". Empty for anything else.
std::string TurnWords(const std::vector<Move>& turn, int n);

// The turn's name in notation, a dash and its words: "R' – die rechte Seite …".
std::string TurnLine(const std::vector<Move>& turn, int n);
