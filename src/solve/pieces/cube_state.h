#pragma once

// A 3x3x3 (or, by its corners alone, a 2x2x2) as pieces: which piece sits in each position and
// how it is turned there. Faces are seen from outside; clockwise is as seen looking at a face.

#include <array>
#include <cstdint>
#include <string>

enum class Face : std::uint8_t { U, R, F, D, L, B };
inline constexpr int kFaces = 6;

// Positions, and the pieces at home there. The stickers of each position are listed clockwise,
// starting on the U or D face for corners and for the U/D edges, on F or B for the middle
// edges; the piece's own stickers are listed in the same way for its home.
enum Corner : std::uint8_t { URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB };
enum Edge : std::uint8_t { UR, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR };
inline constexpr int kCorners = 8;
inline constexpr int kEdges = 12;

// Sticker faces of each position, in the order above.
inline constexpr std::array<std::array<Face, 3>, kCorners> kCornerFaces{{
    {Face::U, Face::R, Face::F},
    {Face::U, Face::F, Face::L},
    {Face::U, Face::L, Face::B},
    {Face::U, Face::B, Face::R},
    {Face::D, Face::F, Face::R},
    {Face::D, Face::L, Face::F},
    {Face::D, Face::B, Face::L},
    {Face::D, Face::R, Face::B},
}};
inline constexpr std::array<std::array<Face, 2>, kEdges> kEdgeFaces{{
    {Face::U, Face::R},
    {Face::U, Face::F},
    {Face::U, Face::L},
    {Face::U, Face::B},
    {Face::D, Face::R},
    {Face::D, Face::F},
    {Face::D, Face::L},
    {Face::D, Face::B},
    {Face::F, Face::R},
    {Face::F, Face::L},
    {Face::B, Face::L},
    {Face::B, Face::R},
}};

// cp[pos] is the corner piece in position pos; co[pos] (0..2) the index among the position's
// stickers (kCornerFaces[pos]) at which the piece's first sticker lies. ep and eo likewise
// for edges (eo 0..1). The solved cube has cp[i] = i, ep[i] = i and all orientations 0.
struct CubeState {
  std::array<std::uint8_t, kCorners> cp{0, 1, 2, 3, 4, 5, 6, 7};
  std::array<std::uint8_t, kCorners> co{};
  std::array<std::uint8_t, kEdges> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::array<std::uint8_t, kEdges> eo{};

  friend bool operator==(const CubeState&, const CubeState&) = default;
};

// One face turn: the face and how far it turns clockwise, in quarter turns (1, 2 or 3).
struct FaceTurn {
  Face face = Face::U;
  std::uint8_t quarters = 1;

  // 0..17: face * 3 + quarters - 1, the index the move tables use.
  int Index() const { return static_cast<int>(face) * 3 + quarters - 1; }
  static FaceTurn FromIndex(int index) {
    return {static_cast<Face>(index / 3), static_cast<std::uint8_t>(index % 3 + 1)};
  }
  friend bool operator==(const FaceTurn&, const FaceTurn&) = default;
};

// The state after `turn` is made on `state`.
CubeState Apply(const CubeState& state, FaceTurn turn);

// The state `b` applied after `a` (pieces of a moved as b moves the solved cube).
CubeState Compose(const CubeState& a, const CubeState& b);
CubeState InverseOf(const CubeState& state);

// "U R2 F'" for a sequence of turns, for messages and tests.
std::string TurnsText(const FaceTurn* turns, int count);
