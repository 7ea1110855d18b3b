#include "solve/two_phase/two_phase.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <limits>
#include <mutex>
#include <thread>

#include "solve/two_phase/axis_views.h"

namespace {

// Phase 2 is first allowed this many turns at most: longer ones rarely pay, and cost the most.
// A second pass without the cap keeps the search complete.
constexpr int kPhase2Cap = 12;
constexpr int kNodesPerCancelCheck = 4096;
constexpr int kMaxThreads = 8;
constexpr int kNoFace = -10;
constexpr int kLongestSearched = 40;  // a longer bound is no easier to meet
// Cubes this many turns from solved or fewer are searched for shorter answers.
constexpr int kFewTurns = 8;

// The exact distance of a child from its parent's exact distance and its own modulo 3.
struct NextDistance {
  std::array<std::array<std::int8_t, 4>, 32> of{};
  constexpr NextDistance() {
    for (int parent = 0; parent < 32; ++parent) {
      for (int child = 0; child < 3; ++child) {
        const int step = (child - parent % 3 + 3) % 3;  // 0: same, 1: one more, 2: one less
        of[parent][child] = static_cast<std::int8_t>(parent + (step == 2 ? -1 : step));
      }
      of[parent][3] = 31;  // not a distance: never below any bound
    }
  }
};
constexpr NextDistance kNext;

// A turn that follows one of `last_face` adds nothing new when it turns the same face, or the
// opposite face in the order that is kept for the other.
bool Redundant(int face, int last_face) {
  return face == last_face || face == last_face - 3;
}

// How each turn moves the edges: after it, position i holds what position of[i] held.
struct EdgeTurns {
  std::array<std::array<std::uint8_t, kEdges>, kTurnCount> of{};
  EdgeTurns() {
    for (int t = 0; t < kTurnCount; ++t) of[t] = Apply(CubeState{}, FaceTurn::FromIndex(t)).ep;
  }
};

struct View {
  AxisView axis;
  int twist, flip, slice, corner, sorted;
  std::array<std::uint8_t, kEdges> ep;
  int twist_slice, flip_slice, twist_flip;  // exact distances of its pairs
  int flip_slice_twist;                     // and of the three together
  int bound;                                // fewest phase-1 turns the tables allow
};

class Search {
 public:
  // `best_unit` is the first unit of work known to hold an answer: units after it may stop.
  Search(const TwoPhaseTables& tables, int max_length, const std::atomic<bool>* cancel,
         const std::atomic<int>& best_unit, Deadline deadline)
      : t_(tables),
        max_length_(max_length),
        cancel_(cancel),
        best_unit_(best_unit),
        deadline_(deadline) {}

  // Phase-1 sequences of exactly `length` turns from the view that start with `first_turn`
  // (none when `length` is 0), each followed by phase 2. `unit` numbers this piece of work.
  bool TryUnit(const View& view, int length, int phase2_cap, int first_turn, int unit) {
    view_ = &view;
    phase2_cap_ = phase2_cap;
    first_turn_ = first_turn;
    unit_ = unit;
    cancelled_ = cancel_ != nullptr && cancel_->load(std::memory_order_relaxed);
    stopped_ = cancelled_;
    if (stopped_) return false;
    return Phase1({view.twist, view.flip, view.slice, view.twist_slice, view.flip_slice,
                   view.twist_flip, view.flip_slice_twist},
                  0, length, kNoFace);
  }

  bool cancelled() const { return cancelled_; }
  std::vector<FaceTurn> Solution() const {
    std::vector<FaceTurn> turns;
    for (int i = 0; i < length_; ++i) turns.push_back(FaceTurn::FromIndex(path_[i]));
    return turns;
  }

 private:
  bool CheckStop() {
    if (++nodes_ % kNodesPerCancelCheck == 0) {
      cancelled_ = (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
                   (deadline_ != Deadline::max() && Deadline::clock::now() > deadline_);
      stopped_ = cancelled_ || best_unit_.load(std::memory_order_relaxed) < unit_;
    }
    return stopped_;
  }

  struct Node {
    int twist, flip, slice;
    int twist_slice, flip_slice, twist_flip;  // exact distances
    int flip_slice_twist;
  };

  bool Phase1(const Node& node, int depth, int remaining, int last_face) {
    if (remaining == 0) return Phase2Start(depth, last_face);
    if (CheckStop()) return false;
    // The children that the small tables let through, in order; the large table's entries
    // for all of them are fetched at once, as each costs a trip to memory.
    struct Candidate {
      Node child;
      int turn;
      std::size_t index;
    };
    std::array<Candidate, kTurnCount> candidates;
    int count = 0;
    for (int face = 0; face < kFaces; ++face) {
      if (Redundant(face, last_face)) continue;
      for (int turn = face * 3; turn < face * 3 + 3; ++turn) {
        // The last phase-1 turn leaves the subgroup's turns aside: after one of them the
        // state was in the subgroup a turn earlier.
        if (remaining == 1 && IsSubgroupTurn(turn)) continue;
        if (depth == 0 && turn != first_turn_) continue;
        Node child{};
        child.slice = t_.SliceMove(node.slice, turn);
        child.twist = t_.TwistMove(node.twist, turn);
        if (remaining == 1) {
          // The last turn must land in the subgroup itself: no table needs asking.
          if (child.slice != solved_slice_ || child.twist != 0 || t_.FlipMove(node.flip, turn) != 0)
            continue;
          path_[depth] = static_cast<std::uint8_t>(turn);
          if (Phase2Start(depth + 1, face)) return true;
          if (stopped_) return false;
          continue;
        }
        child.twist_slice = kNext.of[node.twist_slice][t_.TwistSliceMod3(child.twist, child.slice)];
        if (child.twist_slice >= remaining) continue;
        child.flip = t_.FlipMove(node.flip, turn);
        child.flip_slice = kNext.of[node.flip_slice][t_.FlipSliceMod3(child.flip, child.slice)];
        if (child.flip_slice >= remaining) continue;
        child.twist_flip = kNext.of[node.twist_flip][t_.TwistFlipMod3(child.twist, child.flip)];
        if (child.twist_flip >= remaining) continue;
        if (!strong_) {
          path_[depth] = static_cast<std::uint8_t>(turn);
          if (Phase1(child, depth + 1, remaining - 1, face)) return true;
          if (stopped_) return false;
          continue;
        }
        t_.PrefetchFlipSlice(child.flip, child.slice);
        candidates[count++] = {child, turn, 0};
      }
    }
    for (int i = 0; i < count; ++i) {
      Candidate& c = candidates[i];
      c.index = t_.FlipSliceTwistIndex(c.child.flip, c.child.slice, c.child.twist);
      t_.PrefetchFlipSliceTwist(c.index);
    }
    for (int i = 0; i < count; ++i) {
      Candidate& c = candidates[i];
      c.child.flip_slice_twist = kNext.of[node.flip_slice_twist][t_.FlipSliceTwistMod3At(c.index)];
      if (c.child.flip_slice_twist >= remaining) continue;
      path_[depth] = static_cast<std::uint8_t>(c.turn);
      if (Phase1(c.child, depth + 1, remaining - 1, c.turn / 3)) return true;
      if (stopped_) return false;
    }
    return false;
  }

  // The phase-2 coordinates follow from the view's and the phase-1 turns; the corners are
  // checked first, as they are the cheapest.
  bool Phase2Start(int depth, int last_face) {
    const int room = std::min(max_length_ - depth, phase2_cap_);
    int corner = view_->corner;
    int sorted = view_->sorted;
    for (int i = 0; i < depth; ++i) {
      corner = t_.CornerPermMove(corner, path_[i]);
      sorted = t_.SortedSliceMove(sorted, path_[i]);
    }
    const int slice_perm = sorted % kSlicePerms;
    const int corner_bound = t_.CornerSliceDistance(corner, slice_perm);
    if (corner_bound > room) return false;
    std::array<std::uint8_t, kEdges> ep = view_->ep;
    for (int i = 0; i < depth; ++i) {
      const std::array<std::uint8_t, kEdges> before = ep;
      for (int p = 0; p < kEdges; ++p) ep[p] = before[edge_turns_.of[path_[i]][p]];
    }
    const int edge = UDEdgePermOf(ep.data());
    const int edge_bound = t_.EdgeSliceDistance(edge, slice_perm);
    if (edge_bound > room) return false;
    for (int length = std::max(corner_bound, edge_bound); length <= room; ++length) {
      if (Phase2(corner, edge, slice_perm, depth, length, last_face)) {
        length_ = depth + length;
        return true;
      }
      if (stopped_) return false;
    }
    return false;
  }

  bool Phase2(int corner, int edge, int slice_perm, int depth, int remaining, int last_face) {
    if (remaining == 0) return corner == 0 && edge == 0 && slice_perm == 0;
    if (CheckStop()) return false;
    for (const int turn : kSubgroupTurns) {
      const int face = turn / 3;
      if (Redundant(face, last_face)) continue;
      const int c = t_.CornerPermMove(corner, turn);
      const int s = t_.SlicePermMove(slice_perm, turn);
      if (t_.CornerSliceDistance(c, s) >= remaining) continue;
      const int e = t_.UDEdgePermMove(edge, turn);
      if (t_.EdgeSliceDistance(e, s) >= remaining) continue;
      path_[depth] = static_cast<std::uint8_t>(turn);
      if (Phase2(c, e, s, depth + 1, remaining - 1, face)) return true;
      if (stopped_) return false;
    }
    return false;
  }

  const TwoPhaseTables& t_;
  const int max_length_;
  const std::atomic<bool>* const cancel_;
  const std::atomic<int>& best_unit_;
  const Deadline deadline_;
  const int solved_slice_ = SolvedSlice();
  const bool strong_ = t_.Strong();
  const View* view_ = nullptr;
  int first_turn_ = 0;
  int unit_ = 0;
  bool cancelled_ = false;
  int phase2_cap_ = kPhase2Cap;
  long nodes_ = 0;
  bool stopped_ = false;
  int length_ = 0;
  std::array<std::uint8_t, kLongestSearched> path_{};
  const EdgeTurns& edge_turns_ = TheEdgeTurns();

  static const EdgeTurns& TheEdgeTurns() {
    static const EdgeTurns turns;
    return turns;
  }
};

// The distinct views of the state (a symmetric state looks the same from several).
std::vector<View> ViewsOf(const TwoPhaseTables& t, const CubeState& state) {
  std::vector<View> views;
  std::vector<CubeState> seen;
  for (int v = 0; v < kAxisViews; ++v) {
    const AxisView axis = AxisViewAt(v);
    const CubeState s = ViewOf(state, axis);
    if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
    seen.push_back(s);
    View view{};
    view.axis = axis;
    view.twist = TwistOf(s);
    view.flip = FlipOf(s);
    view.slice = SliceOf(s);
    view.corner = CornerPermOf(s);
    view.sorted = SortedSliceOf(s);
    view.ep = s.ep;
    view.twist_slice = t.TwistSliceDistance(view.twist, view.slice);
    view.flip_slice = t.FlipSliceDistance(view.flip, view.slice);
    view.twist_flip = t.TwistFlipDistance(view.twist, view.flip);
    view.flip_slice_twist = t.FlipSliceTwistDistance(view.flip, view.slice, view.twist);
    view.bound =
        std::max({view.twist_slice, view.flip_slice, view.twist_flip, view.flip_slice_twist});
    views.push_back(view);
  }
  return views;
}

}  // namespace

int TwoPhaseLowerBound(const TwoPhaseTables& tables, const CubeState& state) {
  if (!tables.Ready() || !TurnsReach(state)) return 0;
  int bound = 0;
  for (const View& view : ViewsOf(tables, state)) bound = std::max(bound, view.bound);
  return bound;
}

bool TurnsReach(const CubeState& s) {
  std::array<bool, kEdges> seen{};
  int twist = 0, flip = 0, corner_inversions = 0, edge_inversions = 0;
  for (int i = 0; i < kCorners; ++i) {
    if (s.cp[i] >= kCorners || seen[s.cp[i]] || s.co[i] > 2) return false;
    seen[s.cp[i]] = true;
    twist += s.co[i];
    for (int j = i + 1; j < kCorners; ++j) corner_inversions += s.cp[j] < s.cp[i] ? 1 : 0;
  }
  seen.fill(false);
  for (int i = 0; i < kEdges; ++i) {
    if (s.ep[i] >= kEdges || seen[s.ep[i]] || s.eo[i] > 1) return false;
    seen[s.ep[i]] = true;
    flip += s.eo[i];
    for (int j = i + 1; j < kEdges; ++j) edge_inversions += s.ep[j] < s.ep[i] ? 1 : 0;
  }
  return twist % 3 == 0 && flip % 2 == 0 && corner_inversions % 2 == edge_inversions % 2;
}

std::optional<std::vector<FaceTurn>> SolveTwoPhase(const TwoPhaseTables& tables,
                                                   const CubeState& state, int max_length,
                                                   const std::atomic<bool>* cancel, int threads,
                                                   Deadline deadline) {
  if (!tables.Ready() || !TurnsReach(state) || max_length < 0) return std::nullopt;
  if (cancel != nullptr && cancel->load()) return std::nullopt;
  if (state == CubeState{}) return std::vector<FaceTurn>{};
  max_length = std::min(max_length, kLongestSearched);
  threads = std::clamp(threads, 1, kMaxThreads);
  const std::vector<View> views = ViewsOf(tables, state);

  // The work of each phase-1 length comes in units, one per view and first turn, taken by the
  // threads in order. The answer is that of the first unit with one, as a single thread
  // going through them in order finds it, so the answer does not depend on the threads.
  constexpr int kNone = std::numeric_limits<int>::max();
  std::atomic<int> next_unit{0};
  std::atomic<int> best_unit{kNone};
  std::atomic<bool> cancelled{false};
  std::mutex answer_lock;
  std::optional<std::vector<FaceTurn>> answer;
  bool finished = false;  // set between lengths, while every thread waits
  std::barrier between_lengths(threads, [&]() noexcept {
    finished = best_unit.load() != kNone || cancelled.load();
    next_unit = 0;
  });
  const auto work = [&]() {
    Search search(tables, max_length, cancel, best_unit, deadline);
    // The capped pass over every phase-1 length, then the uncapped one over the lengths where
    // the cap left out some of the room.
    const int passes[2][2] = {{kPhase2Cap, max_length},
                              {kLongestSearched, max_length - kPhase2Cap - 1}};
    for (const auto& [cap, last_length] : passes) {
      for (int length = 0; length <= last_length; ++length) {
        const int per_view = length == 0 ? 1 : kTurnCount;
        const int units = static_cast<int>(views.size()) * per_view;
        for (int unit = next_unit++; unit < units && unit < best_unit && !cancelled;
             unit = next_unit++) {
          const View& view = views[unit / per_view];
          if (length < view.bound) continue;
          const int first_turn = length == 0 ? -1 : unit % per_view;
          if (search.TryUnit(view, length, cap, first_turn, unit)) {
            const std::lock_guard<std::mutex> hold(answer_lock);
            if (unit < best_unit) {
              best_unit = unit;
              answer = FromView(search.Solution(), view.axis);
            }
          }
          if (search.cancelled()) cancelled = true;
        }
        between_lengths.arrive_and_wait();
        if (finished) return;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (int helper = 1; helper < threads; ++helper) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();

  // Once cancelled, an answer found meanwhile is still good, if not the first in order.
  if (!answer) return std::nullopt;
  // Never hand out a wrong answer, whatever went wrong on the way.
  CubeState check = state;
  for (const FaceTurn& turn : *answer) check = Apply(check, turn);
  if (!(check == CubeState{})) return std::nullopt;
  return answer;
}

std::optional<std::vector<FaceTurn>> SolveTwoPhaseShort(const TwoPhaseTables& tables,
                                                        const CubeState& state,
                                                        const std::atomic<bool>* cancel,
                                                        std::chrono::microseconds extra) {
  std::optional<std::vector<FaceTurn>> best = SolveTwoPhase(tables, state, kGodsNumber, cancel);
  if (!best) return best;
  // Each further search asks for one turn fewer than the best so far. A lightly turned cube
  // gets its few turns back at once. A state that no view brings into the subgroup within a
  // few turns is that many turns from solved at least: it keeps its first answer.
  const int bound = TwoPhaseLowerBound(tables, state);
  if (bound > kFewTurns) return best;
  const Deadline deadline = Deadline::clock::now() + extra;
  while (static_cast<int>(best->size()) > bound && Deadline::clock::now() < deadline) {
    auto shorter =
        SolveTwoPhase(tables, state, static_cast<int>(best->size()) - 1, cancel, 1, deadline);
    if (!shorter) break;
    best = std::move(shorter);
  }
  return best;
}
