#include "app/stage_pieces.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "puzzle/apply_move.h"
#include "puzzle/state.h"
#include "teach/puzzle_key.h"

namespace {

// The 3x3x3's stages in the method's order: cross, first layer, middle layer, the last layer's
// cross and its edges, then its corners.
constexpr int kCross = 0;
constexpr int kFirstLayer = 1;
constexpr int kMiddleLayer = 2;
constexpr int kLastCross = 3;
constexpr int kLastEdges = 4;
constexpr int kAll = -1;
// The 4x4x4's stages as those of the 3x3x3 that show the same pieces: its centres and its
// edges' pairing first, each parity stage with the stage after it.
constexpr int kCentres = -2;
constexpr int kPairing = -3;
constexpr int kCube4Stages[] = {kCentres,   kPairing,   kCross,     kFirstLayer, kMiddleLayer,
                                kLastCross, kLastCross, kLastEdges, kLastEdges};

// The colours a cubie shows, each once.
std::vector<Colour> Shown(const TCubie& cubie) {
  std::vector<Colour> shown;
  for (int f = 1; f <= 6; ++f) {
    const Colour c = cubie.FaceColour(f);
    if (c != colours::kBlack && std::find(shown.begin(), shown.end(), c) == shown.end())
      shown.push_back(c);
  }
  return shown;
}

// The puzzle where the way stands after `turns` of its turns.
std::unique_ptr<PuzzleState> After(const StepWay& way, int turns) {
  auto scratch = std::make_unique<PuzzleState>();
  scratch->ModelGrid = way.Start();
  for (int t = 0; t < turns && t < way.Turns(); ++t)
    for (const Move& m : way.Turn(t)) ApplyMove(*scratch, m, way.Order());
  return scratch;
}

// The 2x2x2's first stage builds the first layer: its four corners, those of the colour on top
// once it is built, are in colour. Its later stages place the rest.
PieceFilter PocketStagePieces(const StepWay& way, const std::vector<SolveResult::Stage>& stages,
                              int current) {
  if (current != 0) return {};
  const Colour first =
      ColourFacing(After(way, stages[1].first)->ModelGrid.at(2, 1, 1), Pointing::Up);
  return [first](const TCubie& cubie) {
    const std::vector<Colour> shown = Shown(cubie);
    return std::find(shown.begin(), shown.end(), first) != shown.end();
  };
}

}  // namespace

PieceFilter StagePieces(const StepWay& way, const std::vector<SolveResult::Stage>& stages,
                        int current) {
  const int n = way.Order();
  if (stages.size() < 2 || current < 0) return {};
  if (n == 2) return PocketStagePieces(way, stages, current);
  if (n != 3 && n != 4) return {};
  // The 4x4x4's cross is its third stage.
  const int cross = n == 4 ? 2 : 0;
  int shown_stage = current <= kLastEdges ? current : kAll;
  if (n == 4)
    shown_stage =
        current < static_cast<int>(std::size(kCube4Stages)) ? kCube4Stages[current] : kAll;
  if (stages.size() < static_cast<std::size_t>(cross) + 2 || shown_stage == kAll) return {};
  // The puzzle after the cross: its colour on top, the opposite one below.
  const std::unique_ptr<PuzzleState> scratch = After(way, stages[cross + 1].first);
  const Colour first = ColourFacing(scratch->ModelGrid.at(n, 2, 2), Pointing::Up);
  const Colour last = ColourFacing(scratch->ModelGrid.at(1, 2, 2), Pointing::Down);
  return [first, last, shown_stage](const TCubie& cubie) {
    const std::vector<Colour> shown = Shown(cubie);
    const bool has_first = std::find(shown.begin(), shown.end(), first) != shown.end();
    const bool has_last = std::find(shown.begin(), shown.end(), last) != shown.end();
    const bool edge = shown.size() == 2;  // on the 4x4x4, a wing
    if (shown.size() <= 1) return true;   // centres
    switch (shown_stage) {
      case kCentres:
        return false;
      case kPairing:
        return edge;
      case kCross:
        return edge && has_first;
      case kFirstLayer:
        return has_first;
      case kMiddleLayer:
        return has_first || (edge && !has_last);
      default:  // the last layer's cross and edges
        return has_first || edge;
    }
  };
}
