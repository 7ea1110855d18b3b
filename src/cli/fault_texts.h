#pragma once

#include <string>

#include "puzzle/notation.h"
#include "solve/pieces/facelets.h"
#include "solve/solver.h"

// What is wrong with an input, in English, one sentence each, for the command line's messages.

// Why no turns reach a state the solver refused: "a corner is twisted in place".
std::string FaultText(SolveFault fault);

// What is wrong with a facelet string (a fault of the reading or of the check), with the
// stickers concerned counted from 1 along the string and a refused character quoted with
// PrintableBytes, its position counted in characters.
std::string FaceletFaultText(const FaceletCheck& check, const std::string& text,
                             SolvePuzzle puzzle);

// Why turns cannot be read: "cannot read 'Q' at position 3", the token quoted with
// PrintableBytes.
std::string CannotReadText(const NotationError& error);
