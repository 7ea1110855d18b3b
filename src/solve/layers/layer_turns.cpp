#include "solve/layers/layer_turns.h"

#include <array>
#include <cstdlib>
#include <sstream>

#include "solve/pieces/piece_checks.h"
#include "solve/pieces/upright_turns.h"

namespace {

// Where each face goes under each whole turn, taken from how the turn carries the colours so
// that it agrees with the model's own whole turns.
using FaceMap = std::array<int, kFaces>;

const std::array<FaceMap, 9>& WholeFaceMaps() {
  static const std::array<FaceMap, 9> kMaps = [] {
    std::array<FaceMap, 9> maps{};
    const FaceColours built = BuiltColours();
    for (int index = 0; index < 9; ++index) {
      const FaceColours after = AfterWholeTurn(built, index);
      for (int f = 0; f < kFaces; ++f) maps[index][f] = after.FaceOf(built.of[f]);
    }
    return maps;
  }();
  return kMaps;
}

Face Mapped(const FaceMap& map, Face face) {
  return static_cast<Face>(map[static_cast<int>(face)]);
}

// The piece in position `to` after the turn: the stickers there were those of the position
// the turn brought there; each is named by the face its piece now belongs on.
template <std::size_t K, std::size_t P>
void Carry(const FaceMap& map, const FaceMap& back, const std::array<std::array<Face, K>, P>& homes,
           const std::uint8_t* perm, const std::uint8_t* orient, std::uint8_t* new_perm,
           std::uint8_t* new_orient) {
  for (std::size_t to = 0; to < P; ++to) {
    std::array<Face, K> from_faces{};
    for (std::size_t t = 0; t < K; ++t) from_faces[t] = Mapped(back, homes[to][t]);
    std::uint8_t from = 0, start = 0;
    FindPiece(homes, from_faces, from, start);
    // Sticker t of `to` was sticker (t - start) of `from`, where lies the piece's sticker
    // (t - start - orient) of its home.
    std::array<Face, K> now{};
    for (std::size_t t = 0; t < K; ++t) {
      const std::size_t own = (t + 2 * K - start - orient[from]) % K;
      now[t] = Mapped(map, homes[perm[from]][own]);
    }
    FindPiece(homes, now, new_perm[to], new_orient[to]);
  }
}

}  // namespace

std::vector<LayerTurn> TurnsOfText(const std::string& text) {
  std::vector<LayerTurn> turns;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    static const std::string kFaceLetters = "URFDLB";
    const std::size_t face = kFaceLetters.find(word[0]);
    // The texts are fixed in this program; a bad one is its own fault.
    if (face == std::string::npos || word.size() > 2) std::abort();
    LayerTurn turn;
    turn.face.face = static_cast<Face>(face);
    turn.face.quarters = word.size() == 1 ? 1 : word[1] == '2' ? 2 : 3;
    turns.push_back(turn);
  }
  return turns;
}

CubeState AfterWhole(const CubeState& state, int index) {
  const FaceMap& map = WholeFaceMaps()[index];
  FaceMap back{};
  for (int f = 0; f < kFaces; ++f) back[map[f]] = f;
  CubeState next;
  Carry(map, back, kCornerFaces, state.cp.data(), state.co.data(), next.cp.data(), next.co.data());
  Carry(map, back, kEdgeFaces, state.ep.data(), state.eo.data(), next.ep.data(), next.eo.data());
  return next;
}

CubeState AfterTurn(const CubeState& state, const LayerTurn& turn) {
  return turn.whole ? AfterWhole(state, turn.whole_index) : Apply(state, turn.face);
}

CubeState AfterTurns(CubeState state, const std::vector<LayerTurn>& turns) {
  for (const LayerTurn& turn : turns) state = AfterTurn(state, turn);
  return state;
}

int FaceTurnCount(const std::vector<LayerTurn>& turns) {
  int count = 0;
  for (const LayerTurn& turn : turns) count += !turn.whole;
  return count;
}
