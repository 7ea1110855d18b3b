#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "play/puzzle_screen.h"
#include "play/turn_engine.h"
#include "puzzle/move.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/state.h"

// The one way in: every turn, undo and redo, from a button, a key, a drag, the menu or pasted
// text, is a request to this dispatcher. It plays a request at once when the puzzle is idle
// and otherwise queues it behind the turn that is animating, so nothing is dropped. The turn
// engine does the work.
class Dispatcher {
 public:
  static constexpr std::size_t kMaxWaiting = 200;  // requests in the queue
  static constexpr int kMaxSpeedUp = 8;            // frame steps per frame with turns waiting

  Dispatcher(PuzzleState& state, TurnEngine& engine);

  // The puzzle that requests act on; the window sets it with every choice of puzzle.
  void Show(const PuzzleKind& kind, PuzzleScreen& screen);

  // Queue one turn, an undo or a redo, or a whole pasted sequence (one request, played turn by
  // turn). False, and nothing queued, when the queue is full.
  bool Turn(const Move& move);
  bool Turns(const std::vector<Move>& moves);
  bool Undo();
  bool Redo();

  // These empty the queue first. The scramble and the playback are ignored while a turn
  // animates; "Lösung" while it plays is "Stopp".
  void Scramble();
  void Solution();
  // Before a choice of puzzle or a reset, which abandon the turn animating.
  void Clear();

  // Quarter turns waiting behind the one animating.
  std::size_t Waiting() const;
  bool Idle() const;

 private:
  enum class Kind { Turns, Undo, Redo };
  struct Request {
    Kind kind;
    std::vector<Move> moves;  // Turns: played from `next` on
    std::size_t next = 0;
  };

  bool Push(Request request);
  // Plays the queue until it is empty, unless something is playing already; that caller
  // then picks up what was queued.
  void Drain();
  void PlayOne();

  PuzzleState& state_;
  TurnEngine& engine_;
  const PuzzleKind* kind_ = nullptr;
  PuzzleScreen* screen_ = nullptr;
  std::deque<Request> queue_;
  bool draining_ = false;
};
