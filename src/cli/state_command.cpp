/*
 * Plays the given turns on a solved puzzle, reads the stickers off the resulting model and prints
 * them as one line. Each step that fails returns at once with its own message, so a facelet string
 * is printed only from a complete sheet.
 */
#include "cli/state_command.h"

#include <optional>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/puzzle_input.h"
#include "cli/puzzle_names.h"
#include "solve/pieces/facelets.h"

int RunState(SolvePuzzle puzzle, const std::string& notation, std::ostream& out,
             std::ostream& err) {
  const PuzzleInput read = ReadPuzzleInput(notation, puzzle, SolveInput::Turns);
  if (!read.refusal.empty()) {
    err << "zekor: " << read.refusal << "\n";
    return kBadInputExitStatus;
  }
  const std::optional<FaceletSheet> sheet = SheetOf(read.model->ModelGrid, SheetOrder(puzzle));
  if (!sheet) {
    err << "zekor: the " << NameOf(puzzle) << " cannot be read as stickers\n";
    return 1;
  }
  return PutLine(out, err, FaceletString(*sheet)) ? 0 : kWriteFailedExitStatus;
}
