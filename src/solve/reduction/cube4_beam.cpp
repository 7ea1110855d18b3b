#include "solve/reduction/cube4_beam.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "solve/reduction/cube4_coords.h"
#include "solve/reduction/cube4_runs.h"
#include "solve/tables/chunk_workers.h"

namespace {

struct Node {
  Phase3View view;
  std::size_t route = 0;
  int length = 0;       // the route's turns and this beam's
  int parent = -1;      // in the level before
  int turn = -1;        // that led here
  int exact = -1;       // the perimeter's distance, or -1 beyond it
  long score = 0;       // lower is more promising
  int lower_bound = 0;  // on the whole length through this state
};

struct Candidate {
  int level = 0;
  int node = 0;
  int total = 0;
};

// A finer order than the bound alone among states beyond the perimeter: the bound first, then
// the sum of the centres' and every pairing table's distance. (Weights tried on random states,
// with the beam's memory of earlier levels: the centres weighed twice or thrice gave answers a
// quarter turn longer on average and a longer tail; not weighed at all, a slower tail.)
long Promise(const Phase3Distances& d, int bound) {
  long sum = d.centres;
  for (int pairs : d.pairs) sum += pairs;
  return bound * 1000L + sum;
}

void Evaluate(const Cube4Tables& tables, Node& node, const Phase3Entries& entries) {
  const Phase3Perimeter& near = tables.Perimeter();
  const Phase3Distances d = DistancesAt(tables, entries);
  const int far = std::max(d.centres, *std::max_element(d.pairs.begin(), d.pairs.end()));
  // The perimeter is looked in only when the tables allow the state to lie within it.
  node.exact = far <= near.Depth() ? near.Distance(node.view) : -1;
  if (node.exact >= 0) {
    node.lower_bound = node.length + node.exact;
    node.score = node.lower_bound * 1000L;
    return;
  }
  const int bound = std::max(near.Depth() + 1, far);
  node.lower_bound = node.length + bound;
  node.score = node.length * 1000L + Promise(d, bound);
}

// Evaluates nodes [begin, end), each one's entries asked into the cache some nodes ahead of
// their look-ups: the tables are far larger than the caches.
void EvaluateAll(const Cube4Tables& tables, std::vector<Node>& nodes, std::size_t begin,
                 std::size_t end) {
  constexpr std::size_t kAhead = 8;
  std::array<Phase3Entries, kAhead> ring;
  for (std::size_t c = begin; c < end + kAhead; ++c) {
    if (c >= begin + kAhead) Evaluate(tables, nodes[c - kAhead], ring[(c - kAhead) % kAhead]);
    if (c < end) ring[c % kAhead] = EntriesPhase3(tables, nodes[c].view);
  }
}

// The turns from a state within the perimeter down to the goal; nothing if the perimeter has
// no way down from there (tables that are not ours).
std::optional<std::vector<int>> Descent(const Cube4Tables& tables, Phase3View view, int exact) {
  std::vector<int> path;
  // Outer and wide turns before inner layers alone, which count two outer block turns.
  std::vector<int> turns = PhaseTurns(3);
  std::stable_sort(turns.begin(), turns.end(), [](int a, int b) {
    return OuterBlockCost(Cube4Turn::FromIndex(a)) < OuterBlockCost(Cube4Turn::FromIndex(b));
  });
  while (exact > 0) {
    bool stepped = false;
    for (int t : turns) {
      const Phase3View next = TurnPhase3(view, t);
      if (tables.Perimeter().Distance(next) == exact - 1) {
        path.push_back(t);
        view = next;
        --exact;
        stepped = true;
        break;
      }
    }
    if (!stepped) return std::nullopt;
  }
  return path;
}

}  // namespace

std::vector<Phase3Way> BeamPhase3(const Cube4Tables& tables, const std::vector<Phase3Start>& starts,
                                  std::size_t width, std::size_t ways, const SearchStop& stop) {
  const std::vector<int> turns = PhaseTurns(3);
  std::vector<std::vector<Node>> levels(1);
  for (const Phase3Start& start : starts) {
    Node node{start.view, start.route, start.length};
    Evaluate(tables, node, EntriesPhase3(tables, node.view));
    levels[0].push_back(node);
  }
  std::vector<Candidate> found;
  int best = 1 << 20;
  const auto worth = [&](const Node& n) { return n.lower_bound < best; };
  // Phase 3 takes 13 turns or so: a beam that has found nothing within 20 is led astray.
  constexpr int kMostLevels = 20;
  constexpr int kSlack = 1;  // reductions one turn longer than the shortest are kept too
  // Every state met so far, on each route: met again on a later level it is only a longer way to
  // the same place (and a beam that keeps coming back to the same few states stalls).
  std::unordered_set<std::uint64_t> seen;
  for (int level = 0; level < kMostLevels; ++level) {
    std::vector<Node>& beam = levels[level];
    for (int i = 0; i < static_cast<int>(beam.size()); ++i)
      if (beam[i].exact >= 0) {
        found.push_back({level, i, beam[i].lower_bound});
        best = std::min(best, beam[i].lower_bound + kSlack);
      }
    // Nothing left that could be shorter than what is found, counting a little slack so that
    // the 3x3x3 stage has a few reductions to choose from.
    if (std::none_of(beam.begin(), beam.end(), worth)) break;
    if (stop.Now()) break;
    std::vector<Node> next;
    for (int i = 0; i < static_cast<int>(beam.size()); ++i) {
      const Node& node = beam[i];
      if (node.exact >= 0 || !worth(node)) continue;
      for (int t : turns) {
        if (node.turn >= 0 &&
            Cube4Turn::FromIndex(t).Axis() == Cube4Turn::FromIndex(node.turn).Axis() &&
            t / 3 <= node.turn / 3)
          continue;
        Node child{TurnPhase3(node.view, t), node.route, node.length + 1, i, t};
        if (!seen.insert(Phase3Perimeter::Key(child.view) * 31 + child.route).second) continue;
        next.push_back(child);
      }
    }
    // The look-ups in the tables are most of the work: both cores share them.
    ForChunks(
        next.size(), 1024, BuildSteps{stop.cancel},
        [&](int, std::size_t begin, std::size_t end) { EvaluateAll(tables, next, begin, end); });
    std::erase_if(next, [&](const Node& n) { return !worth(n); });
    if (next.size() > width) {
      std::nth_element(next.begin(), next.begin() + static_cast<long>(width), next.end(),
                       [](const Node& a, const Node& b) { return a.score < b.score; });
      next.resize(width);
    }
    levels.push_back(std::move(next));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.total < b.total; });
  if (found.size() > ways) found.resize(ways);
  std::vector<Phase3Way> out;
  for (const Candidate& c : found) {
    std::vector<int> path;
    int level = c.level, at = c.node;
    const Node& end = levels[level][at];
    for (; level > 0; --level) {
      path.push_back(levels[level][at].turn);
      at = levels[level][at].parent;
    }
    std::reverse(path.begin(), path.end());
    const std::optional<std::vector<int>> rest = Descent(tables, end.view, end.exact);
    if (!rest) continue;
    path.insert(path.end(), rest->begin(), rest->end());
    out.push_back({end.route, path});
  }
  return out;
}
