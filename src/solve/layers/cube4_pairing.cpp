#include "solve/layers/cube4_pairing.h"

#include <array>
#include <iterator>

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

// The setups of each length, shortest first: up to three turns, which nearly always pair one
// more edge; four turns, built when first needed, for the few states where they do not.
const std::vector<std::vector<Setup>>& SetupsByLength(bool longer) {
  const auto make = [](int most) {
    std::vector<Setup> all;
    AddSetups(all, {{}, StickerMap::Identity()}, most, -1);
    std::vector<std::vector<Setup>> by_length(most + 1);
    for (Setup& s : all) by_length[s.steps.size()].push_back(std::move(s));
    return by_length;
  };
  static const std::vector<std::vector<Setup>> kShort = make(3);
  if (!longer) return kShort;
  static const std::vector<std::vector<Setup>> kLong = make(4);
  return kLong;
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
  Facelets out{};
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

std::vector<PairingRound> PairingRounds(const Facelets& facelets) {
  std::vector<PairingRound> rounds;
  Facelets now = facelets;
  // Each round the fewest turns, setup and sequence, that pair one more edge (or, as many
  // turns, more edges).
  bool longer = false;
  for (int paired = PairedEdges(now); paired < kEdges;) {
    int best = paired, best_turns = 1 << 20;
    const Setup* best_setup = nullptr;
    int best_pairing = 0;
    for (const std::vector<Setup>& setups : SetupsByLength(longer)) {
      const int length = static_cast<int>(setups.front().steps.size());
      if (length + kShortest > best_turns) break;
      for (const Setup& setup : setups)
        for (std::size_t p = 0; p < std::size(kPairings); ++p) {
          const int turns = length + PairingLength(p);
          if (turns > best_turns) continue;
          const int after = PairedAfter(now, setup.map, PairingMap(p));
          if (after > paired && (turns < best_turns || after > best)) {
            best = after;
            best_turns = turns;
            best_setup = &setup;
            best_pairing = static_cast<int>(p);
          }
        }
    }
    if (!best_setup) {
      if (longer) break;  // cannot happen: four setup turns always pair one more edge
      longer = true;
      continue;
    }
    longer = false;
    rounds.push_back({best_setup->steps, kPairings[best_pairing]});
    now = best_setup->map.Then(PairingMap(best_pairing)).Apply(now);
    paired = best;
  }
  return rounds;
}
