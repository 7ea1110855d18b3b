#include "app/stage_pieces.h"

#include <algorithm>
#include <memory>

#include "puzzle/apply_move.h"
#include "puzzle/state.h"
#include "teach/puzzle_key.h"

namespace {

// The stages in the method's order: cross, first layer, middle layer, the last layer's cross
// and its edges, then its corners.
constexpr int kCross = 0;
constexpr int kFirstLayer = 1;
constexpr int kMiddleLayer = 2;
constexpr int kLastEdgesDone = 4;

}  // namespace

PieceFilter StagePieces(const StepWay& way, const std::vector<SolveResult::Stage>& stages,
                        int current) {
  if (stages.size() < 2 || current < 0 || current > kLastEdgesDone || way.Order() != 3) return {};
  // The puzzle after the cross: its colour on top, the opposite one below.
  auto scratch = std::make_unique<PuzzleState>();
  scratch->ModelGrid = way.Start();
  for (int t = 0; t < stages[1].first && t < way.Turns(); ++t)
    for (const Move& m : way.Turn(t)) ApplyMove(*scratch, m, 3);
  const Colour first = ColourFacing(scratch->ModelGrid.at(3, 2, 2), Pointing::Up);
  const Colour last = ColourFacing(scratch->ModelGrid.at(1, 2, 2), Pointing::Down);
  return [first, last, current](const TCubie& cubie) {
    std::vector<Colour> shown;
    for (int f = 1; f <= 6; ++f) {
      const Colour c = cubie.FaceColour(f);
      if (c != colours::kBlack && std::find(shown.begin(), shown.end(), c) == shown.end())
        shown.push_back(c);
    }
    const bool has_first = std::find(shown.begin(), shown.end(), first) != shown.end();
    const bool has_last = std::find(shown.begin(), shown.end(), last) != shown.end();
    const bool edge = shown.size() == 2;
    if (shown.size() <= 1) return true;  // centres
    switch (current) {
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
