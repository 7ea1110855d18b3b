#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "teach/puzzle_key.h"

// A solution followed turn by turn. It knows how the puzzle looks after each of its turns
// (and halfway through each half turn), so that wherever the puzzle is turned from, by the
// panel, by hand, by undo or redo, the way finds where along it the puzzle stands, or that
// it has left it.
class StepWay {
 public:
  // `turns` as the solver gives them: each the quarter turns of one notation turn, starting
  // from `start`, a puzzle of order n at rest.
  StepWay(const CubieGrid& start, int n, std::vector<std::vector<Move>> turns);

  // The way resumed on `now`, the puzzle as it rests, when `now` lies on the way that started
  // from a puzzle that looked like `start`: after some of its turns, or halfway through one.
  // Nothing otherwise.
  static std::optional<StepWay> Resume(const CubieGrid& now, int n,
                                       std::vector<std::vector<Move>> turns,
                                       const PuzzleKey& start);

  // The puzzle where the way starts.
  const CubieGrid& Start() const { return start_; }
  // How the puzzle looked where the way starts.
  const PuzzleKey& StartKey() const { return after_.front(); }
  int Turns() const { return static_cast<int>(turns_.size()); }
  const std::vector<Move>& Turn(int t) const { return turns_[static_cast<std::size_t>(t)]; }
  const std::vector<std::vector<Move>>& AllTurns() const { return turns_; }
  std::vector<Move> AllMoves() const;
  int Order() const { return n_; }

  // Looks at the puzzle as it now rests and finds it on the way, the nearest place to where it
  // stood first. True if it is on the way.
  bool Follow(const CubieGrid& model);

  bool OnWay() const { return on_way_; }
  // Turns made: the next turn is Turn(Made()). While off the way, where it left.
  int Made() const { return made_; }
  // The first quarter turn of the next (half) turn is made; its second is still to come.
  bool HalfMade() const { return half_made_; }
  bool Done() const { return on_way_ && !half_made_ && made_ == Turns(); }

  // The quarter turns still to make for the next turn, from where the puzzle stands: the
  // whole turn, or its second quarter. Empty when done or off the way.
  std::vector<Move> NextMoves() const;
  // The quarter turns that take back the last turn made (the first quarter of a half-made
  // one). Empty at the start or off the way.
  std::vector<Move> BackMoves() const;
  // The quarter turns from where the puzzle stands to the start or to the end of the way.
  std::vector<Move> MovesToStart() const;
  std::vector<Move> MovesToEnd() const;

 private:
  int n_;
  CubieGrid start_;
  std::vector<std::vector<Move>> turns_;
  std::vector<PuzzleKey> after_;  // after_[t]: the puzzle after t turns, t = 0..Turns()
  // For each turn: the puzzle after its first quarter turn, and after the quarter turn the
  // other way (a half turn made the other way round); empty for a quarter turn.
  std::vector<PuzzleKey> half_;
  std::vector<PuzzleKey> half_other_;
  bool on_way_ = true;
  int made_ = 0;
  bool half_made_ = false;
  bool half_other_way_ = false;  // the half made is the quarter turn the other way
};
