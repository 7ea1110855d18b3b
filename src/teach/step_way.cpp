/*
 * Tells how far a puzzle has come along a fixed list of turns by comparing looks, not by recording
 * moves. The constructor plays the turns once and stores the look after each, and for turns of two
 * quarters also the look halfway, begun in either direction. Follow matches a model against these
 * looks and sets the position from which the four move lists are worked out, so it has to run
 * after each change of the model and before they are asked for. Resume works backwards from a
 * puzzle already under way to the grid it started from.
 */
#include "teach/step_way.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include "puzzle/apply_move.h"
#include "puzzle/state.h"

StepWay::StepWay(const CubieGrid& start, int n, std::vector<std::vector<Move>> turns)
    : n_(n), start_(start), turns_(std::move(turns)) {
  // A scratch state of its own: ApplyMove needs the work grid beside the model.
  auto scratch = std::make_unique<PuzzleState>();
  // The loop below reads turns_, since the parameter has been moved from. For k turns, after_ gets
  // k + 1 keys and the two half lists k each, with an empty key where a turn has no halfway look.
  scratch->ModelGrid = start;
  after_.push_back(KeyOf(scratch->ModelGrid, n));
  for (const std::vector<Move>& turn : turns_) {
    const CubieGrid before = scratch->ModelGrid;
    // A turn [R, R] may also be begun with R'. That look is stored first, then the grid is put
    // back so that the turn itself starts from the right place.
    if (turn.size() == 2) {
      scratch->ModelGrid = before;
      ApplyMove(*scratch, Inverse(turn.front()), n);
      half_other_.push_back(KeyOf(scratch->ModelGrid, n));
      scratch->ModelGrid = before;
    } else {
      half_other_.emplace_back();
    }
    for (std::size_t q = 0; q < turn.size(); ++q) {
      ApplyMove(*scratch, turn[q], n);
      if (q == 0) half_.push_back(turn.size() == 2 ? KeyOf(scratch->ModelGrid, n) : PuzzleKey{});
    }
    // An empty turn skips the loop above; without this entry the later half_ keys would belong to
    // the wrong turns.
    if (turn.empty()) half_.emplace_back();
    after_.push_back(KeyOf(scratch->ModelGrid, n));
  }
}

std::vector<Move> StepWay::AllMoves() const {
  std::vector<Move> moves;
  for (const auto& turn : turns_) moves.insert(moves.end(), turn.begin(), turn.end());
  return moves;
}

bool StepWay::Follow(const CubieGrid& model) {
  const PuzzleKey now = KeyOf(model, n_);
  // The nearest match to where the puzzle stood, the later one of two as near: a way may pass
  // one look twice (a setup turn undone by the sequence after it), and a turn made forward
  // must not be read as one taken back.
  int best = -1;
  int best_distance = std::numeric_limits<int>::max();
  bool best_half = false, best_other = false;
  const auto consider = [&](int made, bool half, bool other) {
    const int distance = std::abs(made - made_);
    // With made_ at 3 and matches at 2 and 4, both one away, 4 wins. A halfway match has the
    // number of the turns completed before it, so it does not displace a full match at that
    // number.
    if (distance < best_distance || (distance == best_distance && made > best)) {
      best = made;
      best_distance = distance;
      best_half = half;
      best_other = other;
    }
  };
  for (int t = 0; t <= Turns(); ++t) {
    if (after_[static_cast<std::size_t>(t)] == now) consider(t, false, false);
    // The look after the last turn has no half entry beside it.
    if (t == Turns()) break;
    const auto u = static_cast<std::size_t>(t);
    if (!half_[u].empty() && half_[u] == now) consider(t, true, false);
    if (!half_other_[u].empty() && half_other_[u] == now) consider(t, true, true);
  }
  // Off the way, made_ keeps its last value, so a later match is still sought nearest to that
  // place.
  on_way_ = best >= 0;
  if (on_way_) {
    made_ = best;
    half_made_ = best_half;
    half_other_way_ = best_other;
  }
  return on_way_;
}

std::vector<Move> StepWay::NextMoves() const {
  if (!on_way_ || made_ >= Turns()) return {};
  const std::vector<Move>& turn = Turn(made_);
  if (!half_made_) return turn;
  // The second quarter the same way as the first that was made.
  return {half_other_way_ ? Inverse(turn.front()) : turn.back()};
}

std::vector<Move> StepWay::BackMoves() const {
  if (!on_way_) return {};
  if (half_made_) {
    // For [R, R] begun with R this gives R'; begun with R' it gives R.
    const Move first = Turn(made_).front();
    return {half_other_way_ ? first : Inverse(first)};
  }
  if (made_ == 0) return {};
  std::vector<Move> back;
  const std::vector<Move>& turn = Turn(made_ - 1);
  for (auto m = turn.rbegin(); m != turn.rend(); ++m) back.push_back(Inverse(*m));
  return back;
}

std::vector<Move> StepWay::MovesToStart() const {
  if (!on_way_) return {};
  // Only a begun quarter is taken from BackMoves: with none begun it would return the last
  // finished turn, which the loop below adds as well.
  std::vector<Move> moves = half_made_ ? BackMoves() : std::vector<Move>{};
  for (int t = made_ - 1; t >= 0; --t) {
    const std::vector<Move>& turn = Turn(t);
    for (auto m = turn.rbegin(); m != turn.rend(); ++m) moves.push_back(Inverse(*m));
  }
  return moves;
}

std::vector<Move> StepWay::MovesToEnd() const {
  if (!on_way_) return {};
  // NextMoves covers turn made_ or what is left of it, so the loop goes on with the one after.
  std::vector<Move> moves = NextMoves();
  for (int t = made_ + 1; t < Turns(); ++t)
    moves.insert(moves.end(), Turn(t).begin(), Turn(t).end());
  return moves;
}

std::optional<StepWay> StepWay::Resume(const CubieGrid& now, int n,
                                       std::vector<std::vector<Move>> turns,
                                       const PuzzleKey& start) {
  auto scratch = std::make_unique<PuzzleState>();
  // Leaves its result in scratch->ModelGrid: after a match, that grid is the start from which the
  // new StepWay is built.
  const auto take_back = [&](int made, bool half) {
    scratch->ModelGrid = now;
    if (half) ApplyMove(*scratch, Inverse(turns[static_cast<std::size_t>(made)].front()), n);
    for (int t = made - 1; t >= 0; --t) {
      const std::vector<Move>& turn = turns[static_cast<std::size_t>(t)];
      for (auto m = turn.rbegin(); m != turn.rend(); ++m) ApplyMove(*scratch, Inverse(*m), n);
    }
    return KeyOf(scratch->ModelGrid, n) == start;
  };
  const int count = static_cast<int>(turns.size());
  // Fewer turns are tried first, so a puzzle that already looks like the start is taken with none
  // of them undone.
  for (int made = 0; made <= count; ++made) {
    const bool half_turn = made < count && turns[static_cast<std::size_t>(made)].size() == 2;
    for (const bool half : {false, true}) {
      if (half && !half_turn) continue;
      if (!take_back(made, half)) continue;
      // Moving turns out is possible only because the function returns right after; take_back
      // still reads them on each further try.
      StepWay way(scratch->ModelGrid, n, std::move(turns));
      way.Follow(now);
      return way;
    }
  }
  return std::nullopt;
}
