/*
 * Turns moves into a sticker string and sticker strings into moves, for use from the command line.
 * RunState reads the turns, applies them to a model and prints its stickers; RunFaceletSolve
 * checks each string before the solver sees it and prints the turns found. Answers go to `out` and
 * complaints to `err`, so the output can be piped on. RunFaceletCommand picks between the two and
 * hands them the standard streams.
 */
#include "app/facelet_command.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>

#include "app/command_line.h"
#include "app/printable_bytes.h"
#include "app/puzzle_table.h"
#include "app/solve_command.h"
#include "app/version.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"

namespace {

// Indexed by colour number, so the order has to stay that of the sheet's colours.
constexpr char kLetters[] = "URFDLB";

const char* NameOf(SolvePuzzle puzzle) {
  return EntryOf(puzzle).command_name;
}

// " (stickers 3, 10, 21)": the places counted from 1 along the string.
std::string Places(const std::vector<int>& stickers) {
  if (stickers.empty()) return "";
  std::string text = stickers.size() == 1 ? " (sticker " : " (stickers ";
  for (std::size_t s = 0; s < stickers.size(); ++s) {
    if (s > 0) text += ", ";
    text += std::to_string(stickers[s] + 1);
  }
  return text + ")";
}

// Counts bytes other than blanks, tabs and line ends: "UU RR\n" gives 4. A letter that takes two
// bytes in UTF-8 counts twice.
std::size_t StickersIn(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += !(c == ' ' || c == '\t' || c == '\n' || c == '\r');
  return count;
}

}  // namespace

// `text` must be the very string `check` was made from: the length is counted in it, a bad letter
// is looked up in it, and the colours are counted by parsing it again.
std::string FaceletFaultText(const FaceletCheck& check, const std::string& text,
                             SolvePuzzle puzzle) {
  const int n = SheetOrder(puzzle);
  const std::string places = Places(check.stickers);
  switch (check.fault) {
    case FaceletFault::None:
      return "nothing is wrong";
    case FaceletFault::WrongLength:
      return "the string has " + std::to_string(StickersIn(text)) + " stickers, the " +
             NameOf(puzzle) + " " + std::to_string(6 * n * n);
    case FaceletFault::BadLetter: {
      // Here the entry is an index into the raw text, not a sticker of a sheet: 4 means the fifth
      // character, reported as position 5.
      const std::size_t at = check.stickers.empty() ? 0 : check.stickers.front();
      std::string message = "'";
      if (at < text.size()) message += text[at];
      message += "' at position " + std::to_string(at + 1) + " is none of U R F D L B";
      return message;
    }
    case FaceletFault::EmptySticker:
      return "stickers are empty" + places;
    case FaceletFault::ColourCount: {
      // The check does not say how often each colour occurs, so the string is parsed once more to
      // count them. On a 3x3x3 with ten U and eight R the text ends "U on 10, R on 8"; colours
      // with the right count are left out.
      const FaceletParse parse = ParseFaceletString(text, n);
      std::array<int, kFaces> count{};
      if (parse.sheet)
        for (std::int8_t c : parse.sheet->sticker)
          if (c >= 0) ++count[c];
      std::string counts;
      for (int c = 0; c < kFaces; ++c)
        if (count[c] != n * n)
          counts += std::string(counts.empty() ? "" : ", ") + kLetters[c] + " on " +
                    std::to_string(count[c]);
      return "each colour belongs on " + std::to_string(n * n) + " stickers: " + counts;
    }
    case FaceletFault::CentreArrangement:
      return "the centres stand as on no real cube" + places;
    case FaceletFault::RepeatedColour:
      return "a piece shows one colour twice" + places;
    case FaceletFault::OppositeColours:
      return "a piece shows the colours of two opposite faces" + places;
    case FaceletFault::MirroredCorner:
      return "a corner is the mirror image of a real one" + places;
    case FaceletFault::DuplicatePiece:
      return "a piece is there twice" + places;
    case FaceletFault::CornerTwist:
      return "a corner is twisted in place" + places;
    case FaceletFault::EdgeFlip:
      return "an edge is flipped in place" + places;
    case FaceletFault::Parity:
      return "two pieces are swapped" + places;
    case FaceletFault::UnpairedWing:
      return "wings do not pair into edges" + places;
  }
  // Reached only by a value outside the cases above. As the switch has no default, a compiler can
  // warn when a new fault is not handled.
  return "it cannot be read";
}

// Prints nothing on `out` unless every step succeeds: unreadable turns end with the bad-input
// status, a model that gives no sheet with 1, a failed write with its own status.
int RunState(SolvePuzzle puzzle, const std::string& notation, std::ostream& out,
             std::ostream& err) {
  const int n = SheetOrder(puzzle);
  const ParsedMoves parsed = ParseMoves(notation, n);
  if (parsed.error) {
    err << "zekor: cannot read ";
    // An empty token means there is no piece of text to quote; the position is given either way.
    if (parsed.error->token.empty()) {
      err << "the turns";
    } else {
      err << "'" << PrintableBytes(parsed.error->token) << "'";
    }
    err << " at position " << parsed.error->position << "\n";
    return kBadInputExitStatus;
  }
  const auto state = ModelAfter(EntryOf(puzzle), parsed.moves);
  const std::optional<FaceletSheet> sheet = SheetOf(state->ModelGrid, n);
  if (!sheet) {
    err << "zekor: the " << NameOf(puzzle) << " cannot be read as stickers\n";
    return 1;
  }
  return PutLine(out, err, FaceletString(*sheet)) ? 0 : kWriteFailedExitStatus;
}

// The lambda `answer` handles one string and returns its turns or nullopt; AnswerLines takes it
// along with the given string and the input stream. As the lambda can only return an answer, it
// leaves its exit status in `status`, captured by reference.
int RunFaceletSolve(Solver& solver, SolvePuzzle puzzle, const std::optional<std::string>& facelets,
                    std::istream& in, std::ostream& out, std::ostream& err) {
  const int n = SheetOrder(puzzle);
  int status = 0;
  // One answer, and whether there is one (the reason for none is on `err`).
  const auto answer = [&](const std::string& text, int line_number) -> std::optional<std::string> {
    // Line number 0 stands for a string that came without lines, and its messages carry no "line
    // N: ".
    const std::string where = line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
    const FaceletParse parse = ParseFaceletString(text, n);
    FaceletCheck check = parse.check;
    // Without a sheet the parser's own fault stands; with one, the check of the pieces replaces
    // it. The solve below dereferences the sheet, so it relies on a failed parse carrying a fault.
    if (parse.sheet) check = CheckFacelets(*parse.sheet, puzzle);
    if (!check.ok()) {
      err << "zekor: " << where << "refused " << NameOf(puzzle) << ": "
          << FaceletFaultText(check, text, puzzle) << "\n";
      // The highest status is kept, so a good line after a refused one does not turn the result
      // back into success.
      status = std::max(status, kBadInputExitStatus);
      return std::nullopt;
    }
    const SolveResult result = solver.SolveFacelets(*parse.sheet, puzzle);
    // Said before the result is looked at, so it is also heard when no solution was found.
    SayTablesNotKept(solver, err);
    if (result.status != SolveResult::Status::Solved) {
      status =
          std::max(status, ReportNoAnswer(result, puzzle, line_number, solver.CacheFolder(), err));
      return std::nullopt;
    }
    return FormatMoves(result.Moves(), n);
  };

  const int written = AnswerLines(facelets, in, out, err, answer);
  // A failure in writing outranks whatever the single strings reported.
  return written != 0 ? written : status;
}

int RunFaceletCommand(const CommandLine& command_line) {
  // Set before the solver is made, as Qt builds the application name into standard locations such
  // as its cache folder.
  QCoreApplication::setApplicationName(kApplicationName);
  const SolvePuzzle puzzle = *PuzzleByName(command_line.puzzle.toStdString());
  if (command_line.action == CommandLine::Action::State)
    return RunState(puzzle, command_line.notation.toStdString(), std::cout, std::cerr);
  const std::unique_ptr<Solver> solver = CommandLineSolver(puzzle, true);
  std::optional<std::string> facelets;
  // A string given but empty is still passed on as a string; nullopt means that none was given.
  if (command_line.notation_given) facelets = command_line.notation.toStdString();
  return RunFaceletSolve(*solver, puzzle, facelets, std::cin, std::cout, std::cerr);
}
