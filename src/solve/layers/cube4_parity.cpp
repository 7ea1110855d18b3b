#include "solve/layers/cube4_parity.h"

#include "solve/layers/cube4_layer_turns.h"
#include "solve/layers/cube4_sequences.h"
#include "solve/pieces/cube4_pieces.h"

namespace {

int FlipSum(const CubeState& s) {
  int sum = 0;
  for (int e = 0; e < kEdges; ++e) sum += s.eo[e];
  return sum;
}

template <std::size_t N>
int PermutationParity(const std::array<std::uint8_t, N>& perm) {
  int parity = 0;
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j) parity ^= perm[i] > perm[j];
  return parity;
}

std::vector<Cube4Step> TopTurn(int quarters) {
  if (quarters == 0) return {};
  const Cube4Turn turn{Face::U, Depth::Outer, static_cast<std::uint8_t>(quarters)};
  return {{false, turn.Index()}};
}

CubeState TopTurned(const CubeState& s, int quarters) {
  return quarters == 0 ? s : Apply(s, FaceTurn{Face::U, static_cast<std::uint8_t>(quarters)});
}

// The stage with the top turned by `setup` and then `sequence`.
InsertedStage WithSetup(InsertedStage stage, int setup, const NamedSequence& sequence) {
  if (setup != 0) stage.stage.blocks.push_back(BlockOf(kSetupName, TopTurn(setup)));
  stage.after = TopTurned(stage.after, setup);
  stage.stage.blocks.push_back(BlockOf(sequence.name, StepsOfText(sequence.turns)));
  stage.after = Compose(stage.after, SequenceEffect(sequence.turns));
  return stage;
}

// Whether some turn of the top alone puts every top edge home.
bool TopEdgesOneTurnAway(const CubeState& s) {
  for (int q = 0; q < 4; ++q) {
    const CubeState t = TopTurned(s, q);
    bool home = true;
    for (int e = UR; e <= UB; ++e) home = home && t.ep[e] == e;
    if (home) return true;
  }
  return false;
}

}  // namespace

CubeState SequenceEffect(const char* turns) {
  const Facelets after = AfterSteps(SolvedFacelets(), StepsOfText(turns));
  // The sequences keep the centres where they were built and the edges paired.
  return *ReducedCube(after, Scheme{0, 1, 2, 3, 4, 5});
}

InsertedStage FlipParityStage(const CubeState& state) {
  InsertedStage stage{{kFlipParityName,
                       "Ist oben eine ungerade Zahl von Kanten gekippt, wird eine davon allein "
                       "gekippt, damit sich das Kreuz oben bilden lässt.",
                       {}},
                      state};
  if (FlipSum(state) % 2 == 0) return stage;
  // The top turned so that a flipped edge is in front (one is: the first two layers are done).
  int setup = 0;
  while (setup < 3 && TopTurned(state, setup).eo[UF] == 0) ++setup;
  return WithSetup(stage, setup, kParityFlip);
}

InsertedStage SwapParityStage(const CubeState& state) {
  InsertedStage stage{{kSwapParityName,
                       "Passen die Ecken und die Kanten oben nicht zusammen, werden zwei Kanten "
                       "oben vertauscht.",
                       {}},
                      state};
  if (PermutationParity(state.cp) == PermutationParity(state.ep)) return stage;
  // The top turned so that after the swap the top edges are one turn from home, if it can be.
  for (int setup = 0; setup < 4; ++setup) {
    const InsertedStage tried = WithSetup(stage, setup, kParitySwap);
    if (TopEdgesOneTurnAway(tried.after)) return tried;
  }
  return WithSetup(stage, 0, kParitySwap);
}
