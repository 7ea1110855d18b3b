#include "solve/pieces/upright_turns.h"

#include <algorithm>

#include "solve/pieces/notation_turns.h"

namespace {

// Outward unit vectors of the faces, in Face order.
constexpr int kFaceVector[kFaces][3] = {{0, 1, 0},  {1, 0, 0},  {0, 0, -1},
                                        {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};

// The face that `face` turns to under the exact quarter turn of `m`, in the same plane and
// sense as the model's own turns: (u, v) goes to (-s v, s u).
int Turned(int face, const Move& m) {
  int p[3] = {kFaceVector[face][0], kFaceVector[face][1], kFaceVector[face][2]};
  const int s = TurnSign(m);
  const int u = m.axis == Axis::X ? 1 : 0;  // x for z and y turns, y for x turns
  const int v = m.axis == Axis::Z ? 1 : 2;  // y for z turns, z for x and y turns
  const int pu = p[u], pv = p[v];
  p[u] = -s * pv;
  p[v] = s * pu;
  for (int f = 0; f < kFaces; ++f)
    if (std::equal(p, p + 3, kFaceVector[f])) return f;
  return face;
}

}  // namespace

FaceColours AfterWholeTurn(const FaceColours& colours, int index) {
  FaceColours now = colours;
  for (const Move& m : WholeTurnMoves(index)) {
    FaceColours next;
    for (int f = 0; f < kFaces; ++f) next.of[Turned(f, m)] = now.of[f];
    now = next;
  }
  return now;
}

std::vector<int> UprightTurns(const FaceColours& colours) {
  // Breadth-first over the 24 ways the puzzle can stand.
  struct Reached {
    FaceColours colours;
    int from;
    int turn;
  };
  std::vector<Reached> reached{{colours, -1, -1}};
  const FaceColours built = BuiltColours();
  for (std::size_t at = 0; at < reached.size(); ++at) {
    if (reached[at].colours.of == built.of) {
      std::vector<int> turns;
      for (int r = static_cast<int>(at); reached[r].from >= 0; r = reached[r].from)
        turns.push_back(reached[r].turn);
      std::reverse(turns.begin(), turns.end());
      return turns;
    }
    for (int turn = 0; turn < kWholeTurns; ++turn) {
      const FaceColours next = AfterWholeTurn(reached[at].colours, turn);
      const bool seen = std::any_of(reached.begin(), reached.end(),
                                    [&](const Reached& r) { return r.colours.of == next.of; });
      if (!seen) reached.push_back({next, static_cast<int>(at), turn});
    }
  }
  return {};  // a mirrored arrangement: no turn reaches it, and the reading refuses it first
}
