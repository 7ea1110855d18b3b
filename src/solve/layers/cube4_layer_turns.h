#pragma once

// The turns the 4x4x4's layer-by-layer method makes, on the puzzle read as its 96 stickers:
// block turns (R, Rw, 2R) as the notation writes them and whole turns (x, y, z), each as where
// it takes every sticker, so that a sequence of them is one such map.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/move.h"
#include "solve/layers/layers.h"
#include "solve/pieces/cube4_geometry.h"

// One turn: a block turn (an index of Cube4Turn) or a whole turn (an index of WholeTurnMoves).
struct Cube4Step {
  bool whole = false;
  int index = 0;
  friend bool operator==(const Cube4Step&, const Cube4Step&) = default;
};

// Where a sequence of turns takes every sticker: the sticker in place s goes to to[s].
struct StickerMap {
  std::array<std::uint8_t, kCube4Stickers> to{};

  static StickerMap Identity();
  static StickerMap Of(const Cube4Step& step);
  static StickerMap Of(const std::vector<Cube4Step>& steps);
  // This map, then `next`.
  StickerMap Then(const StickerMap& next) const;
  Facelets Apply(const Facelets& facelets) const;
};

// The turns a text such as "Rw U2 x 2R2 Dw'" writes; the texts are this program's own.
std::vector<Cube4Step> StepsOfText(const std::string& text);

// The model's quarter turns of one turn, as SolveResult::turns holds them.
const std::vector<Move>& MovesOfStep(const Cube4Step& step);

// A block of the answer: its name and the turns' quarter turns.
LayerBlock BlockOf(const char* name, const std::vector<Cube4Step>& steps);

// The puzzle after the turns.
Facelets AfterSteps(Facelets facelets, const std::vector<Cube4Step>& steps);

// Every face one colour, in whatever way the puzzle stands.
bool Cube4Solved(const Facelets& facelets);
