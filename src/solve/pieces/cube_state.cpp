#include "solve/pieces/cube_state.h"

namespace {

// Each face's clockwise quarter turn as the state it makes of the solved cube. Worked out from
// the geometry: a quarter turn about the face's outward axis carries each position of its layer
// to the next, and each sticker index to the one whose face the turned sticker now shows.
constexpr std::array<CubeState, kFaces> kQuarterTurns{{
    // U
    {{3, 0, 1, 2, 4, 5, 6, 7},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // R
    {{4, 1, 2, 0, 7, 5, 6, 3},
     {2, 0, 0, 1, 1, 0, 0, 2},
     {8, 1, 2, 3, 11, 5, 6, 7, 4, 9, 10, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // F
    {{1, 5, 2, 3, 0, 4, 6, 7},
     {1, 2, 0, 0, 2, 1, 0, 0},
     {0, 9, 2, 3, 4, 8, 6, 7, 1, 5, 10, 11},
     {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}},
    // D
    {{0, 1, 2, 3, 5, 6, 7, 4},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // L
    {{0, 2, 6, 3, 4, 1, 5, 7},
     {0, 1, 2, 0, 0, 2, 1, 0},
     {0, 1, 10, 3, 4, 5, 9, 7, 8, 2, 6, 11},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // B
    {{0, 1, 3, 7, 4, 5, 2, 6},
     {0, 0, 1, 2, 0, 0, 2, 1},
     {0, 1, 2, 11, 4, 5, 6, 10, 8, 9, 3, 7},
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}},
}};

constexpr char kFaceLetters[] = "URFDLB";

}  // namespace

CubeState Compose(const CubeState& a, const CubeState& b) {
  CubeState out;
  for (int i = 0; i < kCorners; ++i) {
    const int from = b.cp[i];
    out.cp[i] = a.cp[from];
    out.co[i] = static_cast<std::uint8_t>((a.co[from] + b.co[i]) % 3);
  }
  for (int i = 0; i < kEdges; ++i) {
    const int from = b.ep[i];
    out.ep[i] = a.ep[from];
    out.eo[i] = static_cast<std::uint8_t>((a.eo[from] + b.eo[i]) % 2);
  }
  return out;
}

CubeState InverseOf(const CubeState& state) {
  CubeState out;
  for (int i = 0; i < kCorners; ++i) {
    const int piece = state.cp[i];
    out.cp[piece] = static_cast<std::uint8_t>(i);
    out.co[piece] = static_cast<std::uint8_t>((3 - state.co[i]) % 3);
  }
  for (int i = 0; i < kEdges; ++i) {
    const int piece = state.ep[i];
    out.ep[piece] = static_cast<std::uint8_t>(i);
    out.eo[piece] = state.eo[i];
  }
  return out;
}

CubeState Apply(const CubeState& state, FaceTurn turn) {
  const CubeState& quarter = kQuarterTurns[static_cast<int>(turn.face)];
  CubeState out = state;
  for (int i = 0; i < turn.quarters % 4; ++i) out = Compose(out, quarter);
  return out;
}

std::string TurnsText(const FaceTurn* turns, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += kFaceLetters[static_cast<int>(turns[i].face)];
    if (turns[i].quarters == 2) text += '2';
    if (turns[i].quarters == 3) text += '\'';
  }
  return text;
}
