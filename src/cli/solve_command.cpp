/*
 * Runs --solve and --scramble: each input text is read, solved and turned into answer text, while
 * refusals, failures and progress go to the error stream. RunSolve puts that path into one lambda,
 * which it hands to AnswerLines, and ReportNoAnswer turns a failed result into a message and an
 * exit status. CommandLineSolver makes the solver for both commands, with its tables in
 * SolverCacheFolder. After using the solver, both report tables that could not be kept before they
 * look at the result.
 */
#include "cli/solve_command.h"

#include <unistd.h>

#include <QStandardPaths>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/answer_text.h"
#include "cli/exit_status.h"
#include "cli/fault_texts.h"
#include "cli/input_lines.h"
#include "cli/puzzle_input.h"
#include "cli/puzzle_names.h"
#include "cli/search_progress.h"
#include "puzzle/notation.h"
#include "solve/pieces/facelets.h"

namespace {

// What follows a search that found nothing: the tables are to blame, and where they are kept.
std::string DamagedTables(const std::filesystem::path& cache_folder) {
  std::string text = "the solver's tables are damaged";
  // With tables in memory only there is no folder to delete, so the advice is left out.
  if (!cache_folder.empty()) text += "; delete " + cache_folder.string() + " and try again";
  return text;
}

}  // namespace

int ReportNoAnswer(const SolveResult& result, SolvePuzzle puzzle, int line_number,
                   const std::filesystem::path& cache_folder, std::ostream& err) {
  const char* name = NameOf(puzzle);
  if (result.status == SolveResult::Status::Unreachable) {
    err << "zekor: " << Where(line_number) << "no turns reach this " << name << ": "
        << FaultText(result.fault) << "\n";
    return kUnreachableExitStatus;
  }
  if (result.memory_needed > 0) {
    // Rounds up to whole units of 1,048,576 bytes, so that the figure does not understate the
    // need: 1,048,577 bytes are shown as 2 MB.
    err << "zekor: " << Where(line_number) << "no answer found for this " << name
        << ": the tables of --optimal need " << (result.memory_needed + (1 << 20) - 1) / (1 << 20)
        << " MB of free memory, more than this machine has free\n";
    return kNoAnswerExitStatus;
  }
  // Failed; a cancel, which the command line never asks for, would read the same.
  err << "zekor: " << Where(line_number) << "no answer found for this " << name << ": "
      << DamagedTables(cache_folder) << "\n";
  return kNoAnswerExitStatus;
}

int RunSolve(Solver& solver, SolvePuzzle puzzle, const SolveOptions& options,
             const std::optional<std::string>& given, std::istream& in, std::ostream& out,
             std::ostream& err) {
  // A missing text marks a line without an answer; its message is written in here, before the
  // status goes back to AnswerLines.
  const auto answer = [&](const std::string& text, int line_number) -> Answer {
    const PuzzleInput read = ReadPuzzleInput(text, puzzle, options.input);
    if (!read.refusal.empty()) {
      err << "zekor: " << Where(line_number) << read.refusal << "\n";
      return {std::nullopt, kBadInputExitStatus};
    }
    // This method returns before the solver is touched, so it needs none of its tables. An
    // accepted reading without a sheet must hold a model, since the model is then dereferenced.
    if (options.method == SolveMethod::Layers) {
      // The reading has refused what no turns reach; the method answers every other state.
      const auto stages = read.sheet ? SolveSheetByLayers(*read.sheet, puzzle)
                                     : SolveByLayers(read.model->ModelGrid, puzzle);
      if (!stages) {
        err << "zekor: " << Where(line_number) << "no layer-by-layer answer for this "
            << NameOf(puzzle) << "\n";
        return {std::nullopt, kNoAnswerExitStatus};
      }
      return {LayersText(*stages, SheetOrder(puzzle)), 0};
    }
    OptimalProgressSink progress;
    // Off a terminal the sink stays empty, which also skips the clearing after the search.
    if (options.method == SolveMethod::Optimal && isatty(STDERR_FILENO))
      progress = [](const OptimalProgress& p) {
        // During a table build SearchProgressText is empty, and showing that would wipe the
        // build's own percentage off the line.
        if (p.table_share < 0) ShowSearchProgress(SearchProgressText(p));
      };
    const SolveResult result = options.method == SolveMethod::Optimal
                                   ? SolveReadOptimal(solver, puzzle, read, progress)
                                   : SolveRead(solver, puzzle, read);
    // Clears the progress line first, so that the messages and the answer do not land behind it.
    if (progress) ShowSearchProgress({});
    SayTablesNotKept(solver, err);
    if (result.status != SolveResult::Status::Solved)
      return {std::nullopt, ReportNoAnswer(result, puzzle, line_number, solver.CacheFolder(), err)};
    return {AnswerText(result, SheetOrder(puzzle), options.style), 0};
  };
  return AnswerLines(given, in, out, err, answer);
}

int RunScramble(Solver& solver, SolvePuzzle puzzle, int count, RandomSource& random,
                std::ostream& out, std::ostream& err) {
  // A count of 0 or less prints nothing and returns 0.
  for (int i = 0; i < count; ++i) {
    const SolveResult scramble = solver.RandomScramble(puzzle, random);
    SayTablesNotKept(solver, err);
    if (scramble.status != SolveResult::Status::Solved) {
      err << "zekor: could not make a scramble of this " << NameOf(puzzle) << ": "
          << DamagedTables(solver.CacheFolder()) << "\n";
      return kNoAnswerExitStatus;
    }
    if (!PutLine(out, err, FormatMoves(scramble.Moves(), SheetOrder(puzzle))))
      return kWriteFailedExitStatus;
  }
  return 0;
}

std::filesystem::path SolverCacheFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return cache.isEmpty() ? std::filesystem::path() : std::filesystem::path(cache.toStdString());
}

void SayTablesNotKept(Solver& solver, std::ostream& err) {
  if (!solver.TakeWriteFailure()) return;
  err << "zekor: the solver's tables cannot be kept in "
      << (solver.CacheFolder().empty() ? std::string("a cache folder")
                                       : solver.CacheFolder().string())
      << "; every run builds them anew\n"
      << std::flush;
}

namespace {

// "zekor: building the solver's tables: 37%" over itself on a terminal, cleared at the end.
void ShowBuildProgress(double share) {
  // Kept between calls, so that the line is redrawn only when the whole percent changes: shares of
  // 0.371 and 0.379 both give 37. Starting at -1 makes a clearing call before any drawing do
  // nothing.
  static int shown = -1;
  const int percent = share < 0 ? -1 : static_cast<int>(share * 100);
  if (percent == shown) return;
  shown = percent;
  if (percent < 0) {
    std::fputs("\r\033[K", stderr);
  } else {
    std::fprintf(stderr, "\rzekor: building the solver's tables: %d%% ", percent);
  }
  std::fflush(stderr);
}

}  // namespace

std::unique_ptr<Solver> CommandLineSolver(SolvePuzzle puzzle, bool answers) {
  ProgressSink progress;
  if (isatty(STDERR_FILENO)) progress = ShowBuildProgress;
  const bool strong = answers && (puzzle == SolvePuzzle::Cube3 || puzzle == SolvePuzzle::Cylinder);
  return std::make_unique<Solver>(SolverCacheFolder(), std::move(progress),
                                  strong ? CubeTables::Strong : CubeTables::Small);
}
