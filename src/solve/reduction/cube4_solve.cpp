#include "solve/reduction/cube4_solve.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "solve/pieces/cube4_pieces.h"
#include "solve/reduction/cube4_beam.h"
#include "solve/reduction/cube4_phases.h"
#include "solve/tables/chunk_workers.h"
#include "solve/two_phase/two_phase.h"

namespace {

using Clock = std::chrono::steady_clock;

// How many ways each phase hands on to the next.
constexpr int kPhase1Ways = 24;             // per pair of colours tried first
constexpr int kPhase2WaysEach = 8;          // per way into phase 2 and choice of its pairs
constexpr std::size_t kPhase2Routes = 200;  // ways through phase 2 handed to phase 3
constexpr std::size_t kPhase3Ways = 48;     // finished reductions given to the 3x3x3 search
// How long each reduction's 3x3x3 is first searched for a shorter whole, before the rest of the
// time goes to them in turn: a short look at many finds more than long looks at a few.
constexpr auto kBriefLook = std::chrono::milliseconds(2);
constexpr std::size_t kBeamWidth = 1000;  // phase-3 states kept a turn
constexpr int kPhase2Slack = 2;           // turns past its lower bound that phase 2 may take
// Past the slack phase 2 looks further only until a first way is found; a way within this many
// turns past its bound always exists, unless the tables are not ours.
constexpr int kPhase2MostExcess = 12;
// A beam can miss every way in, or be led astray into a phase 3 longer than this (it mostly
// takes 12 to 15 turns); a beam four times as wide then looks again, and after that only while
// none is found, up to 16 times as wide (some seconds; wider would take too long to be worth it).
constexpr std::size_t kLongPhase3 = 16;
constexpr int kBeamWidenings = 2;

// A way through the phases so far. The phases search and rank their ways in block turns, as
// the tables count: searched over face and wide turns alone, or ranked in outer block turns,
// their ways lead phases 2 and 3 to take a quarter to four fifths more time for one or two
// turns less. Only the finished reductions are ranked in outer block turns.
struct Route {
  PhasePairs pairs;
  std::vector<int> turns;
  Facelets state{};
  int length = 0;  // the turns' outer block turns, each run about an axis at its shortest
};

Facelets Play(Facelets f, const std::vector<int>& path) {
  for (int t : path) f = Turned(f, t);
  return f;
}

std::vector<Cube4Turn> TurnsOf(const std::vector<int>& turns) {
  std::vector<Cube4Turn> out;
  for (int t : turns) out.push_back(Cube4Turn::FromIndex(t));
  return out;
}

Route Extended(const Route& route, const PhasePairs& pairs, const std::vector<int>& path) {
  Route next{pairs, route.turns, Play(route.state, path)};
  next.turns.insert(next.turns.end(), path.begin(), path.end());
  next.length = OuterBlockTurns(ShortenRunsTurningWhole(TurnsOf(next.turns)));
  return next;
}

bool FewerTurns(const Route& a, const Route& b) {
  return a.turns.size() < b.turns.size();
}
bool Shorter(const Route& a, const Route& b) {
  return a.length < b.length;
}

// The ways into phase 2: for each pair of colours onto U and D, the shortest ways and then
// those one turn longer.
std::vector<Route> Phase1Routes(const Cube4Tables& tables, const Facelets& start,
                                const SearchStop& stop) {
  std::vector<Route> routes;
  for (int ud = 0; ud < 3; ++ud) {
    const PhasePairs pairs{ud, (ud + 1) % 3, (ud + 2) % 3};
    const Phase1View view = ViewPhase1(start, pairs);
    const int bound = BoundPhase1(tables, view);
    int kept = 0;
    const Route origin{pairs, {}, start};
    for (int length = bound; length <= bound + 1 && kept < kPhase1Ways; ++length) {
      SearchPhase1(
          tables, view, length,
          [&](const std::vector<int>& path) {
            routes.push_back(Extended(origin, pairs, path));
            return ++kept < kPhase1Ways;
          },
          stop);
    }
  }
  std::stable_sort(routes.begin(), routes.end(), FewerTurns);
  return routes;
}

// Ways through phase 2 from every route, with either remaining pair onto R and L: each first at
// its bound, then one turn past it, and so on, the shorter routes first among equals. A route
// whose phase 2 runs far past its bound is costly to search and rarely leads to a short answer.
std::vector<Route> Phase2Routes(const Cube4Tables& tables, const std::vector<Route>& routes,
                                const SearchStop& soft, const SearchStop& hard) {
  struct Start {
    const Route* route;
    PhasePairs pairs;
    Phase2View view;
    int bound;
    int reach;
  };
  std::vector<Start> starts;
  for (const Route& route : routes)
    for (int choice = 0; choice < 2; ++choice) {
      PhasePairs pairs = route.pairs;
      if (choice == 1) std::swap(pairs.rl, pairs.fb);
      const Phase2View view = ViewPhase2(route.state, pairs);
      const int bound = BoundPhase2(tables, view);
      starts.push_back({&route, pairs, view, bound, static_cast<int>(route.turns.size()) + bound});
    }
  std::stable_sort(starts.begin(), starts.end(),
                   [](const Start& a, const Start& b) { return a.reach < b.reach; });
  std::vector<Route> out;
  // Past the slack only until a first way is found. The starts of one length are searched on
  // both cores; the ways found are kept in the starts' order.
  for (int excess = 0; excess <= kPhase2MostExcess && (excess <= kPhase2Slack || out.empty());
       ++excess) {
    std::vector<std::vector<Route>> found(starts.size());
    std::atomic<std::size_t> count{out.size()};
    std::atomic<bool> over{false};
    ForChunks(starts.size(), 1, BuildSteps{hard.cancel}, [&](int, std::size_t i, std::size_t) {
      if (over) return;
      const Start& start = starts[i];
      // The first way is needed whatever the time; more only while time is left.
      const SearchStop& stop = count == 0 ? hard : soft;
      int kept = 0;
      const bool whole = SearchPhase2(
          tables, start.view, start.bound + excess,
          [&](const std::vector<int>& path) {
            found[i].push_back(Extended(*start.route, start.pairs, path));
            ++count;
            return ++kept < kPhase2WaysEach && !over;
          },
          stop);
      if ((!whole && stop.Now()) || count >= kPhase2Routes) over = true;
    });
    for (std::vector<Route>& ways : found)
      for (Route& way : ways)
        if (out.size() < kPhase2Routes) out.push_back(std::move(way));
    if (over || hard.Now()) return out;
  }
  return out;
}

// Finished reductions over all routes at once, the shortest in outer block turns first.
std::vector<Route> Phase3Routes(const Cube4Tables& tables, const std::vector<Route>& routes,
                                const SearchStop& stop) {
  std::vector<Phase3Start> starts;
  for (std::size_t r = 0; r < routes.size(); ++r)
    if (const std::optional<Phase3View> view = ViewPhase3(routes[r].state, routes[r].pairs))
      starts.push_back({r, static_cast<int>(routes[r].turns.size()), *view});
  std::vector<Route> done;
  if (starts.empty()) return done;
  std::size_t width = kBeamWidth;
  std::size_t shortest = 0;  // phase 3's turns in the best way found
  for (int look = 0; look <= kBeamWidenings && !stop.Now(); ++look, width *= 4) {
    // Again, wider, while nothing is found, and once when phase 3 came out long.
    if (look > 0 && !done.empty() && (look > 1 || shortest <= kLongPhase3)) break;
    for (const Phase3Way& way : BeamPhase3(tables, starts, width, kPhase3Ways, stop)) {
      if (done.empty() || way.path.size() < shortest) shortest = way.path.size();
      done.push_back(Extended(routes[way.route], routes[way.route].pairs, way.path));
    }
  }
  std::stable_sort(done.begin(), done.end(), Shorter);
  return done;
}

// The colour scheme the reduced puzzle's centres show.
Scheme CentreScheme(const Facelets& f) {
  constexpr Face kCentreFaces[kFaces] = {Face::U, Face::D, Face::R, Face::L, Face::F, Face::B};
  Scheme scheme{};
  for (int face = 0; face < kFaces; ++face)
    scheme[f[Geometry().centre_sticker[4 * face]]] = static_cast<std::uint8_t>(kCentreFaces[face]);
  return scheme;
}

}  // namespace

std::optional<std::vector<Cube4Turn>> SolveCube4(const Cube4Tables& tables,
                                                 const TwoPhaseTables& cube3,
                                                 const Facelets& facelets,
                                                 const std::atomic<bool>* cancel,
                                                 Cube4Effort effort) {
  const Clock::time_point begin = Clock::now();
  const auto after = [](Clock::time_point from, double seconds) {
    return from +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  const SearchStop hard{cancel};

  const std::vector<Route> routes1 = Phase1Routes(tables, facelets, hard);
  if (hard.Now() || routes1.empty()) return std::nullopt;

  std::vector<Route> routes2 =
      Phase2Routes(tables, routes1, SearchStop{cancel, after(begin, 0.4 * effort.seconds)}, hard);
  if (hard.Now()) return std::nullopt;
  std::stable_sort(routes2.begin(), routes2.end(), FewerTurns);
  if (routes2.empty()) return std::nullopt;

  const std::vector<Route> routes3 = Phase3Routes(tables, routes2, hard);
  if (hard.Now() || routes3.empty()) return std::nullopt;
  const Clock::time_point reduced = Clock::now();

  std::optional<std::vector<Cube4Turn>> best;
  int best_length = 0;  // in outer block turns
  // The look for shorter answers ends at the usual time, later while the best is long, and never
  // before the finishes have had a little time: a slow phase 3 would otherwise leave only the
  // first finish found, often 20 turns where a moment's search finds 17 or 18.
  const auto until = [&] {
    const bool long_answer = best && best_length > effort.long_answer;
    return std::max(after(begin, long_answer ? effort.long_seconds : effort.seconds),
                    after(reduced, effort.least_finish_seconds));
  };
  std::vector<std::optional<CubeState>> cubes;
  for (const Route& route : routes3)
    cubes.push_back(ReducedCube(route.state, CentreScheme(route.state)));
  // Each reduction's 3x3x3 is searched for a finish that makes the whole shorter than the best
  // so far: first briefly each, then with all the time that is left.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t r = 0; r < routes3.size(); ++r) {
      if (!cubes[r]) continue;
      const Route& route = routes3[r];
      for (;;) {
        const int room = best ? std::min(kGodsNumber, best_length - route.length - 1) : kGodsNumber;
        if (room < 0) break;
        // The first answer is needed whatever the time; later ones only while time is left.
        Deadline deadline = best ? until() : Deadline::max();
        if (best && pass == 0) deadline = std::min(deadline, Clock::now() + kBriefLook);
        const auto finish = SolveTwoPhase(cube3, *cubes[r], room, cancel, BuildThreads(), deadline);
        if (!finish) break;
        std::vector<Cube4Turn> turns = TurnsOf(route.turns);
        for (const FaceTurn& turn : *finish)
          turns.push_back({turn.face, Depth::Outer, turn.quarters});
        turns = ShortenRunsTurningWhole(turns);
        const int length = OuterBlockTurns(turns);
        if (best && length >= best_length) break;
        best = std::move(turns);
        best_length = length;
      }
      if (hard.Now()) return std::nullopt;
      if (best && Clock::now() >= until()) return best;
    }
  return best;
}
