/*
 * Reads a model at rest into a sticker sheet and that into pieces, so models and painted sheets
 * pass the same checks.
 */
#include "solve/pieces/model_pieces.h"

#include "solve/pieces/facelets.h"
#include "solve/pieces/sheet_pieces.h"

namespace {

PieceReading ReadModel(const CubieGrid& model, SolvePuzzle puzzle) {
  PieceReading reading;
  const std::optional<FaceletSheet> sheet = SheetOf(model, SheetOrder(puzzle));
  if (!sheet) {
    reading.fault = SolveFault::NotPieces;
    return reading;
  }
  const SheetReading read = ReadSheet(*sheet, puzzle);
  reading.fault = SolveFaultOf(read.check.fault);
  // After a fault these hold only what ReadSheet had filled by then, so the fault must be tested
  // first.
  reading.state = read.state;
  reading.colours = read.colours;
  return reading;
}

}  // namespace

PieceReading ReadCube3(const CubieGrid& model) {
  return ReadModel(model, SolvePuzzle::Cube3);
}

PieceReading ReadCube2(const CubieGrid& model) {
  return ReadModel(model, SolvePuzzle::Cube2);
}
