#include "solve/layers/layers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

#include "solve/layers/cube4_layers.h"
#include "solve/layers/layer_inserts.h"
#include "solve/layers/layer_sequences.h"
#include "solve/layers/layer_turns.h"
#include "solve/layers/piece_search.h"
#include "solve/layers/pocket_layers.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/model_pieces.h"
#include "solve/pieces/notation_turns.h"
#include "solve/pieces/sheet_pieces.h"
#include "solve/pieces/upright_turns.h"

namespace {

constexpr int kX2 = 1;
constexpr int kY[4] = {-1, 3, 4, 5};  // no turn, y, y2, y'

bool EdgeHome(const CubeState& s, int e) {
  return s.ep[e] == e && s.eo[e] == 0;
}
bool CornerHome(const CubeState& s, int c) {
  return s.cp[c] == c && s.co[c] == 0;
}
bool EdgesHome(const CubeState& s, int from, int to) {
  for (int e = from; e < to; ++e)
    if (!EdgeHome(s, e)) return false;
  return true;
}
bool CornersHome(const CubeState& s, int from, int to) {
  for (int c = from; c < to; ++c)
    if (!CornerHome(s, c)) return false;
  return true;
}

// After the puzzle is turned over: the first layer at the bottom, and the middle layer.
bool BottomDone(const CubeState& s) {
  return EdgesHome(s, DR, DB + 1) && CornersHome(s, DFR, DRB + 1);
}
int MiddleEdgesHome(const CubeState& s) {
  int count = 0;
  for (int e = FR; e <= BR; ++e) count += EdgeHome(s, e);
  return count;
}
bool MiddleDone(const CubeState& s) {
  return BottomDone(s) && MiddleEdgesHome(s) == 4;
}
bool TopCrossDone(const CubeState& s) {
  return MiddleDone(s) && s.eo[UR] == 0 && s.eo[UF] == 0 && s.eo[UL] == 0 && s.eo[UB] == 0;
}
bool TopEdgesDone(const CubeState& s) {
  return MiddleDone(s) && EdgesHome(s, UR, UB + 1);
}
bool TopCornersPlaced(const CubeState& s) {
  if (!TopEdgesDone(s)) return false;
  for (int c = URF; c <= UBR; ++c)
    if (s.cp[c] != c) return false;
  return true;
}

std::vector<LayerTurn> Quarters(Face face, int quarters) {
  if (quarters % 4 == 0) return {};
  LayerTurn turn;
  turn.face = {face, static_cast<std::uint8_t>(quarters % 4)};
  return {turn};
}

LayerTurn Whole(int index) {
  LayerTurn turn;
  turn.whole = true;
  turn.whole_index = index;
  return turn;
}

// A block while it is worked out: its name and turns.
struct Block {
  const char* name;
  std::vector<LayerTurn> turns;
};

// The turns of a named sequence, read from its text once.
const std::vector<LayerTurn>& SequenceTurns(const NamedSequence& sequence) {
  static const NamedSequence* const kAll[] = {&kEdgeRight,      &kEdgeLeft,    &kTopCross,
                                              &kEdgeCycle,      &kCornerCycle, &kCornerTwist,
                                              &kCornerTwistBack};
  static const std::vector<std::vector<LayerTurn>> kTurns = [] {
    std::vector<std::vector<LayerTurn>> turns;
    for (const NamedSequence* one : kAll) turns.push_back(TurnsOfText(one->turns));
    return turns;
  }();
  for (std::size_t i = 0; i < std::size(kAll); ++i)
    if (kAll[i] == &sequence) return kTurns[i];
  std::abort();  // every sequence the stages use is in the list
}

// One round of a stage: a whole turn about the vertical axis, setup turns of the top, and a
// named sequence, each of them perhaps left out.
struct Round {
  int y = 0;      // 0..3: none, y, y2, y'
  int setup = 0;  // quarter turns of U, 0..3
  const NamedSequence* sequence = nullptr;

  std::vector<Block> Blocks() const {
    std::vector<Block> blocks;
    if (y != 0) blocks.push_back({kWholeName, {Whole(kY[y])}});
    if (setup != 0) blocks.push_back({kSetupName, Quarters(Face::U, setup)});
    if (sequence) blocks.push_back({sequence->name, SequenceTurns(*sequence)});
    return blocks;
  }
  // The state after the round, from the state after its whole turn.
  CubeState AfterWholeTurn(CubeState turned) const {
    if (setup != 0) turned = Apply(turned, FaceTurn{Face::U, static_cast<std::uint8_t>(setup)});
    return sequence ? AfterTurns(turned, SequenceTurns(*sequence)) : turned;
  }
  int FaceTurns() const {
    return (setup != 0) + (sequence ? FaceTurnCount(SequenceTurns(*sequence)) : 0);
  }
};

// The rounds, at most `most` of them, that reach `goal` with the fewest face turns (and then
// the fewest whole turns); nothing if none do.
struct RoundSearch {
  std::vector<Round> options;
  std::function<bool(const CubeState&)> goal;
  std::vector<Round> best, path;
  int best_cost = 1 << 20;

  void Go(const CubeState& s, int rounds_left, int cost) {
    if (goal(s)) {
      int wholes = 0, best_wholes = 0;
      for (const Round& r : path) wholes += r.y != 0;
      for (const Round& r : best) best_wholes += r.y != 0;
      if (cost < best_cost || (cost == best_cost && wholes < best_wholes)) {
        best_cost = cost;
        best = path;
      }
      return;
    }
    if (rounds_left == 0) return;
    // The state after each whole turn, worked out once for all the rounds that begin with it.
    std::array<std::optional<CubeState>, 4> turned;
    for (const Round& option : options) {
      const int next_cost = cost + option.FaceTurns();
      if (next_cost > best_cost) continue;
      if (!turned[option.y]) turned[option.y] = option.y == 0 ? s : AfterWhole(s, kY[option.y]);
      path.push_back(option);
      Go(option.AfterWholeTurn(*turned[option.y]), rounds_left - 1, next_cost);
      path.pop_back();
    }
  }
};

std::optional<std::vector<Round>> BestRounds(const CubeState& s, std::vector<Round> options,
                                             std::function<bool(const CubeState&)> goal, int most) {
  RoundSearch search{std::move(options), std::move(goal), {}, {}};
  search.Go(s, most, 0);
  if (search.best_cost == 1 << 20) return std::nullopt;
  return search.best;
}

// The answer while it is worked out: the stages so far and the state they leave.
struct Work {
  CubeState state;
  FaceColours colours;
  std::vector<LayerStage> stages;

  void Begin(const char* name, const char* goal) { stages.push_back({name, goal, {}}); }
  void Add(const Block& block) {
    if (block.turns.empty()) return;
    LayerBlock out{block.name, {}};
    for (const LayerTurn& turn : block.turns) {
      out.turns.push_back(turn.whole ? WholeTurnMoves(turn.whole_index) : MovesOf(turn.face, 3));
      state = AfterTurn(state, turn);
      if (turn.whole) colours = AfterWholeTurn(colours, turn.whole_index);
    }
    stages.back().blocks.push_back(std::move(out));
  }
  void Add(const InsertedStage& inserted) {
    stages.push_back(inserted.stage);
    state = inserted.after;
  }
  void Add(const std::vector<Round>& rounds) {
    for (const Round& round : rounds)
      for (const Block& block : round.Blocks()) Add(block);
  }
};

// Stages 1 and 2: each piece of `pieces` brought home by the fewest turns that keep those
// placed before, the piece that needs fewest first.
void PlaceEach(Work& work, std::vector<PieceId> kept, std::vector<PieceId> pieces) {
  while (!pieces.empty()) {
    std::optional<std::vector<FaceTurn>> best;
    std::size_t best_at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      auto turns = FewestTurnsHome(work.state, kept, pieces[i]);
      if (turns && (!best || turns->size() < best->size())) {
        best = std::move(turns);
        best_at = i;
      }
    }
    if (!best) return;  // cannot happen: a single piece is always within reach
    Block block{kSearchedName, {}};
    for (const FaceTurn& turn : *best) block.turns.push_back(LayerTurn{false, turn, 0});
    work.Add(block);
    kept.push_back(pieces[best_at]);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(best_at));
  }
}

std::vector<Round> MiddleOptions() {
  std::vector<Round> options;
  for (int y = 0; y < 4; ++y)
    for (int setup = 0; setup < 4; ++setup)
      for (const NamedSequence* sequence : {&kEdgeRight, &kEdgeLeft})
        options.push_back({y, setup, sequence});
  return options;
}

void MiddleLayer(Work& work) {
  while (!MiddleDone(work.state)) {
    const int home = MiddleEdgesHome(work.state);
    const auto more = [home](const CubeState& s) {
      return BottomDone(s) && MiddleEdgesHome(s) > home;
    };
    // One edge in one round when it is at the top; one stuck in a wrong place of the middle
    // layer is first taken up by a sequence, then put down.
    auto rounds = BestRounds(work.state, MiddleOptions(), more, 1);
    if (!rounds) rounds = BestRounds(work.state, MiddleOptions(), more, 2);
    if (!rounds) return;
    work.Add(*rounds);
  }
}

void WithSequence(Work& work, const NamedSequence& sequence, bool alone_setups, bool whole,
                  const std::function<bool(const CubeState&)>& goal, int most) {
  std::vector<Round> options;
  for (int turn = 0; turn < 4; ++turn) {
    if (whole) {
      options.push_back({turn, 0, &sequence});
    } else {
      options.push_back({0, turn, &sequence});
      if (alone_setups && turn != 0) options.push_back({0, turn, nullptr});
    }
  }
  if (auto rounds = BestRounds(work.state, options, goal, most)) work.Add(*rounds);
}

// Each twisted top corner in turn brought to the front right and turned, then the top turned
// back.
void TwistCorners(Work& work) {
  for (int step = 0; step < 4; ++step) {
    int setup = 0;
    while (setup < 4 && AfterTurns(work.state, Quarters(Face::U, setup)).co[URF] == 0) ++setup;
    if (setup == 4) break;
    work.Add(Block{kSetupName, Quarters(Face::U, setup)});
    const CubeState once = AfterTurns(work.state, SequenceTurns(kCornerTwist));
    const NamedSequence& twist = once.co[URF] == 0 ? kCornerTwist : kCornerTwistBack;
    work.Add(Block{twist.name, SequenceTurns(twist)});
  }
  for (int setup = 0; setup < 4; ++setup)
    if (AfterTurns(work.state, Quarters(Face::U, setup)) == CubeState{}) {
      work.Add(Block{kSetupName, Quarters(Face::U, setup)});
      break;
    }
}

std::vector<PieceId> Edges(int from, int to) {
  std::vector<PieceId> pieces;
  for (int e = from; e < to; ++e) pieces.push_back({false, e});
  return pieces;
}
std::vector<PieceId> Corners(int from, int to) {
  std::vector<PieceId> pieces;
  for (int c = from; c < to; ++c) pieces.push_back({true, c});
  return pieces;
}

// The stages with the first layer built on the face that the whole turn `first` (or none, -1)
// brings to the top.
// Nothing unless the turns, played on the state, solve it (and stand the cylinder as built).
std::optional<std::vector<LayerStage>> ByLayersFrom(const CubeState& state,
                                                    const FaceColours& colours, SolvePuzzle puzzle,
                                                    int first,
                                                    const LayerInserts* inserts = nullptr) {
  Work work{state, colours, {}};
  work.Begin("Kreuz", "Die vier Kanten um die obere Mitte, jede passend zu den Mitten daneben.");
  if (first >= 0 && !(state == CubeState{})) work.Add(Block{kWholeName, {Whole(first)}});
  PlaceEach(work, {}, Edges(UR, UB + 1));
  work.Begin("Erste Ebene", "Die vier Ecken der oberen Ebene dazu: die erste Ebene ist fertig.");
  PlaceEach(work, Edges(UR, UB + 1), Corners(URF, UBR + 1));
  work.Begin("Mittlere Ebene",
             "Den Würfel wenden und die vier Kanten der mittleren Ebene einsetzen.");
  // Turned over, the first layer at the bottom, the last one on top in view (not needed once
  // solved).
  if (!(work.state == CubeState{})) work.Add(Block{kWholeName, {Whole(kX2)}});
  MiddleLayer(work);
  if (inserts) work.Add(inserts->before_top_cross(work.state));
  work.Begin("Kreuz oben", "Die Kanten der letzten Ebene zeigen ihre Farbe nach oben.");
  WithSequence(work, kTopCross, false, false, TopCrossDone, 3);
  if (inserts) work.Add(inserts->before_top_edges(work.state));
  work.Begin("Kanten oben", "Die Kanten oben stehen an ihrem Platz.");
  WithSequence(work, kEdgeCycle, true, false, TopEdgesDone, 4);
  work.Begin("Ecken oben einsetzen", "Die Ecken oben stehen an ihrem Platz, gleich wie gedreht.");
  WithSequence(work, kCornerCycle, false, true, TopCornersPlaced, 2);
  work.Begin("Ecken oben drehen", "Die Ecken oben richtig gedreht: gelöst.");
  TwistCorners(work);
  if (puzzle == SolvePuzzle::Cylinder) {
    Block upright{kUprightName, {}};
    for (int turn : UprightTurns(work.colours)) upright.turns.push_back(Whole(turn));
    work.Add(upright);
    if (work.colours.of != BuiltColours().of) return std::nullopt;
  }
  if (!(work.state == CubeState{})) return std::nullopt;
  return work.stages;
}

int FaceTurnsOf(const std::vector<LayerStage>& stages) {
  int count = 0;
  for (const LayerStage& stage : stages)
    for (const LayerBlock& block : stage.blocks)
      for (const auto& turn : block.turns)
        count += !turn.empty() && !(turn.front().first == 1 && turn.front().last == 3);
  return count;
}

std::optional<std::vector<LayerStage>> Cube3ByLayers(const CubeState& state,
                                                     const FaceColours& colours, SolvePuzzle puzzle,
                                                     const LayerInserts* inserts = nullptr) {
  // The first layer takes the colour with which the whole way is shortest, turned to the top
  // where the person sees it built: the top's own colour unless another is shorter.
  constexpr int kToTop[] = {-1, 0, 2, 1, 6, 8};  // none, x, x', x2, z, z'
  std::optional<std::vector<LayerStage>> best;
  int best_turns = 0;
  for (int first : kToTop) {
    std::optional<std::vector<LayerStage>> stages =
        ByLayersFrom(state, colours, puzzle, first, inserts);
    if (!stages) continue;
    const int turns = FaceTurnsOf(*stages);
    if (!best || turns < best_turns) {
      best = std::move(stages);
      best_turns = turns;
    }
  }
  return best;
}

}  // namespace

std::optional<std::vector<LayerStage>> SolveStateByLayers(const CubeState& state,
                                                          const FaceColours& colours,
                                                          SolvePuzzle puzzle) {
  switch (puzzle) {
    case SolvePuzzle::Cube2:
      return SolvePocketByLayers(state);
    case SolvePuzzle::Cube3:
    case SolvePuzzle::Cylinder:
      return Cube3ByLayers(state, colours, puzzle);
    case SolvePuzzle::Cube4:
      break;  // read as stickers, not pieces (SolveSheetByLayers)
  }
  return std::nullopt;
}

std::optional<std::vector<LayerStage>> SolveReducedByLayers(const CubeState& state,
                                                            const LayerInserts& inserts) {
  return Cube3ByLayers(state, BuiltColours(), SolvePuzzle::Cube3, &inserts);
}

std::optional<std::vector<LayerStage>> SolveSheetByLayers(const FaceletSheet& sheet,
                                                          SolvePuzzle puzzle) {
  const SheetReading reading = ReadSheet(sheet, puzzle);
  if (!reading.check.ok()) return std::nullopt;
  // The 4x4x4 is worked on its stickers; the others as pieces (each answer checked there).
  if (puzzle == SolvePuzzle::Cube4) return SolveCube4ByLayers(reading.facelets);
  return SolveStateByLayers(reading.state, reading.colours, puzzle);
}

std::optional<std::vector<LayerStage>> SolveByLayers(const CubieGrid& model, SolvePuzzle puzzle) {
  const std::optional<FaceletSheet> sheet = SheetOf(model, SheetOrder(puzzle));
  if (!sheet) return std::nullopt;
  return SolveSheetByLayers(*sheet, puzzle);
}

std::vector<std::vector<Move>> LayerTurns(const std::vector<LayerStage>& stages) {
  std::vector<std::vector<Move>> turns;
  for (const LayerStage& stage : stages)
    for (const LayerBlock& block : stage.blocks)
      turns.insert(turns.end(), block.turns.begin(), block.turns.end());
  return turns;
}
