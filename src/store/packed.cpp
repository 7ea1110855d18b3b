/*
 * Reduces a position to two small numbers a slot, a kind and a rotation, so that turns become
 * table lookups and byte moves. Both numbers are indices into lists built once: the kinds from the
 * solved puzzle's cubies, the rotations by enumeration. Pack finds the indices and Unpack rebuilds
 * the corners from them; in between, moves and history codes all go through TurnLayer. PackedText
 * and PackedFromText carry the same numbers as hexadecimal text, so the order of both lists is
 * part of what that text means.
 */
#include "store/packed.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "puzzle/history.h"
#include "puzzle/turns.h"

namespace {

// The 24 rotations: each axis to a distinct axis, with signs, determinant +1.
std::vector<Rotation> MakeRotations() {
  std::vector<Rotation> all;
  // Starts in ascending order because next_permutation stops after the last one; only so are all
  // six visited.
  int perm[3] = {0, 1, 2};
  do {
    // Bit c of `signs` negates the image of axis c. The 6 * 8 = 48 candidates split evenly by
    // determinant, which leaves 24. With the axes in place, signs = 3 negates x and y, has
    // determinant 1 and is the half turn about z.
    for (int signs = 0; signs < 8; ++signs) {
      Rotation r{};
      for (int c = 0; c < 3; ++c) r[c][perm[c]] = (signs >> c) & 1 ? -1 : 1;
      const int det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                      r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                      r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
      if (det == 1) all.push_back(r);
    }
  } while (std::next_permutation(perm, perm + 3));
  return all;
}

const std::vector<Rotation>& Rotations() {
  static const std::vector<Rotation> kAll = MakeRotations();
  return kAll;
}

// A matrix that is not in the list would give 24, one past the last index, so callers pass proper
// rotations only.
int IndexOf(const Rotation& r) {
  const auto& all = Rotations();
  return static_cast<int>(std::find(all.begin(), all.end(), r) - all.begin());
}

// The pair of coordinates a turn about the axis changes, as TurnLayerCorners pairs them.
std::array<int, 2> TurnPlane(Axis axis) {
  switch (axis) {
    case Axis::Z:
      return {0, 1};
    case Axis::X:
      return {1, 2};
    case Axis::Y:
    default:
      return {0, 2};
  }
}

using TurnTable = std::array<std::uint8_t, 24>;

// For each axis and sign: the rotation a cubie has after the quarter turn, by the one before.
std::array<std::array<TurnTable, 2>, 3> MakeTurnTables() {
  // Indexed by axis, then sign (0 for s = -1, 1 for s = +1), then the rotation before the turn;
  // TableFor picks by the same rule.
  std::array<std::array<TurnTable, 2>, 3> tables{};
  for (int axis = 0; axis < 3; ++axis) {
    const auto [u, v] = TurnPlane(static_cast<Axis>(axis));
    for (int sign = 0; sign < 2; ++sign) {
      const int s = sign ? 1 : -1;
      for (int o = 0; o < 24; ++o) {
        Rotation r = Rotations()[o];
        // Turning the image of each axis adds the quarter turn after the rotation the cubie
        // already had. About Z with s = 1, the image (1, 0, 0) becomes (0, 1, 0).
        for (Vec3& column : r) {  // (u, v) turned by s * pi/2
          const int cu = column[u], cv = column[v];
          column[u] = -s * cv;
          column[v] = s * cu;
        }
        tables[axis][sign][o] = static_cast<std::uint8_t>(IndexOf(r));
      }
    }
  }
  return tables;
}

const TurnTable& TableFor(Axis axis, int s) {
  static const auto kTables = MakeTurnTables();
  return kTables[static_cast<int>(axis)][s > 0 ? 1 : 0];
}

using Look = std::tuple<std::array<Colour, 6>, int>;

Look LookOf(const LatticeCubie& c) {
  return {c.colours, c.shape};
}

// The distinct looks of the solved puzzle's cubies, sorted: a kind is an index into it.
std::vector<Look> KindsOf(PuzzleChoice choice) {
  std::vector<Look> looks;
  for (const LatticeCubie& c : SolvedPosition(choice).cubies) looks.push_back(LookOf(c));
  // The sort comes first because unique drops only neighbouring duplicates, and Pack's binary
  // search needs the order too.
  std::sort(looks.begin(), looks.end());
  looks.erase(std::unique(looks.begin(), looks.end()), looks.end());
  return looks;
}

const std::vector<Look>& Kinds(PuzzleChoice choice) {
  // As in SolvedPosition, an entry's place must be the number of its puzzle.
  static const std::array<std::vector<Look>, kPuzzleChoices> kKinds{
      KindsOf(PuzzleChoice::Cube3), KindsOf(PuzzleChoice::Cube2), KindsOf(PuzzleChoice::Cube4),
      KindsOf(PuzzleChoice::Cylinder)};
  return kKinds[static_cast<int>(choice)];
}

}  // namespace

std::optional<PackedPosition> Pack(const LatticePosition& position, PuzzleChoice choice) {
  const int n = position.n;
  // The bounds keep every slot index within PackedPosition's fixed arrays, and the size test keeps
  // it within `cubies`.
  if (n < 1 || n > CubieGrid::kMaxOrder ||
      position.cubies.size() != static_cast<std::size_t>(n * n * n))
    return std::nullopt;
  const std::vector<Look>& kinds = Kinds(choice);
  PackedPosition packed;
  packed.n = n;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        const std::size_t slot = position.Index(i, j, k);
        const LatticeCubie& cubie = position.cubies[slot];
        const auto turn = RigidTurn(cubie, SlotCentre(i, j, k, n));
        // lower_bound gives the first kind not less than this look, which may be a different one,
        // so equality is tested before the index is used.
        const auto kind = std::lower_bound(kinds.begin(), kinds.end(), LookOf(cubie));
        if (!turn || kind == kinds.end() || *kind != LookOf(cubie)) return std::nullopt;
        packed.kind[slot] = static_cast<std::uint8_t>(kind - kinds.begin());
        packed.turn[slot] = static_cast<std::uint8_t>(IndexOf(*turn));
      }
    }
  }
  return packed;
}

const PackedPosition& PackedSolved(PuzzleChoice choice) {
  // Dereferenced without a test: a solved puzzle's looks are by construction all among its kinds,
  // and its cubies must be rigid cubes on their slots.
  static const std::array<PackedPosition, kPuzzleChoices> kSolved{
      *Pack(SolvedPosition(PuzzleChoice::Cube3), PuzzleChoice::Cube3),
      *Pack(SolvedPosition(PuzzleChoice::Cube2), PuzzleChoice::Cube2),
      *Pack(SolvedPosition(PuzzleChoice::Cube4), PuzzleChoice::Cube4),
      *Pack(SolvedPosition(PuzzleChoice::Cylinder), PuzzleChoice::Cylinder)};
  return kSolved[static_cast<int>(choice)];
}

// Turns a layer in two passes, first reading it and then writing it back to the turned places.
// Every `turn` in the layer must be below 24, as it indexes the table.
void TurnLayer(PackedPosition& position, Axis axis, int layer, int s) {
  const int n = position.n;
  const TurnTable& table = TableFor(axis, s);
  const auto index = [n](const Slot& slot) {
    return static_cast<std::size_t>(((slot.i - 1) * n + (slot.j - 1)) * n + (slot.k - 1));
  };
  // Places written are also places still to be read, so the whole layer is copied out first;
  // writing directly would overwrite cubies not yet moved. Only the first n * n entries are filled
  // and used.
  std::array<std::uint8_t, CubieGrid::kMaxOrder * CubieGrid::kMaxOrder> kinds, turns;
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const std::size_t from = index(LayerSlot(axis, layer, p, q));
      kinds[(p - 1) * n + (q - 1)] = position.kind[from];
      // The rotation is already the new one here; the second pass changes only the slot.
      turns[(p - 1) * n + (q - 1)] = table[position.turn[from]];
    }
  }
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const PlanePlace turned = QuarterTurnPlace(p, q, n, s);
      const std::size_t to = index(LayerSlot(axis, layer, turned.p, turned.q));
      position.kind[to] = kinds[(p - 1) * n + (q - 1)];
      position.turn[to] = turns[(p - 1) * n + (q - 1)];
    }
  }
}

// `last` is included, so a move with first equal to last turns a single layer.
void ApplyPackedMove(PackedPosition& position, const Move& move) {
  for (int layer = move.first; layer <= move.last; ++layer)
    TurnLayer(position, move.axis, layer, TurnSign(move));
}

// A code gives an axis and a layer but no sign here: the direction is ButtonDirection's for that
// axis, so every code on one axis turns the same way.
void ApplyCodes(PackedPosition& position, const PuzzleKind& kind, std::string_view codes) {
  for (char code : codes) {
    const DecodedMove move = DecodeMove(kind, code);
    TurnLayer(position, move.axis, move.layer, ButtonDirection(move.axis));
  }
}

std::optional<LatticePosition> Unpack(const PackedPosition& packed, PuzzleChoice choice) {
  static constexpr Vec3 kBase[8] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                    {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
  const int n = packed.n;
  // The kinds belong to one puzzle, so a position of another order cannot be read with them.
  if (n != KindOf(choice).n) return std::nullopt;
  const std::vector<Look>& kinds = Kinds(choice);
  LatticePosition position{n, std::vector<LatticeCubie>(static_cast<std::size_t>(n * n * n))};
  ForEachSlot(n, [&](int i, int j, int k) {
    const std::size_t slot = position.Index(i, j, k);
    // PackedFromText accepts any byte, so indices out of range are caught here.
    if (packed.kind[slot] >= kinds.size() || packed.turn[slot] >= Rotations().size()) {
      // Returning from the lambda ends this slot only, so order 0 marks the failure for the test
      // after the loop. Later slots then index to k - 1, still inside the vector, and the result
      // is discarded.
      position.n = 0;
      return;
    }
    const Rotation& r = Rotations()[packed.turn[slot]];
    const Vec3 centre = SlotCentre(i, j, k, n);
    LatticeCubie& to = position.cubies[slot];
    // The reverse of RigidTurn: the base corner is rotated, then moved to the slot's centre.
    // Unturned, with the centre at (-2, -2, -2), corner 1 lands on (-3, -3, -3).
    for (int c = 0; c < 8; ++c) {
      for (int a = 0; a < 3; ++a)
        to.corners[c][a] =
            centre[a] + r[0][a] * kBase[c][0] + r[1][a] * kBase[c][1] + r[2][a] * kBase[c][2];
    }
    std::tie(to.colours, to.shape) = kinds[packed.kind[slot]];
  });
  if (position.n == 0) return std::nullopt;
  return position;
}

std::string PackedText(const PackedPosition& packed) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const int slots = packed.n * packed.n * packed.n;
  std::string text;
  text.reserve(static_cast<std::size_t>(slots) * 4);
  for (int s = 0; s < slots; ++s) {
    // Kind 5 with rotation 17 is written as 0511; an order-3 puzzle takes 27 * 4 = 108 characters.
    for (std::uint8_t byte : {packed.kind[s], packed.turn[s]}) {
      text += kDigits[byte >> 4];
      text += kDigits[byte & 15];
    }
  }
  return text;
}

// Accepts exactly what PackedText writes: lower-case digits and the full length for n, with no
// separators. It checks the form only, not whether a kind or rotation exists.
std::optional<PackedPosition> PackedFromText(std::string_view text, int n) {
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (n < 1 || n > CubieGrid::kMaxOrder || text.size() != static_cast<std::size_t>(n * n * n) * 4)
    return std::nullopt;
  PackedPosition packed;
  packed.n = n;
  for (std::size_t s = 0; s < text.size() / 4; ++s) {
    int bytes[2];
    for (int b = 0; b < 2; ++b) {
      const int hi = digit(text[4 * s + 2 * b]), lo = digit(text[4 * s + 2 * b + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Two digits give at most 15 * 16 + 15 = 255, so the casts below lose nothing; 11 reads as
      // 17.
      bytes[b] = hi * 16 + lo;
    }
    packed.kind[s] = static_cast<std::uint8_t>(bytes[0]);
    packed.turn[s] = static_cast<std::uint8_t>(bytes[1]);
  }
  return packed;
}
