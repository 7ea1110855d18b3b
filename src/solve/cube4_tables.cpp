#include "solve/cube4_tables.h"

#include <algorithm>
#include <bit>

#include "solve/cube4_coords.h"
#include "solve/cube4_phases.h"

namespace {

constexpr std::uint8_t kUnseen = 255;

// Fills `dist` by a breadth-first search from the states in `queue`. States travel as 32-bit
// words and up; `index` places one in the table and `next` calls back with each of its neighbours.
bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

template <typename Index, typename Next>
void Breadth(std::vector<std::uint8_t>& dist, std::vector<std::uint64_t> queue, Index index,
             Next next, const std::atomic<bool>* cancel) {
  for (std::uint64_t state : queue) dist[index(state)] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    if (head % 65536 == 0 && Cancelled(cancel)) return;
    const std::uint64_t state = queue[head];
    const std::uint8_t d = dist[index(state)];
    next(state, [&](std::uint64_t neighbour) {
      std::uint8_t& slot = dist[index(neighbour)];
      if (slot == kUnseen) {
        slot = static_cast<std::uint8_t>(d + 1);
        queue.push_back(neighbour);
      }
    });
  }
}

constexpr std::uint32_t kParityBit = std::uint32_t{1} << 24;

int MaskIndex(std::uint64_t state) {
  return SubsetRank(state & 0xFFFFFF) * 2 + static_cast<int>(state >> 24);
}

int CentreIndex(std::uint64_t state) {
  return ((RankOfFour(state & 0xFF) * 70 + RankOfFour((state >> 8) & 0xFF)) * 70 +
          RankOfFour((state >> 16) & 0xFF)) *
             2 +
         static_cast<int>(state >> 24);
}

// A quad state packs the four first-side positions in its low 16 bits and the second-side
// ones in its high 16 bits, four bits each.
int QuadIndex(std::uint64_t state) {
  std::array<std::uint8_t, 4> a{}, b{};
  for (int i = 0; i < 4; ++i) {
    a[i] = static_cast<std::uint8_t>(state >> (4 * i) & 15);
    b[i] = static_cast<std::uint8_t>(state >> (16 + 4 * i) & 15);
  }
  return QuadRank(a, b);
}

// Turns a masked state (24 bits and a parity bit) with the given turns, each flipping the
// parity bit where `flips` says so.
template <typename Flip>
auto MaskNeighbours(const MaskTurns& masks, const std::vector<int>& turns, Flip flips) {
  std::vector<std::uint32_t> parity;
  for (int t : turns) parity.push_back(flips(t) ? kParityBit : 0);
  return [&masks, turns, parity](std::uint64_t state, auto&& visit) {
    for (std::size_t i = 0; i < turns.size(); ++i)
      visit(masks.Apply(turns[i], state & 0xFFFFFF) | ((state & kParityBit) ^ parity[i]));
  };
}

bool NoFlip(int) {
  return false;
}

}  // namespace

bool Cube4Tables::Build(const std::atomic<bool>* cancel) {
  phase1_.assign(Binomial(24, 8), kUnseen);
  Breadth(phase1_, {0xFF}, SubsetRank, MaskNeighbours(CentreMaskTurns(), PhaseTurns(1), NoFlip),
          cancel);

  const std::vector<int> turns2 = PhaseTurns(2);
  // Side centres: the R/L pair's slots in the low word, the F colour's in the high one, the
  // wings' parity above.
  std::vector<std::uint64_t> goals;
  for (int f = 0; f < 256; ++f)
    if (std::popcount(static_cast<unsigned>(f)) == 4 && FbCentresSolvable(f))
      goals.push_back(0xFF00 | std::uint64_t(f) << 48);
  std::vector<bool> odd2;
  for (int t : turns2) odd2.push_back(OddOnWings(t));
  centres2_.assign(kSideCentreStates * 2, kUnseen);
  Breadth(
      centres2_, goals,
      [](std::uint64_t s) {
        return SideCentresRank(s & 0xFFFFFF, (s >> 32) & 0xFFFFFF) * 2 + static_cast<int>(s >> 63);
      },
      [&turns2, &odd2](std::uint64_t s, auto&& visit) {
        const MaskTurns& masks = CentreMaskTurns();
        for (std::size_t i = 0; i < turns2.size(); ++i) {
          const std::uint64_t odd = (s >> 63) ^ odd2[i];
          visit(masks.Apply(turns2[i], s & 0xFFFFFF) |
                std::uint64_t{masks.Apply(turns2[i], (s >> 32) & 0xFFFFFF)} << 32 | odd << 63);
        }
      },
      cancel);
  wings2_.assign(Binomial(24, 12) * 2, kUnseen);
  Breadth(wings2_, {0x555555}, MaskIndex, MaskNeighbours(WingMaskTurns(), turns2, OddOnWings),
          cancel);

  const std::vector<int> turns3 = PhaseTurns(3);
  goals.clear();
  for (int flips = 0; flips < 8; ++flips) {
    if (std::popcount(static_cast<unsigned>(flips)) % 2 != 0) continue;
    std::uint32_t state = 0;
    for (int axis = 0; axis < 3; ++axis)
      state |= std::uint32_t{flips >> axis & 1 ? 0xF0u : 0x0Fu} << (8 * axis);
    goals.push_back(state);
  }
  centres3_.assign(70 * 70 * 70 * 2, kUnseen);
  Breadth(centres3_, goals, CentreIndex,
          MaskNeighbours(CentreMaskTurns(), turns3, SplitsWingAndCornerParity), cancel);

  goals.clear();
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b)
      for (int c = b + 1; c < 12; ++c)
        for (int d = c + 1; d < 12; ++d) {
          const std::uint64_t half = a | b << 4 | c << 8 | d << 12;
          goals.push_back(half | half << 16);
        }
  pairs_.assign(kQuadStates, kUnseen);
  const SideTurns& sides = WingSideTurns();
  Breadth(
      pairs_, goals, QuadIndex,
      [&sides, turns3](std::uint64_t state, auto&& visit) {
        for (int t : turns3) {
          std::uint32_t next = 0;
          for (int i = 0; i < 4; ++i) {
            next |= std::uint32_t{sides.first[t][state >> (4 * i) & 15]} << (4 * i);
            next |= std::uint32_t{sides.second[t][state >> (16 + 4 * i) & 15]} << (16 + 4 * i);
          }
          visit(next);
        }
      },
      cancel);
  return !Cancelled(cancel) && perimeter_.Build(cancel);
}

bool Cube4Tables::Accept() {
  return perimeter_.Accept() && Plausible();
}

std::vector<std::span<std::uint8_t>> Cube4Tables::Parts() {
  if (phase1_.empty()) {
    phase1_.resize(Binomial(24, 8));
    centres2_.resize(kSideCentreStates * 2);
    wings2_.resize(Binomial(24, 12) * 2);
    centres3_.resize(70 * 70 * 70 * 2);
    pairs_.resize(kQuadStates);
  }
  std::vector<std::span<std::uint8_t>> parts{phase1_, centres2_, wings2_, centres3_, pairs_};
  for (std::span<std::uint8_t> part : perimeter_.Parts()) parts.push_back(part);
  return parts;
}

bool Cube4Tables::Plausible() const {
  // The goal of each at distance 0, and no distance near the unseen mark.
  const bool goals = Phase1(0xFF) == 0 && Phase2Centres(0xFF00, 0x0F0000, false) == 0 &&
                     Phase2Wings(0x555555, false) == 0 &&
                     Phase3Centres(0x0F, 0x0F, 0x0F, false) == 0 &&
                     pairs_[QuadRank({0, 1, 2, 3}, {0, 1, 2, 3})] == 0;
  const auto sane = [](const std::vector<std::uint8_t>& t) {
    return std::none_of(t.begin(), t.end(), [](std::uint8_t d) { return d > 30 && d != kUnseen; });
  };
  Phase3View solved;
  solved.centres = 0x0F0F0F;
  for (int e = 0; e < 12; ++e) solved.first[e] = solved.second[e] = static_cast<std::uint8_t>(e);
  return goals && sane(phase1_) && sane(centres2_) && sane(wings2_) && sane(centres3_) &&
         sane(pairs_) && perimeter_.States() <= Phase3Perimeter::kCapacity &&
         perimeter_.Distance(solved) == 0;
}

std::size_t Cube4Tables::Bytes() const {
  return phase1_.size() + centres2_.size() + wings2_.size() + centres3_.size() + pairs_.size() +
         perimeter_.Bytes();
}

int Cube4Tables::Phase1(std::uint32_t centres) const {
  return phase1_[SubsetRank(centres)];
}

int Cube4Tables::Phase2Centres(std::uint32_t rl, std::uint32_t f, bool odd_wings) const {
  return centres2_[SideCentresRank(rl, f) * 2 + odd_wings];
}

int Cube4Tables::Phase2Wings(std::uint32_t wings, bool odd_wings) const {
  return wings2_[SubsetRank(wings) * 2 + odd_wings];
}

int Cube4Tables::Phase3Centres(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb, bool odd) const {
  return centres3_[CentreIndex(ud | rl << 8 | fb << 16 | std::uint32_t{odd} << 24)];
}
