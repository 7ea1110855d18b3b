#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "puzzle/random_source.h"
#include "solve/solver.h"

// zekor --solve and --scramble: short solutions and random-state scrambles on the terminal,
// without a window.

// The exit statuses beyond 0: a state that no turns reach, and bad input (a bad notation line,
// a puzzle without a solver yet).
inline constexpr int kUnreachableExitStatus = 1;
inline constexpr int kBadInputExitStatus = 2;

// 2x2x2, 3x3x3, 4x4x4 or cylinder; nothing for any other name.
std::optional<SolvePuzzle> PuzzleByName(const std::string& name);

// With `notation`, solves the solved puzzle after those turns and prints the answer on one line.
// Without, reads `in` line by line and answers each line on its own line of `out`, flushed as
// soon as it is found; an empty or bad line gets an empty answer, a bad one also a message on
// `err` with its line number, token and position. Returns the exit status: 0, or
// kBadInputExitStatus after the rest is answered when a line was bad.
int RunSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& notation,
             std::istream& in, std::ostream& out, std::ostream& err);

// Prints `count` random-state scrambles, one a line.
int RunScramble(Solver& solver, SolvePuzzle puzzle, int count, RandomSource& random,
                std::ostream& out, std::ostream& err);

// Qt's cache folder for the solver's tables; empty (tables in memory only) if there is none.
// Needs the application name set first.
std::filesystem::path SolverCacheFolder();

struct CommandLine;
// Runs --solve or --scramble as the command line asks, on the standard streams, with the
// tables kept in the cache folder. Needs a QCoreApplication and no display.
int RunSolverCommand(const CommandLine& command_line);
