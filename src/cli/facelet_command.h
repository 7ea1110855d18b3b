#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "solve/facelets.h"
#include "solve/solver.h"

// zekor --state and --solve --facelets: the puzzle as its facelet string on the terminal, without
// a window.

// One line in English naming what is wrong with a string or sheet (a fault of the reading or of
// the check), with the stickers concerned counted from 1 along the string.
std::string FaceletFaultText(const FaceletCheck& check, const std::string& text,
                             SolvePuzzle puzzle);

// Prints the facelet string of the solved puzzle after `notation` (read as Ctrl+V reads it).
// Returns 0, or kBadInputExitStatus with a message on `err` for notation it cannot read.
int RunState(SolvePuzzle puzzle, const std::string& notation, std::ostream& out, std::ostream& err);

// As RunSolve, with facelet strings instead of notation: with `facelets`, solves that one
// string; without, answers each line of `in` on its own line of `out`, flushed as found. A
// string that is refused gets an empty answer (none for a single one) and a line on `err`;
// the status is then kBadInputExitStatus, after the rest is answered.
int RunFaceletSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& facelets,
                    std::istream& in, std::ostream& out, std::ostream& err);

struct CommandLine;
// Runs --state, or --solve with --facelets, on the standard streams.
int RunFaceletCommand(const CommandLine& command_line);
