#include "solve/reduction/cube4_phases.h"

#include <algorithm>
#include <cstdlib>

#include "solve/pieces/cube4_pieces.h"
#include "solve/pieces/piece_checks.h"
#include "solve/reduction/cube4_coords.h"

namespace {

constexpr int kNodesPerCancelCheck = 4096;

// Per turn, looked up in the searches' inner loops.
struct TurnFacts {
  std::array<bool, kCube4Turns> odd_wings{};
  std::array<bool, kCube4Turns> splits{};
  // Turns about one axis commute: the search takes them in one order only.
  std::array<int, kCube4Turns> axis{}, kind{};
  std::vector<int> phase[3];
  TurnFacts() {
    for (int t = 0; t < kCube4Turns; ++t) {
      odd_wings[t] = OddOnWings(t);
      splits[t] = SplitsWingAndCornerParity(t);
      const Cube4Turn turn = Cube4Turn::FromIndex(t);
      axis[t] = turn.Axis();
      kind[t] = static_cast<int>(turn.face) / 3 * 3 + static_cast<int>(turn.depth);
    }
    for (int p = 0; p < 3; ++p) phase[p] = PhaseTurns(p + 1);
  }
};
const TurnFacts& Facts() {
  static const TurnFacts kFacts;
  return kFacts;
}

// Depth-first search to exactly a given length, pruned by the phase's lower bound. The bound
// is asked with the most it may be for the turn to be taken: above that, any value above it
// will do. A node's children are made first and `ahead` called on each, so that it can ask for
// their table entries before they are read (the tables are larger than the caches).
template <typename View, typename Bound, typename Turn, typename Ahead>
class Dfs {
 public:
  Dfs(const std::vector<int>& turns, Bound bound, Turn turn, Ahead ahead, const PathFound& found,
      const SearchStop& stop)
      : turns_(turns), bound_(bound), turn_(turn), ahead_(ahead), found_(found), stop_(stop) {}

  bool Run(const View& start, int length) {
    const int h = bound_(start, length);
    if (h > length || (h == 0 && length > 0)) return true;
    return Go(start, length, -1);
  }

 private:
  bool Go(const View& view, int remaining, int last) {
    if (remaining == 0) return found_(path_);
    if (++nodes_ % kNodesPerCancelCheck == 0 && stop_.Now()) return false;
    const TurnFacts& facts = Facts();
    std::array<View, kCube4Turns> children;
    std::array<int, kCube4Turns> child_turns;
    int count = 0;
    for (int t : turns_) {
      if (last >= 0 && facts.axis[t] == facts.axis[last] && facts.kind[t] <= facts.kind[last])
        continue;
      children[count] = turn_(view, t);
      ahead_(children[count]);
      child_turns[count++] = t;
    }
    for (int c = 0; c < count; ++c) {
      const int h = bound_(children[c], remaining - 1);
      // Too far, or at the goal before the end (the rest would be a longer way to it).
      if (h > remaining - 1 || (h == 0 && remaining > 1)) continue;
      path_.push_back(child_turns[c]);
      const bool go = Go(children[c], remaining - 1, child_turns[c]);
      path_.pop_back();
      if (!go) return false;
    }
    return true;
  }

  const std::vector<int>& turns_;
  Bound bound_;
  Turn turn_;
  Ahead ahead_;
  const PathFound& found_;
  const SearchStop& stop_;
  std::vector<int> path_;
  long nodes_ = 0;
};

template <typename View, typename Bound, typename Turn, typename Ahead>
bool RunDfs(const std::vector<int>& turns, const View& start, int length, Bound bound, Turn turn,
            Ahead ahead, const PathFound& found, const SearchStop& stop) {
  Dfs<View, Bound, Turn, Ahead> dfs(turns, bound, turn, ahead, found, stop);
  return dfs.Run(start, length);
}

}  // namespace

Phase3View TurnPhase3(const Phase3View& v, int t) {
  const SideTurns& sides = WingSideTurns();
  Phase3View next;
  next.centres = CentreMaskTurns().Apply(t, v.centres);
  next.odd = v.odd != Facts().splits[t];
  for (int e = 0; e < 12; ++e) {
    next.first[e] = sides.first[t][v.first[e]];
    next.second[e] = sides.second[t][v.second[e]];
  }
  return next;
}

std::array<int, 3> Phase3Colours(const PhasePairs& pairs) {
  const int u = pairs.ud, f = pairs.fb;
  for (int r : {pairs.rl, pairs.rl + 3}) {
    Scheme scheme{};
    scheme[u] = static_cast<std::uint8_t>(Face::U);
    scheme[(u + 3) % kFaces] = static_cast<std::uint8_t>(Face::D);
    scheme[r] = static_cast<std::uint8_t>(Face::R);
    scheme[(r + 3) % kFaces] = static_cast<std::uint8_t>(Face::L);
    scheme[f] = static_cast<std::uint8_t>(Face::F);
    scheme[(f + 3) % kFaces] = static_cast<std::uint8_t>(Face::B);
    if (IsTurnOfBuilt(scheme)) return {u, r, f};
  }
  std::abort();  // one of the two is always a turn of the built puzzle
}

Phase1View ViewPhase1(const Facelets& f, const PhasePairs& pairs) {
  const Cube4Geometry& g = Geometry();
  Phase1View view;
  for (int c = 0; c < kCube4Centres; ++c)
    if (f[g.centre_sticker[c]] % 3 == pairs.ud) view.centres |= std::uint32_t{1} << c;
  return view;
}

Phase2View ViewPhase2(const Facelets& f, const PhasePairs& pairs) {
  const Cube4Geometry& g = Geometry();
  Phase2View view;
  for (int c = 0; c < kCube4Centres; ++c) {
    if (f[g.centre_sticker[c]] % 3 == pairs.rl) view.centres |= std::uint32_t{1} << c;
    if (f[g.centre_sticker[c]] == pairs.fb) view.f |= std::uint32_t{1} << c;
  }
  std::array<std::uint8_t, kCube4Wings> homes{};
  for (int w = 0; w < kCube4Wings; ++w) {
    const int a = f[g.wing_sticker[w][0]] % 3, b = f[g.wing_sticker[w][1]] % 3;
    // The wing's key colour is of the U/D pair if it has one, else of the F/B pair. It lies on
    // a first side exactly when its key colour lies on the slot's first face there.
    const bool key_first = a == pairs.ud || (b != pairs.ud && a == pairs.fb);
    if (key_first == (w % 2 == 0)) view.wings |= std::uint32_t{1} << w;
    homes[w] = static_cast<std::uint8_t>(WingHome(f, w));
  }
  view.odd = OddPermutation(homes);
  return view;
}

std::optional<Phase3View> ViewPhase3(const Facelets& f, const PhasePairs& pairs) {
  const Cube4Geometry& g = Geometry();
  const std::array<int, 3> colours = Phase3Colours(pairs);
  Phase3View view;
  for (int c = 0; c < kCube4Centres; ++c)
    if (f[g.centre_sticker[c]] == colours[c / 8]) view.centres |= std::uint32_t{1} << c;
  for (int e = 0; e < 12; ++e) {
    view.first[WingHome(f, 2 * e) / 2] = static_cast<std::uint8_t>(e);
    view.second[WingHome(f, 2 * e + 1) / 2] = static_cast<std::uint8_t>(e);
  }
  // The corners and the first-side wings as pieces of the phase's goal scheme.
  Scheme scheme{};
  for (int axis = 0; axis < 3; ++axis) {
    scheme[colours[axis]] = static_cast<std::uint8_t>(axis == 0   ? Face::U
                                                      : axis == 1 ? Face::R
                                                                  : Face::F);
    scheme[(colours[axis] + 3) % kFaces] = static_cast<std::uint8_t>(axis == 0   ? Face::D
                                                                     : axis == 1 ? Face::L
                                                                                 : Face::B);
  }
  // Phase 2 leaves one wing of each edge on the first sides; tables that are not ours may not.
  const std::optional<CubeState> cube = ReducedCube(f, scheme);
  if (!cube) return std::nullopt;
  view.odd = OddPermutation(cube->cp) != OddPermutation(cube->ep);
  return view;
}

int BoundPhase1(const Cube4Tables& tables, const Phase1View& view) {
  return tables.Phase1(view.centres);
}

int BoundPhase2(const Cube4Tables& tables, const Phase2View& view) {
  return std::max(tables.Phase2Centres(view.centres, view.f, view.odd),
                  tables.Phase2Wings(view.wings, view.odd));
}

Phase3Entries EntriesPhase3(const Cube4Tables& tables, const Phase3View& view) {
  Phase3Entries e;
  e.centres = Cube4Tables::Phase3CentresEntry(view.centres & 0xFF, (view.centres >> 8) & 0xFF,
                                              view.centres >> 16, view.odd);
  tables.AheadPhase3Centres(e.centres);
  // Three ways of splitting the twelve edges into fours: the layers, and two mixes of them.
  static constexpr std::uint8_t kQuads[][4] = {
      {0, 1, 2, 3}, {4, 5, 6, 7},  {8, 9, 10, 11}, {0, 2, 8, 10}, {1, 3, 9, 11},
      {4, 6, 5, 7}, {0, 4, 9, 10}, {2, 6, 8, 11},  {1, 3, 5, 7},
  };
  for (std::size_t q = 0; q < e.pairs.size(); ++q) {
    std::array<std::uint8_t, 4> a{}, b{};
    for (int i = 0; i < 4; ++i) {
      a[i] = view.first[kQuads[q][i]];
      b[i] = view.second[kQuads[q][i]];
    }
    e.pairs[q] = QuadRank(a, b);
    tables.AheadPhase3Pairs(e.pairs[q]);
  }
  return e;
}

Phase3Distances DistancesAt(const Cube4Tables& tables, const Phase3Entries& entries) {
  Phase3Distances d;
  d.centres = tables.Phase3CentresAt(entries.centres);
  for (std::size_t q = 0; q < d.pairs.size(); ++q)
    d.pairs[q] = tables.Phase3Pairs(entries.pairs[q]);
  return d;
}

Phase3Distances DistancesPhase3(const Cube4Tables& tables, const Phase3View& view) {
  return DistancesAt(tables, EntriesPhase3(tables, view));
}

int BoundPhase3(const Cube4Tables& tables, const Phase3View& view) {
  const Phase3Distances d = DistancesPhase3(tables, view);
  return std::max(d.centres, *std::max_element(d.pairs.begin(), d.pairs.end()));
}

bool SearchPhase1(const Cube4Tables& tables, const Phase1View& view, int length,
                  const PathFound& found, const SearchStop& stop) {
  return RunDfs(
      Facts().phase[0], view, length,
      [&tables](const Phase1View& v, int) { return BoundPhase1(tables, v); },
      [](const Phase1View& v, int t) { return Phase1View{CentreMaskTurns().Apply(t, v.centres)}; },
      [](const Phase1View&) {}, found, stop);
}

bool SearchPhase2(const Cube4Tables& tables, const Phase2View& view, int length,
                  const PathFound& found, const SearchStop& stop) {
  // The view with the place of its wings' entry.
  struct Node {
    Phase2View view;
    std::size_t wings = 0;
  };
  return RunDfs(
      Facts().phase[1], Node{view, Cube4Tables::Phase2WingsEntry(view.wings, view.odd)}, length,
      [&tables](const Node& n, int most) {
        // The wings' table prunes most turns: the centres' is looked at only when it does not.
        const int wings = tables.Phase2WingsAt(n.wings);
        if (wings > most) return wings;
        return std::max(wings, tables.Phase2Centres(n.view.centres, n.view.f, n.view.odd));
      },
      [](const Node& n, int t) {
        Node next;
        next.view.centres = CentreMaskTurns().Apply(t, n.view.centres);
        next.view.f = CentreMaskTurns().Apply(t, n.view.f);
        next.view.wings = WingMaskTurns().Apply(t, n.view.wings);
        next.view.odd = n.view.odd != Facts().odd_wings[t];
        next.wings = Cube4Tables::Phase2WingsEntry(next.view.wings, next.view.odd);
        return next;
      },
      [&tables](const Node& n) { tables.AheadPhase2Wings(n.wings); }, found, stop);
}
