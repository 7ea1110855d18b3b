#include "solve/reduction/cube4_runs.h"

#include <array>
#include <cstdint>

namespace {

// The turns of one axis as quarter amounts on its four layers, counted from the U, R or F
// side, clockwise as seen from that side; 4^4 values.
constexpr int kRunStates = 256;
// Every layer one quarter further: the whole puzzle turned about the axis.
constexpr int kWholeQuarter = 0b01010101;

int Contribution(Cube4Turn turn) {
  const bool near = static_cast<int>(turn.face) < 3;
  const int amount = near ? turn.quarters : 4 - turn.quarters;
  int layers = 0;  // bit l: layer l moves
  switch (turn.depth) {
    case Depth::Outer:
      layers = near ? 0b0001 : 0b1000;
      break;
    case Depth::Wide:
      layers = near ? 0b0011 : 0b1100;
      break;
    case Depth::Inner:
      layers = near ? 0b0010 : 0b0100;
      break;
  }
  int value = 0;
  for (int l = 0; l < 4; ++l)
    if (layers >> l & 1) value += amount << (2 * l);
  return value;
}

int Add(int a, int b) {
  int sum = 0;
  for (int l = 0; l < 4; ++l) sum |= (((a >> (2 * l)) + (b >> (2 * l))) & 3) << (2 * l);
  return sum;
}

// Outer block turns first, block turns to break ties; a run has at most four block turns.
int Cost(Cube4Turn turn) {
  return OuterBlockCost(turn) * 8 + 1;
}

// The cheapest turns of the U/D axis for each run value (turns cost one or two, so a few
// rounds of relaxation settle them); the other axes' runs are the same with their faces.
struct RunTable {
  std::array<std::vector<Cube4Turn>, kRunStates> shortest{};
  std::array<int, kRunStates> cost{};
  RunTable() {
    constexpr int kUnknown = 1 << 20;
    cost.fill(kUnknown);
    cost[0] = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (int value = 0; value < kRunStates; ++value) {
        if (cost[value] == kUnknown) continue;
        for (int face : {0, 3})
          for (int depth = 0; depth < 3; ++depth)
            for (int q = 1; q <= 3; ++q) {
              const Cube4Turn turn{static_cast<Face>(face), static_cast<Depth>(depth),
                                   static_cast<std::uint8_t>(q)};
              const int next = Add(value, Contribution(turn));
              if (cost[value] + Cost(turn) >= cost[next]) continue;
              cost[next] = cost[value] + Cost(turn);
              shortest[next] = shortest[value];
              shortest[next].push_back(turn);
              changed = true;
            }
      }
    }
  }
};

const RunTable& Runs() {
  static const RunTable kRuns;
  return kRuns;
}

// Where a quarter turn of the whole puzzle about each axis (clockwise seen from U, R or F)
// takes each face, in Face order U, R, F, D, L, B.
constexpr std::array<std::array<int, 6>, 3> kWholeTurn{{
    {0, 2, 4, 3, 5, 1},  // about U: R to F, F to L, L to B, B to R
    {5, 1, 0, 2, 4, 3},  // about R: U to B, F to U, D to F, B to D
    {1, 3, 2, 4, 0, 5},  // about F: U to R, R to D, D to L, L to U
}};

// Shortens each run; with `whole`, a run may leave the puzzle turned about its axis, and the
// turns after it are turned to match.
std::vector<Cube4Turn> Shorten(const std::vector<Cube4Turn>& turns, bool whole) {
  const RunTable& runs = Runs();
  // Where each face of the puzzle as `turns` leave it lies on the puzzle as these turns do.
  std::array<int, 6> place{0, 1, 2, 3, 4, 5};
  const auto placed = [&place](Cube4Turn turn) {
    turn.face = static_cast<Face>(place[static_cast<int>(turn.face)]);
    return turn;
  };
  std::vector<Cube4Turn> out;
  for (std::size_t i = 0; i < turns.size();) {
    const int axis = placed(turns[i]).Axis();
    int value = 0;
    std::size_t j = i;
    for (; j < turns.size() && placed(turns[j]).Axis() == axis; ++j) {
      Cube4Turn as_ud = placed(turns[j]);
      // The same layers of the U/D axis: the run table knows that axis only.
      as_ud.face = static_cast<Face>(static_cast<int>(as_ud.face) / 3 * 3);
      value = Add(value, Contribution(as_ud));
    }
    // Played short by `left` quarters of the whole puzzle, where that costs less.
    int left = 0, made = value;
    for (int k = 1; whole && k < 4; ++k) {
      const int short_by = Add(value, (4 - k) * kWholeQuarter);
      if (runs.cost[short_by] < runs.cost[made]) {
        left = k;
        made = short_by;
      }
    }
    for (Cube4Turn turn : runs.shortest[made]) {
      turn.face = static_cast<Face>(static_cast<int>(turn.face) + axis);
      out.push_back(turn);
    }
    // The puzzle lies `left` quarters behind the one `turns` turn: each face the rest names
    // is found that far back about the axis.
    for (int k = 0; k < (4 - left) % 4; ++k)
      for (int& face : place) face = kWholeTurn[axis][face];
    i = j;
  }
  return out;
}

}  // namespace

int OuterBlockCost(Cube4Turn turn) {
  return turn.depth == Depth::Inner ? 2 : 1;
}

int OuterBlockTurns(const std::vector<Cube4Turn>& turns) {
  int count = 0;
  for (const Cube4Turn& turn : turns) count += OuterBlockCost(turn);
  return count;
}

std::vector<Cube4Turn> ShortenRuns(const std::vector<Cube4Turn>& turns) {
  return Shorten(turns, false);
}

std::vector<Cube4Turn> ShortenRunsTurningWhole(const std::vector<Cube4Turn>& turns) {
  return Shorten(turns, true);
}
