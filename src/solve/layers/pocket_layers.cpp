#include "solve/layers/pocket_layers.h"

#include <array>
#include <cstdlib>
#include <string>

#include "puzzle/notation.h"
#include "solve/layers/layer_sequences.h"
#include "solve/layers/layer_turns.h"
#include "solve/layers/piece_search.h"
#include "solve/pieces/notation_turns.h"

namespace {

constexpr int kX2 = 1;
// The whole turns that bring each face to the top: none, x, x', x2, z, z'.
constexpr int kToTop[] = {-1, 0, 2, 1, 6, 8};
constexpr int kY[4] = {-1, 3, 4, 5};  // no turn, y, y2, y'
// Rounds of "Ecken oben einsetzen" searched at most: every arrangement is placed within them.
constexpr int kMostRounds = 3;

bool CornerHome(const CubeState& s, int c) {
  return s.cp[c] == c && s.co[c] == 0;
}
bool CornersHome(const CubeState& s, int from, int to) {
  for (int c = from; c < to; ++c)
    if (!CornerHome(s, c)) return false;
  return true;
}
// The edges of the state are not the 2x2x2's: only the corners count.
bool Solved(const CubeState& s) {
  return CornersHome(s, URF, DRB + 1);
}
// Turned over: the first layer at the bottom, and the top corners each at its place.
bool TopCornersPlaced(const CubeState& s) {
  if (!CornersHome(s, DFR, DRB + 1)) return false;
  for (int c = URF; c <= UBR; ++c)
    if (s.cp[c] != c) return false;
  return true;
}

// The same puzzle, its corners' homes taken `quarters` places on about the vertical axis. With
// no centres, where the first layer's corners are built is free: each of these four is one
// way of building it round the top.
CubeState HomesTurned(CubeState s, int quarters) {
  // Round the top and, below each, round the bottom: a turn of the whole, no mirror image. A
  // corner's sticker on the top or bottom stays there, so its twist is the same.
  constexpr std::uint8_t kNext[kCorners] = {UFL, ULB, UBR, URF, DLF, DBL, DRB, DFR};
  for (int q = 0; q < quarters; ++q)
    for (std::uint8_t& home : s.cp) home = kNext[home];
  return s;
}

LayerTurn Whole(int index) {
  LayerTurn turn;
  turn.whole = true;
  turn.whole_index = index;
  return turn;
}

std::vector<LayerTurn> TopQuarters(int quarters) {
  if (quarters % 4 == 0) return {};
  LayerTurn turn;
  turn.face = {Face::U, static_cast<std::uint8_t>(quarters % 4)};
  return {turn};
}

const std::vector<LayerTurn>& SequenceTurns(const NamedSequence& sequence) {
  static const std::vector<LayerTurn> kCycle = TurnsOfText(kCornerCycle.turns);
  static const std::vector<LayerTurn> kTwist = TurnsOfText(kCornerTwist.turns);
  static const std::vector<LayerTurn> kTwistBack = TurnsOfText(kCornerTwistBack.turns);
  if (&sequence == &kCornerCycle) return kCycle;
  if (&sequence == &kCornerTwist) return kTwist;
  if (&sequence == &kCornerTwistBack) return kTwistBack;
  std::abort();  // the stages use no other
}

// The answer while it is worked out: the stages so far, the state they leave, and their length.
struct Work {
  CubeState state;
  std::vector<LayerStage> stages;
  int face_turns = 0;
  int entries = 0;

  void Begin(const char* name, const char* goal) { stages.push_back({name, goal, {}}); }
  void Add(const char* name, const std::vector<LayerTurn>& turns) {
    if (turns.empty()) return;
    LayerBlock out{name, {}};
    for (const LayerTurn& turn : turns) {
      out.turns.push_back(turn.whole ? PocketWholeMoves(turn.whole_index) : MovesOf(turn.face, 2));
      state = AfterTurn(state, turn);
      face_turns += !turn.whole;
      ++entries;
    }
    stages.back().blocks.push_back(std::move(out));
  }
  void Add(const NamedSequence& sequence) { Add(sequence.name, SequenceTurns(sequence)); }
};

// "Erste Ebene": each top corner brought home by the fewest turns that keep those placed
// before, the corner that needs fewest first; none begins with a turn of the face the one
// before ended with (the two would read as one, "F2 F'").
void PlaceTopLayer(Work& work) {
  std::vector<PieceId> kept;
  std::vector<PieceId> pieces{{true, URF}, {true, UFL}, {true, ULB}, {true, UBR}};
  std::optional<Face> last;
  while (!pieces.empty()) {
    std::optional<std::vector<FaceTurn>> best;
    std::size_t best_at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      auto turns = FewestTurnsHome(work.state, kept, pieces[i], last);
      if (turns && (!best || turns->size() < best->size())) {
        best = std::move(turns);
        best_at = i;
      }
    }
    if (!best) return;  // cannot happen: a single corner is always within reach
    if (!best->empty()) last = best->back().face;
    std::vector<LayerTurn> turns;
    for (const FaceTurn& turn : *best) turns.push_back(LayerTurn{false, turn, 0});
    work.Add(kSearchedName, turns);
    kept.push_back(pieces[best_at]);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(best_at));
  }
}

// "Ecken oben einsetzen": rounds of a whole turn about the vertical (the corner that is to stay
// held at the front right) and the corner cycle, then setup turns of the top that bring the
// corners round to their places; the fewest face turns, then the fewest whole turns. A setup
// before a cycle would do no more than a whole turn does and read as "U' U R ...".
struct CycleSearch {
  std::vector<int> path, best;  // per round its whole turn, 0..3: none, y, y2, y'
  int best_setup = 0;
  int best_cost = 1 << 20;
  int best_wholes = 0;

  void Go(const CubeState& s, int rounds_left, int cost) {
    int wholes = 0;
    for (int y : path) wholes += y != 0;
    for (int setup = 0; setup < 4; ++setup) {
      const int total = cost + (setup != 0);
      if (total > best_cost || (total == best_cost && wholes >= best_wholes)) continue;
      if (!TopCornersPlaced(AfterTurns(s, TopQuarters(setup)))) continue;
      best = path;
      best_setup = setup;
      best_cost = total;
      best_wholes = wholes;
    }
    if (rounds_left == 0) return;
    const std::vector<LayerTurn>& cycle = SequenceTurns(kCornerCycle);
    const int next_cost = cost + FaceTurnCount(cycle);
    if (next_cost > best_cost) return;
    for (int y = 0; y < 4; ++y) {
      path.push_back(y);
      const CubeState held = y == 0 ? s : AfterWhole(s, kY[y]);
      Go(AfterTurns(held, cycle), rounds_left - 1, next_cost);
      path.pop_back();
    }
  }
};

void PlaceTopCorners(Work& work) {
  CycleSearch search;
  search.Go(work.state, kMostRounds, 0);
  for (int y : search.best) {
    if (y != 0) work.Add(kWholeName, {Whole(kY[y])});
    work.Add(kCornerCycle);
  }
  work.Add(kSetupName, TopQuarters(search.best_setup));
}

// "Ecken oben drehen": each twisted top corner in turn brought to the front right and turned,
// then the top turned to its place.
void TwistCorners(Work& work) {
  for (int step = 0; step < 4; ++step) {
    int setup = 0;
    while (setup < 4 && AfterTurns(work.state, TopQuarters(setup)).co[URF] == 0) ++setup;
    if (setup == 4) break;
    work.Add(kSetupName, TopQuarters(setup));
    const CubeState once = AfterTurns(work.state, SequenceTurns(kCornerTwist));
    work.Add(once.co[URF] == 0 ? kCornerTwist : kCornerTwistBack);
  }
  for (int setup = 0; setup < 4; ++setup)
    if (Solved(AfterTurns(work.state, TopQuarters(setup)))) {
      work.Add(kSetupName, TopQuarters(setup));
      break;
    }
}

// The stages with the first layer built on the face that the whole turn `first` (or none, -1)
// brings to the top, its corners' homes taken `quarters` places round. Nothing unless the
// turns, played on the state, solve it.
std::optional<Work> ByLayersFrom(const CubeState& state, int first, int quarters) {
  Work work{state, {}};
  work.Begin("Erste Ebene",
             "Die vier Ecken einer Farbe oben, jede passend zu den Ecken daneben: die erste Ebene "
             "ist fertig.");
  if (first >= 0 && !Solved(state)) work.Add(kWholeName, {Whole(first)});
  work.state = HomesTurned(work.state, quarters);
  PlaceTopLayer(work);
  work.Begin("Ecken oben einsetzen",
             "Den Würfel wenden und die Ecken oben an ihren Platz bringen, passend zur ersten "
             "Ebene, gleich wie gedreht.");
  // Turned over, the first layer at the bottom, the last one on top in view (not needed once
  // solved).
  if (!Solved(work.state)) work.Add(kWholeName, {Whole(kX2)});
  PlaceTopCorners(work);
  work.Begin("Ecken oben drehen", "Die Ecken oben richtig gedreht: gelöst.");
  TwistCorners(work);
  if (!Solved(work.state)) return std::nullopt;
  return work;
}

}  // namespace

std::optional<std::vector<LayerStage>> SolvePocketByLayers(const CubeState& state) {
  // The first layer takes the colour, and the place round the top, with which the whole way is
  // shortest; then the fewest whole turns.
  std::optional<Work> best;
  for (int first : kToTop)
    for (int quarters = 0; quarters < 4; ++quarters) {
      std::optional<Work> work = ByLayersFrom(state, first, quarters);
      if (work && (!best || work->face_turns < best->face_turns ||
                   (work->face_turns == best->face_turns && work->entries < best->entries)))
        best = std::move(work);
    }
  if (!best) return std::nullopt;
  return std::move(best->stages);
}

const std::vector<Move>& PocketWholeMoves(int index) {
  static const std::array<std::vector<Move>, kWholeTurns> kTable = [] {
    std::array<std::vector<Move>, kWholeTurns> table;
    const char* const kSuffix[3] = {"", "2", "'"};
    for (int i = 0; i < kWholeTurns; ++i) {
      ParsedMoves parsed = ParseMoves(std::string(1, "xyz"[i / 3]) + kSuffix[i % 3], 2);
      if (!parsed.ok()) std::abort();  // fixed texts
      table[i] = std::move(parsed.moves);
    }
    return table;
  }();
  return kTable[index];
}
