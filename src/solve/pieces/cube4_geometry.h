#pragma once

// The 4x4x4 as 96 stickers: where each of its block turns takes every sticker, and which
// stickers make up its centre, wing and corner slots. Coordinates are doubled so that cubie
// centres lie at -3, -1, 1, 3: x to the right, y up, z from front to back.

#include <array>
#include <cstdint>
#include <string>

#include "solve/pieces/cube_state.h"

inline constexpr int kCube4Stickers = 96;
inline constexpr int kCube4Centres = 24;
inline constexpr int kCube4Wings = 24;

// Which layers a block turn moves, counted from its face: the face layer, the face and the
// next layer together (Rw), or the next layer alone (2R).
enum class Depth : std::uint8_t { Outer, Wide, Inner };

// One block turn: the face, the depth and how far it turns clockwise (1, 2 or 3 quarters).
struct Cube4Turn {
  Face face = Face::U;
  Depth depth = Depth::Outer;
  std::uint8_t quarters = 1;

  // 0..53: (face * 3 + depth) * 3 + quarters - 1.
  int Index() const {
    return (static_cast<int>(face) * 3 + static_cast<int>(depth)) * 3 + quarters - 1;
  }
  static Cube4Turn FromIndex(int index) {
    return {static_cast<Face>(index / 9), static_cast<Depth>(index / 3 % 3),
            static_cast<std::uint8_t>(index % 3 + 1)};
  }
  // U/D 0, R/L 1, F/B 2: turns about the same axis commute.
  int Axis() const { return static_cast<int>(face) % 3; }
};
inline constexpr int kCube4Turns = 54;

// The turn in the program's notation: "R", "Rw2", "2R'".
std::string TurnText(Cube4Turn turn);

// Each sticker's colour as the face that colour belongs to on the built puzzle (0..5 in Face
// order).
using Facelets = std::array<std::uint8_t, kCube4Stickers>;

struct Cube4Geometry {
  // Doubled coordinates of each sticker: its cubie's centre plus its face's normal.
  std::array<std::array<int, 3>, kCube4Stickers> point{};
  std::array<Face, kCube4Stickers> face{};
  // Where each turn takes each sticker.
  std::array<std::array<std::uint8_t, kCube4Stickers>, kCube4Turns> sticker_to{};

  // Centre slots in the order U, D, R, L, F, B, four to a face, so that the centres of one axis
  // fill one byte of a 24-bit mask.
  std::array<std::uint8_t, kCube4Centres> centre_sticker{};
  std::array<std::array<std::uint8_t, kCube4Centres>, kCube4Turns> centre_to{};

  // Wing slots: 2e and 2e + 1 on the edge e (kEdgeFaces order), 2e the one on the side of the
  // edge that the cross product of the normals of kEdgeFaces[e][0] and [1] points to. A turn
  // keeps a wing slot's side exactly when it takes the slot's first face onto the first face of
  // the slot it reaches. wing_sticker[w]: the sticker on kEdgeFaces[e][0], then on [1].
  std::array<std::array<std::uint8_t, 2>, kCube4Wings> wing_sticker{};
  std::array<std::array<std::uint8_t, kCube4Wings>, kCube4Turns> wing_to{};

  // Corner slots in kCorners order, stickers in kCornerFaces order.
  std::array<std::array<std::uint8_t, 3>, kCorners> corner_sticker{};
};

const Cube4Geometry& Geometry();

// The solved puzzle as built.
Facelets SolvedFacelets();
// The puzzle after `turn` (an index).
Facelets Turned(const Facelets& facelets, int turn);
