#pragma once

// A puzzle given by the colours of its stickers, as a person paints it: read, written and
// checked as the facelet string (faces U R F D L B, each row by row), turned into a state the
// solver takes, and into the turns that make the built puzzle show it. No Qt: the window's
// dialog and the command line share it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "solve/pieces/cube_state.h"
#include "solve/solver.h"

// The letters of the faces U R F D L B, in Face order: a facelet string's letters.
inline constexpr char kFaceletLetters[] = "URFDLB";

// The characters a facelet string may hold between and around its letters, which are not read:
// spaces, tabs and line ends.
constexpr bool IsFaceletBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The order of the cube a puzzle is read as: 2, 3 or 4; the cylinder as its 3x3x3 core.
int SheetOrder(SolvePuzzle puzzle);

// Every sticker of an order-n cube, 6·n² of them in facelet-string order: the faces U R F D L
// B, n² each, each face row by row and left to right as seen looking at it. On U the back edge
// is at the top, on D the front edge; on R, F, L and B the up edge.
struct FaceletSheet {
  static constexpr std::int8_t kEmpty = -1;

  int n = 3;
  // The face (0..5 in Face order) whose colour, on the puzzle as built, each sticker shows;
  // kEmpty for a sticker not painted yet.
  std::vector<std::int8_t> sticker;

  // Every sticker empty.
  static FaceletSheet Blank(int n);
  // The solved puzzle as built: every face its own letter.
  static FaceletSheet Solved(int n);

  int size() const { return static_cast<int>(sticker.size()); }
  // The index into `sticker` of the sticker in `row` and `column` (1..n) of `face`.
  int IndexOf(Face face, int row, int column) const {
    return (static_cast<int>(face) * n + row - 1) * n + column - 1;
  }
  std::int8_t& At(Face face, int row, int column) { return sticker[IndexOf(face, row, column)]; }
  std::int8_t At(Face face, int row, int column) const {
    return sticker[IndexOf(face, row, column)];
  }

  friend bool operator==(const FaceletSheet&, const FaceletSheet&) = default;
};

// The puzzle at rest (ModelGrid of an order-n cube) as a sheet; nothing if the model is not at
// rest or shows a colour that is no face's.
std::optional<FaceletSheet> SheetOf(const CubieGrid& model, int n);

// The letters U R F D L B, one a sticker, '.' for an empty one.
std::string FaceletString(const FaceletSheet& sheet);

// What is wrong with a painted puzzle: the first fault found, in the order listed.
enum class FaceletFault {
  None,
  WrongLength,        // the string is not 6·n² letters long (reading a string only)
  BadLetter,          // a character other than U R F D L B or '.' (reading a string only)
  EmptySticker,       // stickers not painted
  ColourCount,        // a colour on more or fewer than n² stickers
  CentreArrangement,  // 3x3x3: centres that no turn of the built puzzle shows (a mirror, ...)
  RepeatedColour,     // one colour twice on one piece
  OppositeColours,    // colours of two opposite faces on one piece
  MirroredCorner,     // a corner whose colours run round the wrong way: the mirror of one
  DuplicatePiece,     // a piece that is there twice (so another is missing)
  CornerTwist,        // the corners' twist does not add up: one corner turned in place
  EdgeFlip,           // the edges' flip does not add up (3x3x3 and cylinder)
  Parity,             // two pieces swapped: corners and edges of unlike parity (3x3x3, cylinder)
  UnpairedWing,       // 4x4x4: an edge whose two wings are not there once each
};

struct FaceletCheck {
  FaceletFault fault = FaceletFault::None;
  // The stickers the fault concerns, as indices into FaceletSheet::sticker, ascending: the
  // empty ones; those of a colour too many or too few; the pieces or centres at fault. For
  // WrongLength none; for BadLetter the 0-based position of the character.
  std::vector<int> stickers;

  bool ok() const { return fault == FaceletFault::None; }
};

// A string read into a sheet for a puzzle of order n, or the fault (WrongLength, BadLetter)
// that stops it. Spaces, tabs and line ends around and inside the string are not read.
struct FaceletParse {
  std::optional<FaceletSheet> sheet;
  FaceletCheck check;
};
FaceletParse ParseFaceletString(std::string_view text, int n);

// Whether turns reach the painted puzzle (held in any way: the 3x3x3's centres may show any
// turn of the whole, never its mirror), and if not, the first fault and its stickers.
// 4x4x4 parity cases (a lone flipped pair of wings, two pairs swapped) are states turns reach.
FaceletCheck CheckFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle);

// The SolveFault the solver reports for a check's fault (NotPieces for the faults before
// CornerTwist, EdgeFlip for UnpairedWing).
SolveFault SolveFaultOf(FaceletFault fault);

// The quarter turns, whole-puzzle turns first, that take the built puzzle to exactly the
// painted sheet: the turn of the whole that the answer leaves the puzzle in, then the answer
// undone. `answer` is Solver::SolveFacelets's for this sheet. For 2x2x2, 3x3x3 and 4x4x4 the
// turns are played on a built model and nothing is returned unless they give the sheet; the
// cylinder's (on its 3x3x3 core) are left to the caller to check.
std::optional<std::vector<Move>> MovesToSheet(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                              const SolveResult& answer);
