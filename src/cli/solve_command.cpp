#include "cli/solve_command.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/printable_bytes.h"
#include "cli/puzzle_names.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"
#include "solve/facelets.h"
#include "version.h"

namespace {

// The solved puzzle after `moves`, in a state of its own.
}  // namespace

std::unique_ptr<PuzzleState> ModelAfter(SolvePuzzle puzzle, const std::vector<Move>& moves) {
  auto state = std::make_unique<PuzzleState>();
  const int n = SheetOrder(puzzle);
  BeginSelection(*state);
  if (puzzle == SolvePuzzle::Cylinder) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, n);
  }
  for (const Move& move : moves) ApplyMove(*state, move, n);
  return state;
}

namespace {

const char* FaultText(SolveFault fault) {
  switch (fault) {
    case SolveFault::NotPieces:
      return "its cubies are not the pieces of a puzzle at rest";
    case SolveFault::CornerTwist:
      return "a corner is twisted in place";
    case SolveFault::EdgeFlip:
      return "an edge is flipped in place";
    case SolveFault::Parity:
      return "two pieces are swapped";
    case SolveFault::None:
    default:
      return "it cannot be read";
  }
}

// Longer lines are cut here and refused by the notation reader as too long, so that a line
// without end cannot fill memory.
constexpr std::size_t kMaxLineBytes = 4 * kMaxNotationChars + 4;

}  // namespace

bool ReadInputLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return any;
    any = true;
    if (c == '\n') return true;
    if (line.size() < kMaxLineBytes) line.push_back(static_cast<char>(c));
  }
}

namespace {

// "line 3: ", or nothing for the turns given as arguments.
std::string Where(int line_number) {
  return line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
}

// What follows a search that found nothing: the tables are to blame, and where they are kept.
std::string DamagedTables(const std::filesystem::path& cache_folder) {
  std::string text = "the solver's tables are damaged";
  if (!cache_folder.empty()) text += "; delete " + cache_folder.string() + " and try again";
  return text;
}

}  // namespace

bool PutLine(std::ostream& out, std::ostream& err, const std::string& line) {
  errno = 0;
  out << line << '\n' << std::flush;
  if (out) return true;
  const int error = errno;
  err << "zekor: could not write the output";
  if (error != 0) err << ": " << std::strerror(error);
  err << "\n" << std::flush;
  return false;
}

int ReportNoAnswer(const SolveResult& result, SolvePuzzle puzzle, int line_number,
                   const std::filesystem::path& cache_folder, std::ostream& err) {
  const char* name = NameOf(puzzle);
  if (result.status == SolveResult::Status::Unreachable) {
    err << "zekor: " << Where(line_number) << "no turns reach this " << name << ": "
        << FaultText(result.fault) << "\n";
    return kUnreachableExitStatus;
  }
  // Failed; a cancel, which the command line never asks for, would read the same.
  err << "zekor: " << Where(line_number) << "no answer found for this " << name << ": "
      << DamagedTables(cache_folder) << "\n";
  return kNoAnswerExitStatus;
}

int AnswerLines(const std::optional<std::string>& given, std::istream& in, std::ostream& out,
                std::ostream& err,
                const std::function<std::optional<std::string>(const std::string&, int)>& answer) {
  if (given) {
    const std::optional<std::string> line = answer(*given, 0);
    return line && !PutLine(out, err, *line) ? kWriteFailedExitStatus : 0;
  }
  std::string line;
  for (int number = 1; ReadInputLine(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<std::string> found = line.empty() ? std::string() : answer(line, number);
    if (!PutLine(out, err, found.value_or(kNoAnswerLine))) return kWriteFailedExitStatus;
  }
  return 0;
}

int RunSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& notation,
             std::istream& in, std::ostream& out, std::ostream& err) {
  const int n = SheetOrder(puzzle);
  int status = 0;
  // One answer; nothing if the line gets none (the reason is on `err`).
  const auto answer = [&](const std::string& text, int line_number) -> std::optional<std::string> {
    const ParsedMoves parsed = ParseMoves(text, n);
    if (parsed.error) {
      err << "zekor: " << Where(line_number) << "cannot read ";
      if (parsed.error->token.empty()) {
        err << "the turns";
      } else {
        err << "'" << PrintableBytes(parsed.error->token) << "'";
      }
      err << " at position " << parsed.error->position << "\n";
      status = std::max(status, kBadInputExitStatus);
      return std::nullopt;
    }
    const auto model = ModelAfter(puzzle, parsed.moves);
    const SolveResult result = solver.Solve(model->ModelGrid, puzzle);
    SayTablesNotKept(solver, err);
    if (result.status != SolveResult::Status::Solved) {
      status =
          std::max(status, ReportNoAnswer(result, puzzle, line_number, solver.CacheFolder(), err));
      return std::nullopt;
    }
    return FormatMoves(result.Moves(), n);
  };

  const int written = AnswerLines(notation, in, out, err, answer);
  return written != 0 ? written : status;
}

int RunScramble(Solver& solver, SolvePuzzle puzzle, int count, RandomSource& random,
                std::ostream& out, std::ostream& err) {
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

int RunSolverCommand(const CommandLine& command_line) {
  QCoreApplication::setApplicationName(kApplicationName);
  const SolvePuzzle puzzle = *PuzzleByName(command_line.puzzle.toStdString());
  const bool scramble = command_line.action == CommandLine::Action::Scramble;
  const std::unique_ptr<Solver> owned = CommandLineSolver(puzzle, !scramble);
  Solver& solver = *owned;
  if (command_line.action == CommandLine::Action::Scramble) {
    SeededRandom random(SeededRandom::ClockSeed());
    return RunScramble(solver, puzzle, command_line.count, random, std::cout, std::cerr);
  }
  std::optional<std::string> notation;
  if (command_line.notation_given) notation = command_line.notation.toStdString();
  return RunSolve(solver, puzzle, notation, std::cin, std::cout, std::cerr);
}
