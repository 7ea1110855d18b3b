#include "solve/optimal/optimal_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "puzzle/random_source.h"
#include "solve/optimal/symmetric_start.h"
#include "solve/tables/table_walks.h"
#include "solve/two_phase/axis_views.h"
#include "solve/two_phase/two_phase.h"

namespace {

constexpr int kAxes = 3;
constexpr int kTurns = 18;
// The search is split over the nodes this many turns deep, taken by the threads one by one.
constexpr int kPrefixDepth = 4;
// Each thread reads the stop flag (and adds its count of nodes) this often.
constexpr std::uint64_t kNodesPerLook = 1 << 12;
// The calling thread looks at the cancel flag this often while the threads search, and tells
// the progress at most this often.
constexpr auto kLookEvery = std::chrono::milliseconds(40);
constexpr auto kReportEvery = std::chrono::milliseconds(200);

// For each axis view (the cube turned so that its U-D, R-L or F-B axis stands where U-D
// stood): the turn the view sees for each turn of the cube.
struct ViewTurns {
  std::array<std::array<std::uint8_t, kTurns>, kAxes> seen{};
  ViewTurns() {
    for (int r = 0; r < kAxes; ++r) {
      for (int t = 0; t < kTurns; ++t) {
        seen[r][t] = static_cast<std::uint8_t>(
            TurnMaking(ViewOf(Apply(CubeState{}, FaceTurn::FromIndex(t)), {r, false})));
      }
    }
  }
};

const ViewTurns& TheViewTurns() {
  static const ViewTurns turns;
  return turns;
}

// A state as the search keeps it: the corners' order, and per axis view the twist, flip and
// sorted slice (which, over the three views, place every edge), with the exact phase-1
// distances and the corners' distance.
struct Node {
  std::uint16_t order = 0;
  std::array<std::uint16_t, kAxes> twist{}, flip{}, sorted{};
  std::array<std::uint8_t, kAxes> phase1{};
  std::uint8_t corners = 0;
};

// What the threads of one search share.
struct Shared {
  Shared(const TwoPhaseTables& phase1, const CornerDistances& corners, OptimalBounds chosen,
         const std::atomic<bool>& flag)
      : p1(phase1), cd(corners), bounds(chosen), cancel(flag) {}
  const TwoPhaseTables& p1;
  const CornerDistances& cd;
  OptimalBounds bounds;
  const std::atomic<bool>& cancel;
  std::atomic<bool> stop{false};
  std::atomic<bool> faulty{false};
  std::atomic<std::uint64_t> nodes{0};
  std::mutex found_mutex;
  std::optional<std::vector<int>> found;
  int solved_sorted = SolvedSortedSlice();

  // The phase-1 bound's entry along one axis, from the larger table when there is one.
  std::size_t Phase1Index(int flip, int sorted, int twist) const {
    return bounds.slice_order ? bounds.slice_order->IndexOf(flip, sorted, twist)
                              : p1.FlipSliceTwistIndex(flip, sorted / 24, twist);
  }
  void Phase1Prefetch(std::size_t index) const {
    if (bounds.slice_order) {
      bounds.slice_order->Prefetch(index);
    } else {
      p1.PrefetchFlipSliceTwist(index);
    }
  }
  int Phase1Mod3(std::size_t index) const {
    return bounds.slice_order ? bounds.slice_order->Mod3At(index) : p1.FlipSliceTwistMod3At(index);
  }
};

// The exact distance of a child from its parent's and the child's entry modulo 3 (a turn
// changes a distance by at most one); -1 when the entry is none of those.
int FromMod3(int parent, int mod3) {
  for (int d = std::max(parent - 1, 0); d <= parent + 1; ++d)
    if (d % 3 == mod3) return d;
  return -1;
}

class Worker {
 public:
  explicit Worker(Shared& shared) : s_(shared) {}

  // The child of `n` by `turn` in `c`; false when a bound shows that no answer of `left` more
  // turns leads on from it (or a table contradicts itself).
  bool Child(const Node& n, int turn, int left, Node& c) {
    Coordinates(n, turn, TheViewTurns(), c);
    if (s_.bounds.corners) {
      const int d = s_.cd.At(CornerDistances::IndexOf(c.order, c.twist[0]));
      if (d > n.corners + 1 || d + 1 < n.corners) return !Fault();
      c.corners = static_cast<std::uint8_t>(d);
      if (d > left) return false;
    }
    if (s_.bounds.phase1) {
      for (int r = 0; r < kAxes; ++r) {
        const int d = FromMod3(n.phase1[r],
                               s_.Phase1Mod3(s_.Phase1Index(c.flip[r], c.sorted[r], c.twist[r])));
        if (d < 0) return !Fault();
        c.phase1[r] = static_cast<std::uint8_t>(d);
        if (d > left) return false;
      }
    }
    return true;
  }

  // The coordinates of the child of `n` by `turn`, along each axis as that axis sees the turn.
  void Coordinates(const Node& n, int turn, const ViewTurns& views, Node& c) const {
    c.order = static_cast<std::uint16_t>(s_.cd.OrderMove(n.order, turn));
    for (int r = 0; r < kAxes; ++r) {
      const int t = views.seen[r][turn];
      c.twist[r] = static_cast<std::uint16_t>(s_.p1.TwistMove(n.twist[r], t));
      c.flip[r] = static_cast<std::uint16_t>(s_.p1.FlipMove(n.flip[r], t));
      c.sorted[r] = static_cast<std::uint16_t>(s_.p1.SortedSliceMove(n.sorted[r], t));
    }
  }

  bool Solved(const Node& n) const {
    if (n.order != 0 || n.twist[0] != 0 || n.flip[0] != 0) return false;
    for (int r = 0; r < kAxes; ++r)
      if (n.sorted[r] != s_.solved_sorted) return false;
    return true;
  }

  // Depth-first below `n` for answers of exactly `left` more turns; `path` holds the turns so
  // far. True once an answer is found (then in `path`) or the search is to stop. The children
  // are worked out in stages, each stage asking memory for what the next one reads, so that
  // the tables' far entries are fetched for all children at once rather than one by one.
  bool Search(const Node& n, int left, int last_face, std::vector<int>& path) {
    if (++counted_ >= kNodesPerLook) {
      s_.nodes += counted_;
      counted_ = 0;
      if (s_.cancel.load(std::memory_order_relaxed)) s_.stop = true;
      if (s_.stop.load(std::memory_order_relaxed)) return true;
    }
    if (left == 0) {
      if (!Solved(n)) return false;
      std::lock_guard lock(s_.found_mutex);
      if (!s_.found) s_.found = path;
      s_.stop = true;
      return true;
    }
    const ViewTurns& views = TheViewTurns();
    std::array<Node, kTurns> kids;
    std::array<std::uint8_t, kTurns> turns{};
    std::array<std::size_t, kTurns> corner_at{};
    int count = 0;
    // Stage 1: every child's coordinates, and a request for its flip-slice classes.
    for (int turn = 0; turn < kTurns; ++turn) {
      const int face = turn / 3;
      // No face twice in a row; of two opposite faces, only the lower one first.
      if (face == last_face || face + 3 == last_face) continue;
      Node& c = kids[count];
      Coordinates(n, turn, views, c);
      turns[count] = static_cast<std::uint8_t>(turn);
      if (left > 1 && s_.bounds.phase1)
        for (int r = 0; r < kAxes; ++r) s_.p1.PrefetchFlipSlice(c.flip[r], c.sorted[r] / 24);
      ++count;
    }
    // One turn left: only a solved child will do, and no table need be read.
    if (left == 1) {
      for (int k = 0; k < count; ++k) {
        if (!Solved(kids[k])) continue;
        path.push_back(turns[k]);
        if (Search(kids[k], 0, turns[k] / 3, path)) return true;
        path.pop_back();
      }
      return false;
    }
    // Stage 2: a request for each child's first-axis phase-1 entry.
    const bool phase1 = s_.bounds.phase1, corners = s_.bounds.corners;
    std::array<std::array<std::size_t, kAxes>, kTurns> phase1_at{};
    if (phase1) {
      for (int k = 0; k < count; ++k) {
        const Node& c = kids[k];
        phase1_at[k][0] = s_.Phase1Index(c.flip[0], c.sorted[0], c.twist[0]);
        s_.Phase1Prefetch(phase1_at[k][0]);
      }
    }
    // Stage 3: the first axis's bound, which rules out most children, and a request for the
    // other entries of those it lets through: a child ruled out costs one far entry, not four.
    std::array<bool, kTurns> alive{};
    for (int k = 0; k < count; ++k) {
      Node& c = kids[k];
      if (phase1) {
        const int d = FromMod3(n.phase1[0], s_.Phase1Mod3(phase1_at[k][0]));
        if (d < 0) return Fault();
        c.phase1[0] = static_cast<std::uint8_t>(d);
        if (d > left - 1) continue;
        for (int r = 1; r < kAxes; ++r) {
          phase1_at[k][r] = s_.Phase1Index(c.flip[r], c.sorted[r], c.twist[r]);
          s_.Phase1Prefetch(phase1_at[k][r]);
        }
      }
      corner_at[k] = CornerDistances::IndexOf(c.order, c.twist[0]);
      if (corners) s_.cd.Prefetch(corner_at[k]);
      alive[k] = true;
    }
    // Stage 4: the corners' and the other axes' bounds, exact from the parent's, then on into
    // what is left.
    for (int k = 0; k < count; ++k) {
      if (!alive[k]) continue;
      Node& c = kids[k];
      if (corners) {
        const int d = s_.cd.At(corner_at[k]);
        if (d > n.corners + 1 || d + 1 < n.corners) return Fault();
        c.corners = static_cast<std::uint8_t>(d);
        if (d > left - 1) continue;
      }
      bool through = true;
      for (int r = 1; r < kAxes && phase1 && through; ++r) {
        const int d = FromMod3(n.phase1[r], s_.Phase1Mod3(phase1_at[k][r]));
        if (d < 0) return Fault();
        c.phase1[r] = static_cast<std::uint8_t>(d);
        through = d <= left - 1;
      }
      if (!through) continue;
      path.push_back(turns[k]);
      if (Search(c, left - 1, turns[k] / 3, path)) return true;
      path.pop_back();
    }
    return false;
  }

  void Flush() {
    s_.nodes += counted_;
    counted_ = 0;
  }

 private:
  // A table contradicted itself: every thread stops, and the search ends without an answer.
  bool Fault() {
    s_.faulty = true;
    s_.stop = true;
    return true;
  }

  Shared& s_;
  std::uint64_t counted_ = 0;
};

struct Prefix {
  Node node;
  std::vector<int> path;
  int last_face = -1;
};

// Every node `depth` turns below the root that the bounds let through for an answer of
// `bound` turns. `kept`: the symmetries that map this node's state onto itself; while there
// are any but the identity, of the turns they map onto each other only the first is taken
// (symmetric_start.h), except at the last level here, below which the search runs as usual.
// After such a level the next turn may be of the opposite face in either order: an answer's
// image under a symmetry need not keep the order of two opposite faces that the search keeps.
void CollectPrefixes(Worker& worker, const Node& n, int depth, int bound, int last_face,
                     SymmetrySet kept, bool either_order, std::vector<int>& path,
                     std::vector<Prefix>& out, const std::atomic<bool>& cancel) {
  if (cancel.load(std::memory_order_relaxed)) return;
  if (depth == 0) {
    out.push_back({n, path, last_face});
    return;
  }
  const int left = bound - static_cast<int>(path.size());
  const bool by_symmetry = kept != kIdentityOnly && depth > 1;
  for (int turn = 0; turn < kTurns; ++turn) {
    const int face = turn / 3;
    if (face == last_face || (!either_order && face + 3 == last_face)) continue;
    if (by_symmetry && !FirstOfItsKind(turn, kept)) continue;
    Node c;
    if (!worker.Child(n, turn, left - 1, c)) continue;
    path.push_back(turn);
    CollectPrefixes(worker, c, depth - 1, bound, face,
                    by_symmetry ? KeepingTurn(kept, turn) : kIdentityOnly, by_symmetry, path, out,
                    cancel);
    path.pop_back();
  }
}

// Every table the search reads is there (the corners' distances only when their bound is
// chosen: their move tables are read either way), the larger phase-1 table built on these move
// tables.
bool TablesFit(const TwoPhaseTables& p1, const CornerDistances& cd, OptimalBounds bounds) {
  return p1.Ready() && p1.Strong() && (!bounds.corners || cd.Ready()) &&
         (!bounds.slice_order ||
          (bounds.slice_order->Ready() && &bounds.slice_order->Phase1() == &p1));
}

// The root's coordinates and exact bounds; none when the larger table leads nowhere from it.
std::optional<Node> RootOf(const TwoPhaseTables& p1, const CornerDistances& cd,
                           const CubeState& state, OptimalBounds bounds) {
  Node n;
  n.order = static_cast<std::uint16_t>(CornerPermOf(state));
  for (int r = 0; r < kAxes; ++r) {
    const CubeState view = ViewOf(state, {r, false});
    n.twist[r] = static_cast<std::uint16_t>(TwistOf(view));
    n.flip[r] = static_cast<std::uint16_t>(FlipOf(view));
    n.sorted[r] = static_cast<std::uint16_t>(SortedSliceOf(view));
    const int d = bounds.slice_order
                      ? bounds.slice_order->Distance(n.flip[r], n.sorted[r], n.twist[r])
                      : p1.FlipSliceTwistDistance(n.flip[r], n.sorted[r] / 24, n.twist[r]);
    if (d < 0) return std::nullopt;
    n.phase1[r] = static_cast<std::uint8_t>(d);
  }
  if (bounds.corners)
    n.corners = static_cast<std::uint8_t>(cd.At(CornerDistances::IndexOf(n.order, n.twist[0])));
  return n;
}

int BoundOf(const Node& n, OptimalBounds bounds) {
  int h = 0;
  if (bounds.corners) h = std::max<int>(h, n.corners);
  if (bounds.phase1)
    for (int r = 0; r < kAxes; ++r) h = std::max<int>(h, n.phase1[r]);
  return h;
}

// The corners' table agrees with itself along random walks from solved: a table shifted,
// shuffled or zeroed in memory is caught before it can prove a wrong answer shortest.
bool CornersSound(const CornerDistances& cd) {
  return WalksAgree(
      std::vector<std::size_t>{CornerDistances::IndexOf(CubeState{})},
      [&cd](std::size_t i) { return cd.At(i); },
      [&cd](std::size_t i, auto visit) {
        const int order = static_cast<int>(i / CornerDistances::kTwists);
        const int twist = static_cast<int>(i % CornerDistances::kTwists);
        for (int turn = 0; turn < kTurns; ++turn)
          visit(CornerDistances::IndexOf(cd.OrderMove(order, turn), cd.TwistMove(twist, turn)));
      },
      [](std::size_t i) { return i == CornerDistances::IndexOf(CubeState{}); },
      CornerDistances::kMaxDistance, 32, 16);
}

std::vector<FaceTurn> TurnsOf(const std::vector<int>& path) {
  std::vector<FaceTurn> turns;
  for (int t : path) turns.push_back(FaceTurn::FromIndex(t));
  return turns;
}

bool SolvesState(CubeState state, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& t : turns) state = Apply(state, t);
  return state == CubeState{};
}

}  // namespace

int OptimalLowerBound(const TwoPhaseTables& phase1, const CornerDistances& corners,
                      const CubeState& state, OptimalBounds bounds) {
  if (!TablesFit(phase1, corners, bounds)) return 0;
  const std::optional<Node> root = RootOf(phase1, corners, state, bounds);
  return root ? BoundOf(*root, bounds) : 0;
}

OptimalOutcome SearchOptimal(const TwoPhaseTables& phase1, const CornerDistances& corners,
                             const CubeState& state,
                             const std::optional<std::vector<FaceTurn>>& known,
                             const std::atomic<bool>& cancel, const OptimalProgressSink& progress,
                             const std::function<void(const std::vector<FaceTurn>&)>& better,
                             OptimalBounds bounds, int threads) {
  OptimalOutcome outcome;
  if (known && SolvesState(state, *known)) outcome.turns = known;
  const std::optional<Node> start_node = TablesFit(phase1, corners, bounds) && TurnsReach(state)
                                             ? RootOf(phase1, corners, state, bounds)
                                             : std::nullopt;
  if (!start_node || (bounds.corners && !CornersSound(corners))) {
    outcome.faulty = true;
    outcome.turns.reset();
    return outcome;
  }
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto start = std::chrono::steady_clock::now();
  Shared shared(phase1, corners, bounds, cancel);
  const Node& root = *start_node;
  const SymmetrySet symmetries = SymmetriesOf(state);
  // A known answer of L turns leaves depths up to L - 1 to rule out; with none, 20 is the most
  // any state needs.
  const int limit = outcome.turns ? static_cast<int>(outcome.turns->size()) : kGodsNumber + 1;
  OptimalProgress told;
  told.best = outcome.turns ? limit : -1;
  const auto tell = [&](int depth, double share) {
    if (!progress) return;
    told.searched = depth - 1;
    told.depth = depth;
    told.share = share;
    told.nodes = shared.nodes.load();
    told.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress(told);
  };

  int bound = std::min(BoundOf(root, bounds), limit);
  for (; bound < limit; ++bound) {
    if (cancel.load()) break;
    tell(bound, 0.0);
    Worker first(shared);
    std::vector<Prefix> prefixes;
    std::vector<int> path;
    CollectPrefixes(first, root, std::min(bound, kPrefixDepth), bound, -1, symmetries, false, path,
                    prefixes, cancel);
    if (shared.faulty || cancel.load()) break;
    std::atomic<std::size_t> next{0}, done{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = threads;
    const auto work = [&] {
      Worker worker(shared);
      for (std::size_t i = next++; i < prefixes.size() && !shared.stop && !cancel.load();
           i = next++) {
        Prefix& p = prefixes[i];
        worker.Search(p.node, bound - static_cast<int>(p.path.size()), p.last_face, p.path);
        ++done;
      }
      worker.Flush();
      std::lock_guard lock(mutex);
      if (--running == 0) finished.notify_all();
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    {
      auto told_at = std::chrono::steady_clock::now();
      std::unique_lock lock(mutex);
      while (!finished.wait_for(lock, kLookEvery, [&] { return running == 0; })) {
        if (cancel.load()) shared.stop = true;
        if (std::chrono::steady_clock::now() - told_at < kReportEvery) continue;
        told_at = std::chrono::steady_clock::now();
        lock.unlock();
        tell(bound, prefixes.empty() ? 0.0 : static_cast<double>(done) / prefixes.size());
        lock.lock();
      }
    }
    for (std::thread& t : pool) t.join();
    if (shared.faulty) break;
    // An answer found at this depth is the shortest even when a cancel came meanwhile: every
    // depth below was ruled out whole.
    if (shared.found) {
      std::vector<FaceTurn> turns = TurnsOf(*shared.found);
      if (!SolvesState(state, turns)) {
        shared.faulty = true;
        break;
      }
      outcome.turns = turns;
      outcome.proven = true;
      told.best = static_cast<int>(turns.size());
      if (better) better(turns);
      // Proven: every depth below the answer's length searched whole.
      tell(bound, 1.0);
      break;
    }
    if (cancel.load()) break;
  }
  outcome.nodes = shared.nodes.load();
  // Every state that turns reach has an answer of 20 turns or fewer: none found is the tables'
  // fault.
  if (bound == limit && !outcome.turns) shared.faulty = true;
  if (shared.faulty) {
    outcome.faulty = true;
    outcome.turns.reset();
    outcome.proven = false;
    return outcome;
  }
  if (!outcome.proven && bound == limit && outcome.turns) {
    // Every depth below the known answer's length was ruled out.
    outcome.proven = true;
    tell(limit, 0.0);
  }
  outcome.cancelled = !outcome.proven && cancel.load();
  return outcome;
}
