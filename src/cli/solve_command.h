#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "puzzle/random_source.h"
#include "solve/solver.h"

// zekor --solve and --scramble: short solutions and random-state scrambles on the terminal,
// without a window.

// The line --solve prints for an input line that gets no answer (a bad line, a state that no
// turns reach, a search that found nothing): no notation reads it as turns, so that no script
// takes it for an answer. An empty line is the solved puzzle's answer.
inline constexpr char kNoAnswerLine[] = "!";

// Reads one line of a batch without its end (a line longer than any notation is cut there, to
// be refused as too long); false at the end of input with nothing read.
bool ReadInputLine(std::istream& in, std::string& line);
// Writes one line and flushes it; false, with one line on `err`, if `out` took it not.
bool PutLine(std::ostream& out, std::ostream& err, const std::string& line);

struct PuzzleState;
// The puzzle as built, after `moves`, in a state of its own.
std::unique_ptr<PuzzleState> ModelAfter(SolvePuzzle puzzle, const std::vector<Move>& moves);

// The answers of a batch: for `given`, one line if it has an answer; else one line for each line
// of `in` (its number from 1): an empty answer for an empty line, `answer`'s text, or
// kNoAnswerLine when it gives none. 0, or kWriteFailedExitStatus at once when `out` fails.
int AnswerLines(const std::optional<std::string>& given, std::istream& in, std::ostream& out,
                std::ostream& err,
                const std::function<std::optional<std::string>(const std::string&, int)>& answer);

// With `notation`, solves the solved puzzle after those turns and prints the answer on one line
// (nothing when there is none). Without, reads `in` line by line and answers each line on its
// own line of `out`, flushed as soon as it is found: an empty line gets an empty answer, a line
// without one kNoAnswerLine, and a message on `err` with its line number (for a bad line also
// its token and position, control bytes escaped). The exit status is 0 or, after the rest is
// answered, the highest met of kUnreachableExitStatus, kBadInputExitStatus and
// kNoAnswerExitStatus. When `out` cannot be written it stops at once, says so on `err` and
// returns kWriteFailedExitStatus.
int RunSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& notation,
             std::istream& in, std::ostream& out, std::ostream& err);

// Says on `err` why `result` (not Solved) gives no answer for the input line `line_number`
// (0 for the turns given as arguments), and returns the exit status that sets:
// kUnreachableExitStatus for a state that no turns reach, kNoAnswerExitStatus when the solver
// found none (the message then names `cache_folder`, where its tables are kept).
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

// The solver of --solve, --scramble and --solve --facelets: its tables in the cache folder,
// and while it builds them the share done on standard error when that is a terminal. Answers
// for `puzzle` (not scrambles) to the 3x3x3 or the cylinder pay for the strong 3x3x3 tables;
// the 4x4x4's last stage and the scrambles do with the small ones, built in a fraction of the
// time.
std::unique_ptr<Solver> CommandLineSolver(SolvePuzzle puzzle, bool answers);
// Says once on `err` that the solver's tables could not be written to its cache folder.
void SayTablesNotKept(Solver& solver, std::ostream& err);

struct CommandLine;
// Runs --solve or --scramble as the command line asks, on the standard streams, with the
// tables kept in the cache folder. Needs a QCoreApplication and no display.
int RunSolverCommand(const CommandLine& command_line);
