#include "solve/layers/cube4_pairing.h"

#include <array>
#include <iterator>
#include <optional>

#include "solve/layers/cube4_sequences.h"
#include "solve/pieces/cube4_pieces.h"

namespace {

struct Setup {
  std::vector<Cube4Step> steps;
  StickerMap map;
};

// Outer turns, at most `depth` of them, each group of turns about one axis in one order only.
void AddSetups(std::vector<Setup>& setups, const Setup& from, int depth, int last_face) {
  setups.push_back(from);
  if (depth == 0) return;
  for (int f = 0; f < kFaces; ++f) {
    if (last_face >= 0 && (f == last_face || (f % 3 == last_face % 3 && f < last_face))) continue;
    for (int q = 1; q <= 3; ++q) {
      const Cube4Turn turn{static_cast<Face>(f), Depth::Outer, static_cast<std::uint8_t>(q)};
      Setup next = from;
      next.steps.push_back({false, turn.Index()});
      next.map = from.map.Then(StickerMap::Of(next.steps.back()));
      AddSetups(setups, next, depth - 1, f);
    }
  }
}

// The setups of each length, shortest first, up to three turns.
const std::vector<std::vector<Setup>>& SetupsByLength() {
  static const std::vector<std::vector<Setup>> kSetups = [] {
    std::vector<Setup> all;
    AddSetups(all, {{}, StickerMap::Identity()}, 3, -1);
    std::vector<std::vector<Setup>> by_length(4);
    for (Setup& s : all) by_length[s.steps.size()].push_back(std::move(s));
    return by_length;
  }();
  return kSetups;
}

const NamedSequence* const kPairings[] = {&kPairUpShort, &kPairDownShort, &kPairUp, &kPairDown};
constexpr int kShortest = 5;

const StickerMap& PairingMap(std::size_t i) {
  static const auto kMaps = [] {
    std::array<StickerMap, std::size(kPairings)> maps;
    for (std::size_t p = 0; p < maps.size(); ++p)
      maps[p] = StickerMap::Of(StepsOfText(kPairings[p]->turns));
    return maps;
  }();
  return kMaps[i];
}

int PairingLength(std::size_t i) {
  return static_cast<int>(StepsOfText(kPairings[i]->turns).size());
}

// The paired edges after `first` and `then`, read off the wings alone.
int PairedAfter(const Facelets& now, const StickerMap& first, const StickerMap& then) {
  const Cube4Geometry& g = Geometry();
  Facelets out;  // only the wings' stickers are written and read
  for (const auto& wing : g.wing_sticker)
    for (std::uint8_t s : wing) out[then.to[first.to[s]]] = now[s];
  int count = 0;
  // Two wings showing the same two colours are the two of one edge: a wing's handedness lets
  // its twin show them only the same way round beside it.
  for (int e = 0; e < kEdges; ++e) {
    const auto& a = g.wing_sticker[2 * e];
    const auto& b = g.wing_sticker[2 * e + 1];
    count += (out[a[0]] == out[b[0]] && out[a[1]] == out[b[1]]) ||
             (out[a[0]] == out[b[1]] && out[a[1]] == out[b[0]]);
  }
  return count;
}

}  // namespace

bool EdgePaired(const Facelets& facelets, int e) {
  const int a = WingHome(facelets, 2 * e), b = WingHome(facelets, 2 * e + 1);
  return a >= 0 && a / 2 == b / 2;
}

int PairedEdges(const Facelets& facelets) {
  int count = 0;
  for (int e = 0; e < kEdges; ++e) count += EdgePaired(facelets, e);
  return count;
}

namespace {

// The round with the fewest turns, setup and sequence, that pairs more edges than `paired`
// (of as many turns, the one that pairs most), its setup starting with `first`; nothing if
// none does.
std::optional<PairingRound> BestRound(const Facelets& now, int paired,
                                      const std::vector<Cube4Step>& first, int& after) {
  const Facelets start = AfterSteps(now, first);
  const int first_turns = static_cast<int>(first.size());
  int best = paired, best_turns = 1 << 20;
  const Setup* best_setup = nullptr;
  std::size_t best_pairing = 0;
  for (const std::vector<Setup>& setups : SetupsByLength()) {
    const int length = first_turns + static_cast<int>(setups.front().steps.size());
    if (length + kShortest > best_turns) break;
    for (const Setup& setup : setups)
      for (std::size_t p = 0; p < std::size(kPairings); ++p) {
        const int turns = length + PairingLength(p);
        if (turns > best_turns) continue;
        const int count = PairedAfter(start, setup.map, PairingMap(p));
        if (count > paired && (turns < best_turns || count > best)) {
          best = count;
          best_turns = turns;
          best_setup = &setup;
          best_pairing = p;
        }
      }
  }
  if (!best_setup) return std::nullopt;
  after = best;
  PairingRound round{first, kPairings[best_pairing]};
  round.setup.insert(round.setup.end(), best_setup->steps.begin(), best_setup->steps.end());
  return round;
}

}  // namespace

std::vector<PairingRound> PairingRounds(const Facelets& facelets) {
  std::vector<PairingRound> rounds;
  Facelets now = facelets;
  for (int paired = PairedEdges(now); paired < kEdges;) {
    int after = paired;
    std::optional<PairingRound> round = BestRound(now, paired, {}, after);
    // Rarely three setup turns will not do: then four, the first of them tried in turn.
    for (int t = 0; !round && t < kCube4Turns; ++t) {
      const Cube4Turn turn = Cube4Turn::FromIndex(t);
      if (turn.depth != Depth::Outer) continue;
      std::optional<PairingRound> longer = BestRound(now, paired, {{false, t}}, after);
      if (longer) round = std::move(longer);
    }
    if (!round) break;  // cannot happen: four setup turns always pair one more edge
    now = AfterSteps(AfterSteps(now, round->setup), StepsOfText(round->sequence->turns));
    paired = after;
    rounds.push_back(std::move(*round));
  }
  return rounds;
}
