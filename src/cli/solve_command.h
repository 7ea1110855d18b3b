#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "cli/solve_options.h"
#include "puzzle/random_source.h"
#include "solve/solver.h"

// zekor --solve and --scramble: short solutions and random-state scrambles on the terminal,
// without a window.

// With `given`, solves that one text (the turns or the facelet string given as arguments) and
// prints the answer on one line (nothing when there is none). Without, answers each line of
// `in` on its own line of `out` by the rule of input_lines.h, flushed as soon as it is found: a
// line without an answer gets kNoAnswerLine, and a message on `err` with its line number (for
// a line that cannot be read also what and where, control bytes escaped). `options` say how
// the text is read and the answer printed. The exit status is 0 or, after the rest is
// answered, the highest met of kUnreachableExitStatus, kBadInputExitStatus and
// kNoAnswerExitStatus. When `out` cannot be written it stops at once, says so on `err` and
// returns kWriteFailedExitStatus.
int RunSolve(Solver& solver, SolvePuzzle puzzle, const SolveOptions& options,
             const std::optional<std::string>& given, std::istream& in, std::ostream& out,
             std::ostream& err);

// Says on `err` why `result` (not Solved) gives no answer for the input line `line_number`
// (0 for the text given as arguments), and returns the exit status that sets:
// kUnreachableExitStatus for a state that no turns reach, kNoAnswerExitStatus when the solver
// found none (the message then names `cache_folder`, where its tables are kept) or had too
// little free memory for the tables of --optimal (the message then says how much they need).
int ReportNoAnswer(const SolveResult& result, SolvePuzzle puzzle, int line_number,
                   const std::filesystem::path& cache_folder, std::ostream& err);

// Prints `count` random-state scrambles, one a line, each flushed. Stops at once with
// kWriteFailedExitStatus when `out` cannot be written, with kNoAnswerExitStatus when the solver
// makes no scramble; a line on `err` says which.
int RunScramble(Solver& solver, SolvePuzzle puzzle, int count, RandomSource& random,
                std::ostream& out, std::ostream& err);

// Qt's cache folder for the solver's tables; empty (tables in memory only) if there is none.
// Needs the application name set first.
std::filesystem::path SolverCacheFolder();

// The solver of --solve and --scramble: its tables in the cache folder, and while it builds
// them the share done on standard error when that is a terminal. Answers for `puzzle` (not
// scrambles) to the 3x3x3 or the cylinder pay for the strong 3x3x3 tables; the 4x4x4's last
// stage and the scrambles do with the small ones, built in a fraction of the time.
std::unique_ptr<Solver> CommandLineSolver(SolvePuzzle puzzle, bool answers);
// Says once on `err` that the solver's tables could not be written to its cache folder.
void SayTablesNotKept(Solver& solver, std::ostream& err);
