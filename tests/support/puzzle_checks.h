#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "puzzle/puzzle_kind.h"
#include "puzzle/state.h"

// Checks of the puzzle model shared by the test suites.

// The six directions a sticker can face, in puzzle coordinates.
enum class Facing { Front, Top, Right, Back, Bottom, Left };

// The colour of the face of the cubie in slot (i, j, k) of `model` that faces `dir`, found
// from the turned corners; 0 (black) for an inner face.
Colour StickerFacing(const CubieGrid& model, int n, int i, int j, int k, Facing dir);

// Every slot 1..n holds a cubie whose eight corners lie within `tol` of the corners of that
// slot's rest position.
::testing::AssertionResult SlotsAtRest(const CubieGrid& model, int n, double tol = 1e-9);

// Same corners (within tol) and colours in every slot 1..n, and the same shape codes if asked
// (the cubes leave them as they were).
::testing::AssertionResult SameModel(const CubieGrid& a, const CubieGrid& b, int n,
                                     double tol = 1e-9, bool compare_shape = false);

// Plays every code of the history as the quarter turn it stands for, at once, on a copy of
// the model, and returns the copy's ModelGrid.
CubieGrid ModelAfterHistory(const PuzzleState& state, const PuzzleKind& kind);

// A freshly built solved puzzle of the kind: the cube of order n, or the cylinder.
std::unique_ptr<PuzzleState> SolvedState(const PuzzleKind& kind, bool cylinder = false);

// The history undoes the model back to the solved build.
::testing::AssertionResult HistoryUndoesToSolved(const PuzzleState& state, const PuzzleKind& kind,
                                                 bool cylinder = false);

// Each of the six sides of the order-n cube shows one colour, and the six colours differ: the
// puzzle is solved, in whatever orientation it stands.
::testing::AssertionResult EverySideOneColour(const CubieGrid& model, int n);

// The cylinder shows the solved picture: every sticker as in `solved`, the same shape in every
// slot, and every wedge turned as built (a full cubie's spin in place does not show).
::testing::AssertionResult LooksSolvedCylinder(const CubieGrid& model, const CubieGrid& solved);

// Turns the 3x3x3's front-top-right corner cubie in place by a third of a turn about its
// diagonal: its stickers trade sides, which no turn of the puzzle can do.
void TwistFrontTopRightCorner(CubieGrid& model);
