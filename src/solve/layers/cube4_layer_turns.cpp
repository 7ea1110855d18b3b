/*
 * Gives each step of the 4x4x4 two forms: a map of where its stickers go, and the quarter turns an
 * answer holds. StepsOfText reads notation into steps, StickerMap::Of looks them up in a table
 * built once and folds a sequence into one map, and AfterSteps applies that map to a puzzle.
 * MovesOfStep and BlockOf turn the same steps into moves.
 */
#include "solve/layers/cube4_layer_turns.h"

#include <cstdlib>
#include <sstream>

#include "puzzle/notation.h"
#include "solve/pieces/notation_turns.h"

namespace {

// A whole turn as its two halves: x is Rw with Lw the other way, y Uw with Dw, z Fw with Bw.
std::array<int, 2> HalvesOf(int whole) {
  constexpr Face kFirst[3] = {Face::R, Face::U, Face::F};
  constexpr Face kSecond[3] = {Face::L, Face::D, Face::B};
  // Three numbers go to each axis: 5 is axis 1 with 3 quarters, so Uw makes 3 and Dw 4 - 3 = 1.
  const int quarters = whole % 3 + 1;
  const Cube4Turn a{kFirst[whole / 3], Depth::Wide, static_cast<std::uint8_t>(quarters)};
  const Cube4Turn b{kSecond[whole / 3], Depth::Wide, static_cast<std::uint8_t>(4 - quarters)};
  return {a.Index(), b.Index()};
}

std::vector<std::vector<Move>> WholeMovesOfCube4() {
  std::vector<std::vector<Move>> table;
  for (int i = 0; i < kWholeTurns; ++i) {
    std::vector<Move> moves = WholeTurnMoves(i);
    for (Move& m : moves) m.last = 4;  // the 3x3x3's layers 1..3 are the 4x4x4's 1..4
    table.push_back(std::move(moves));
  }
  return table;
}

}  // namespace

StickerMap StickerMap::Identity() {
  StickerMap map;
  for (int s = 0; s < kCube4Stickers; ++s) map.to[s] = static_cast<std::uint8_t>(s);
  return map;
}

StickerMap StickerMap::Of(const Cube4Step& step) {
  static const std::array<StickerMap, kCube4Turns + kWholeTurns> kMaps = [] {
    std::array<StickerMap, kCube4Turns + kWholeTurns> maps{};
    for (int t = 0; t < kCube4Turns; ++t) maps[t].to = Geometry().sticker_to[t];
    for (int w = 0; w < kWholeTurns; ++w) {
      const auto halves = HalvesOf(w);
      // The block turns' maps must be filled before this reads them. The halves move separate
      // layers, so their order does not matter.
      maps[kCube4Turns + w] = maps[halves[0]].Then(maps[halves[1]]);
    }
    return maps;
  }();
  return kMaps[step.whole ? kCube4Turns + step.index : step.index];
}

StickerMap StickerMap::Of(const std::vector<Cube4Step>& steps) {
  StickerMap map = Identity();
  for (const Cube4Step& step : steps) map = map.Then(Of(step));
  return map;
}

StickerMap StickerMap::Then(const StickerMap& next) const {
  StickerMap map;
  // A sticker goes to to[s] first and from there where `next` takes it; swapped, the turns would
  // play in reverse order.
  for (int s = 0; s < kCube4Stickers; ++s) map.to[s] = next.to[to[s]];
  return map;
}

Facelets StickerMap::Apply(const Facelets& facelets) const {
  Facelets out{};
  // `to` has to be a permutation: a place no sticker goes to would keep the zero of out{}.
  for (int s = 0; s < kCube4Stickers; ++s) out[to[s]] = facelets[s];
  return out;
}

std::vector<Cube4Step> StepsOfText(const std::string& text) {
  std::vector<Cube4Step> steps;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    std::size_t at = 0;
    Depth depth = Depth::Outer;
    // A leading 2 means the inner layer, a trailing one a half turn: 2R2 gives Inner, R and 2
    // quarters.
    if (word[at] == '2') {
      depth = Depth::Inner;
      ++at;
    }
    static const std::string kLetters = "URFDLBxyz";
    // The position is cast to Face below, so the first six letters must keep that enum's order. A
    // lone 2 leaves no letter and ends as npos.
    const std::size_t letter = at < word.size() ? kLetters.find(word[at++]) : std::string::npos;
    if (at < word.size() && word[at] == 'w') {
      depth = Depth::Wide;
      ++at;
    }
    int quarters = 1;
    if (at < word.size()) quarters = word[at++] == '2' ? 2 : 3;
    // The texts are fixed in this program; a bad one is its own fault.
    if (letter == std::string::npos || at != word.size() || (letter >= 6 && depth != Depth::Outer))
      std::abort();
    if (letter >= 6) {
      // y' is letter 7 with 3 quarters: (7 - 6) * 3 + 3 - 1 = 5, which HalvesOf splits again.
      steps.push_back({true, static_cast<int>(letter - 6) * 3 + quarters - 1});
    } else {
      const Cube4Turn turn{static_cast<Face>(letter), depth, static_cast<std::uint8_t>(quarters)};
      steps.push_back({false, turn.Index()});
    }
  }
  return steps;
}

const std::vector<Move>& MovesOfStep(const Cube4Step& step) {
  static const std::vector<std::vector<Move>> kWhole = WholeMovesOfCube4();
  return step.whole ? kWhole[step.index] : MovesOf(Cube4Turn::FromIndex(step.index));
}

LayerBlock BlockOf(const char* name, const std::vector<Cube4Step>& steps) {
  LayerBlock block{name, {}};
  for (const Cube4Step& step : steps) block.turns.push_back(MovesOfStep(step));
  return block;
}

Facelets AfterSteps(Facelets facelets, const std::vector<Cube4Step>& steps) {
  return StickerMap::Of(steps).Apply(facelets);
}

bool Cube4Solved(const Facelets& facelets) {
  const Cube4Geometry& g = Geometry();
  for (int s = 0; s < kCube4Stickers; ++s) {
    // Stickers are stored face by face, 96 / 6 = 16 to each, so those of face 2 are compared with
    // sticker 32.
    const int first = static_cast<int>(g.face[s]) * (kCube4Stickers / kFaces);
    if (facelets[s] != facelets[first]) return false;
  }
  return true;
}
