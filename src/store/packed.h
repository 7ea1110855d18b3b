#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/axis.h"
#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "puzzle/puzzle_kind.h"
#include "store/lattice.h"

// A position reduced to what replaying turns needs: for each slot, which kind of cubie sits
// there (its colours and shape; cubies that look alike are one kind) and which of the 24
// rotations of the lattice turned it there. Two positions are equal exactly when their
// cubies' corners, colours and shapes are, and a quarter turn moves 2 * n * n bytes, so
// long histories replay in microseconds.
struct PackedPosition {
  static constexpr int kSlots = CubieGrid::kMaxOrder * CubieGrid::kMaxOrder * CubieGrid::kMaxOrder;
  int n = 0;
  std::array<std::uint8_t, kSlots> kind{};  // slot (i, j, k) as LatticePosition::Index
  std::array<std::uint8_t, kSlots> turn{};

  friend bool operator==(const PackedPosition&, const PackedPosition&) = default;
};

// Nothing if a cubie is not a rigid cube on its slot or looks like no cubie of the solved
// puzzle.
std::optional<PackedPosition> Pack(const LatticePosition& position, PuzzleChoice choice);

const PackedPosition& PackedSolved(PuzzleChoice choice);

// The exact quarter turn s * pi/2 (s = +1 or -1) of one layer, the cubies moved to the slots
// they then occupy: what TurnLayerCorners and SettleLayer do to the model.
void TurnLayer(PackedPosition& position, Axis axis, int layer, int s);

// Every layer of the move, first to last.
void ApplyPackedMove(PackedPosition& position, const Move& move);

// Each code in order as the quarter turn it stands for. The codes must be valid for `kind`.
void ApplyCodes(PackedPosition& position, const PuzzleKind& kind, std::string_view codes);

// The cubies of a packed position; nothing if a kind or rotation is out of range.
// Unpack(*Pack(p)) == p for every position Pack accepts.
std::optional<LatticePosition> Unpack(const PackedPosition& packed, PuzzleChoice choice);

// Four hexadecimal digits a slot (kind, then rotation), in slot order; and back.
std::string PackedText(const PackedPosition& packed);
std::optional<PackedPosition> PackedFromText(std::string_view text, int n);
