/*
 * Runs the solver from the terminal. RunSolverCommand sets up the solver and picks RunScramble or
 * RunSolve. RunSolve parses a line of turns, replays them on a solved puzzle through ModelAfter,
 * hands the resulting grid to the solver and prints the turns found. Answers go to one stream and
 * messages to the other, so the output can be piped on. OrderOf gives the number of layers, which
 * parsing, replaying and formatting must share for the notation to mean the same turns.
 */
#include "app/solve_command.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>

#include "app/command_line.h"
#include "app/version.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"

namespace {

int OrderOf(SolvePuzzle puzzle) {
  switch (puzzle) {
    case SolvePuzzle::Cube2:
      return 2;
    case SolvePuzzle::Cube4:
      return 4;
    // The cylinder has three layers like the 3x3x3, so both use the same order for their notation.
    case SolvePuzzle::Cube3:
    case SolvePuzzle::Cylinder:
    default:
      return 3;
  }
}

// The solved puzzle after `moves`, in a state of its own.
std::unique_ptr<PuzzleState> ModelAfter(SolvePuzzle puzzle, const std::vector<Move>& moves) {
  // A fresh state for each call, so the turns of one input line never carry over into the next.
  auto state = std::make_unique<PuzzleState>();
  const int n = OrderOf(puzzle);
  BeginSelection(*state);
  if (puzzle == SolvePuzzle::Cylinder) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, n);
  }
  for (const Move& move : moves) ApplyMove(*state, move, n);
  return state;
}

const char* PuzzleName(SolvePuzzle puzzle) {
  switch (puzzle) {
    case SolvePuzzle::Cube2:
      return "2x2x2";
    case SolvePuzzle::Cube4:
      return "4x4x4";
    case SolvePuzzle::Cylinder:
      return "cylinder";
    case SolvePuzzle::Cube3:
    default:
      return "3x3x3";
  }
}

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

// Reads one line without its end; false at the end of input with nothing read.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    // Reading from the buffer leaves the stream's own flags unset, so the return value is the sign
    // of the end. c stays an int so that the byte 0xFF differs from the end mark.
    const int c = buffer->sbumpc();
    // A last line without a line break still counts as read; the next call then returns false.
    if (c == std::char_traits<char>::eof()) return any;
    any = true;
    if (c == '\n') return true;
    // Bytes over the limit are read and dropped, so the next call starts at the next line.
    if (line.size() < kMaxLineBytes) line.push_back(static_cast<char>(c));
  }
}

}  // namespace

std::optional<SolvePuzzle> PuzzleByName(const std::string& name) {
  for (SolvePuzzle p :
       {SolvePuzzle::Cube2, SolvePuzzle::Cube3, SolvePuzzle::Cube4, SolvePuzzle::Cylinder}) {
    // Matches the same names that the messages print, case included. A new puzzle needs a place in
    // this list and a case in PuzzleName, whose default is "3x3x3".
    if (name == PuzzleName(p)) return p;
  }
  return std::nullopt;
}

int RunSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& notation,
             std::istream& in, std::ostream& out, std::ostream& err) {
  const int n = OrderOf(puzzle);
  int status = 0;
  // One answer; false if the line could not be answered (the reason is on `err`).
  const auto answer = [&](const std::string& text, int line_number) {
    std::string where = line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
    const ParsedMoves parsed = ParseMoves(text, n);
    if (parsed.error) {
      err << "zekor: " << where << "cannot read "
          << (parsed.error->token.empty() ? "the turns" : "'" + parsed.error->token + "'")
          << " at position " << parsed.error->position << "\n";
      // Bad input outranks an unreachable state: this overwrites a 1 set by an earlier line, while
      // the check below keeps an unreachable state from replacing a 2.
      status = kBadInputExitStatus;
      return std::string();
    }
    const auto model = ModelAfter(puzzle, parsed.moves);
    const SolveResult result = solver.Solve(model->ModelGrid, puzzle);
    if (result.status != SolveResult::Status::Solved) {
      err << "zekor: " << where << "no turns reach this " << PuzzleName(puzzle) << ": "
          << FaultText(result.fault) << "\n";
      if (status == 0) status = kUnreachableExitStatus;
      return std::string();
    }
    return FormatMoves(result.Moves(), n);
  };

  if (notation) {
    const std::string line = answer(*notation, 0);
    // A single failed notation prints no line at all, unlike the loop below, which prints an empty
    // one so that answer k always belongs to input line k.
    if (status == 0) out << line << "\n" << std::flush;
    return status;
  }
  std::string line;
  for (int number = 1; ReadLine(in, line); ++number) {
    // Input with Windows line ends leaves a '\r' here; without it, a blank line counts as empty
    // and is not parsed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << (line.empty() ? std::string() : answer(line, number)) << "\n" << std::flush;
  }
  return status;
}

int RunScramble(Solver& solver, SolvePuzzle puzzle, int count, RandomSource& random,
                std::ostream& out, std::ostream& err) {
  for (int i = 0; i < count; ++i) {
    // The first failure ends the run; scrambles already printed stay, and a count of 0 prints
    // nothing and succeeds.
    const SolveResult scramble = solver.RandomScramble(puzzle, random);
    if (scramble.status != SolveResult::Status::Solved) {
      err << "zekor: could not make a scramble\n";
      return 1;
    }
    out << FormatMoves(scramble.Moves(), OrderOf(puzzle)) << "\n" << std::flush;
  }
  return 0;
}

std::filesystem::path SolverCacheFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return cache.isEmpty() ? std::filesystem::path() : std::filesystem::path(cache.toStdString());
}

int RunSolverCommand(const CommandLine& command_line) {
  // Qt builds the cache path from this name, so it has to be set before SolverCacheFolder runs.
  QCoreApplication::setApplicationName(kApplicationName);
  Solver solver(SolverCacheFolder());
  const SolvePuzzle puzzle = *PuzzleByName(command_line.puzzle.toStdString());
  if (command_line.action == CommandLine::Action::Scramble) {
    SeededRandom random(SeededRandom::ClockSeed());
    return RunScramble(solver, puzzle, command_line.count, random, std::cout, std::cerr);
  }
  std::optional<std::string> notation;
  // The flag decides, not the text: without it RunSolve reads standard input.
  if (command_line.notation_given) notation = command_line.notation.toStdString();
  return RunSolve(solver, puzzle, notation, std::cin, std::cout, std::cerr);
}
