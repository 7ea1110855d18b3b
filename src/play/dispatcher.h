#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "play/puzzle_rotation.h"
#include "play/puzzle_screen.h"
#include "play/search_runner.h"
#include "play/turn_engine.h"
#include "puzzle/move.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/state.h"
#include "solve/pieces/facelets.h"

// The one way in: every turn, undo and redo, from a button, a key, a drag, the menu or pasted
// text, is a request to this dispatcher. It plays a request at once when the puzzle is idle
// and otherwise queues it behind the turn that is animating, so nothing is dropped. The turn
// engine does the work.
class Dispatcher {
 public:
  static constexpr std::size_t kMaxWaiting = 200;  // requests in the queue
  static constexpr int kMaxSpeedUp = 8;            // frame steps per frame with turns waiting

  Dispatcher(PuzzleState& state, TurnEngine& engine);
  // The engine's speed-up asks this dispatcher, so it stays where it was made.
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  Dispatcher(Dispatcher&&) = delete;
  Dispatcher& operator=(Dispatcher&&) = delete;

  // The puzzle that requests act on; the window sets it with every choice of puzzle.
  void Show(const PuzzleKind& kind, PuzzleScreen& screen);

  // Queue one turn, an undo or a redo, or a sequence of turns (one request, played turn by
  // turn, each its own undo step). False, and nothing queued, when the queue is full.
  bool Turn(const Move& move);
  bool Turns(const std::vector<Move>& moves);
  bool Undo();
  bool Redo();

  // Turns played through the queue, animated, counted and recorded like typed ones, that are
  // together one undo step: a paste, a solution. Its undo and redo apply it at once, as a
  // scramble's do; a single turn stays an ordinary step. Cut short by Stop or Clear, the turns
  // played are the step.
  bool TurnsAsOneStep(const std::vector<Move>& moves);

  // Turns applied at once when their turn in the queue comes, counted and recorded like typed
  // ones, one undo step (TurnEngine::TurnsAtOnce).
  bool TurnsAtOnce(const std::vector<Move>& moves);

  // A turn read off the picture of the puzzle as it rests now, while turns may wait: the
  // whole-puzzle turns made before it plays carry it along, so that it turns the cubies that
  // were grabbed, the way the pointer went.
  bool TurnGrabbed(const Move& move);

  // What a solution is asked for: to play all of it, its first turn, nothing (copied or
  // followed by the step-through panel), or (Learn) one by the layer-by-layer method to follow.
  // Optimal: the shortest answer, proven, to follow; it may take minutes, and how far it has
  // come is read from OptimalProgress().
  enum class SolveUse { Play, Hint, Copy, Follow, Learn, Optimal };
  // The runner that searches off this thread; set once by the window. Without one,
  // FindSolution refuses.
  void UseSearch(SearchRunner* runner) { search_ = runner; }
  // Queues a search for a short solution of `puzzle` as it stands when the request's turn
  // comes. The answer comes back later; unless the puzzle has changed or is changing by then,
  // it goes to `answered`, and for Play its turns follow as one undo step, for Hint its first
  // turn. An answer for a state that is gone is dropped. False, and nothing queued, while a
  // search or a colour set-up runs or waits, while "Lösung" plays, or when the queue is full.
  bool FindSolution(SolveUse use, SolvePuzzle puzzle);
  // A search runs or waits in the queue.
  bool Searching() const;
  // The watch of the last search for the shortest answer asked for (null before the first). It
  // outlives its search, so that the best answer found stays readable after Esc.
  std::shared_ptr<const OptimalWatch> OptimalProgress() const { return optimal_watch_; }
  // A search for the shortest answer runs now.
  bool OptimalRunning() const { return optimal_since_.has_value(); }
  std::function<void(SolveUse, const SolveResult&)> answered;
  // Runs whenever Searching() changes.
  std::function<void()> search_changed;

  // Sets the puzzle shown up as `sheet` paints it (colours entered by hand), as one request: a
  // search off this thread for a short solution of the painted puzzle, then, back on this
  // thread and after the turns queued before it, the turns that take the puzzle from where it
  // stands to the painted one, applied at once as a scramble is (TurnEngine::SetUpBy): back
  // along the move log, or where that is too long or trimmed, through the built puzzle by a
  // second search, so that it is always one short undo step. Turns made while the search runs
  // are replaced with the rest. Checked against the sheet before it counts. False, and nothing
  // asked, while a search or a set-up runs or waits, while "Lösung" plays, or when the queue
  // is full.
  bool EnterColours(const FaceletSheet& sheet, SolvePuzzle puzzle);
  enum class SetUpOutcome {
    Done,         // the puzzle shows the sheet
    Unchanged,    // it showed the sheet already: nothing was done
    Unreachable,  // no turns reach the sheet (the answer's fault says why)
    NoAnswer,     // the solver found none, or its turns do not give the sheet
    Cancelled,    // Esc, a choice of puzzle, a reset or a scramble came first
  };
  // Runs once for every accepted EnterColours, when it is over.
  std::function<void(SetUpOutcome, const SolveResult&)> set_up;
  // An EnterColours is searching or waiting to be applied.
  bool SettingUp() const { return setting_up_; }

  // These empty the queue first. The scramble and the playback are ignored while a turn
  // animates; "Lösung" while it plays is "Stopp".
  void Scramble();
  void Solution();
  // Empties the queue, stops the playback and the search; the turn animating ends normally.
  void Stop();
  // Before a choice of puzzle or a reset, which abandon the turn animating. A search running
  // is cancelled too.
  void Clear();

  // Quarter turns waiting behind the one animating.
  std::size_t Waiting() const;
  bool Idle() const;

 private:
  enum class Kind { Turns, AtOnce, Undo, Redo, Search, SheetSearch, SetUp };
  struct Request {
    Kind kind;
    std::vector<Move> moves;  // Turns: played from `next` on
    std::size_t next = 0;
    bool one_step = false;
    // A grabbed turn: the puzzle's rotation when it was read.
    std::optional<PuzzleRotation> read_at = std::nullopt;
    std::uint64_t id = 0;
    // Search: what for, and of which puzzle.
    SolveUse use = SolveUse::Play;
    SolvePuzzle puzzle = SolvePuzzle::Cube3;
    // SheetSearch and SetUp: the painted puzzle (SetUp's `moves` take the built one there).
    std::optional<FaceletSheet> sheet = std::nullopt;
  };

  bool Push(Request request);
  // Plays the queue until it is empty, unless something is playing already; that caller
  // then picks up what was queued.
  void Drain();
  void PlayOne();
  void PlayTurn(Request& front);
  // The engine joins the turns of this one-step request (0: of none).
  void JoinTurnsOf(std::uint64_t request);
  // Starts the search of a request that has come to the front.
  void StartSearch(const Request& request);
  // An answer back on this thread, for the state counted `change_count`.
  void Answered(SolveUse use, std::uint64_t change_count, const SolveResult& result);
  void CancelSearch();
  // A search for the shortest answer may run for minutes: once the puzzle has changed its
  // answer is of no use, so it stops then rather than at its end.
  void DropStaleOptimal();
  // Colours entered by hand (dispatcher_colours.cpp): the painted puzzle's answer back on this
  // thread, the set-up played at its turn in the queue, and the end of it reported.
  void SheetAnswered(const Request& request, const SolveResult& result);
  void PlaySetUp(const Request& request);
  // A set-up whose way back through the books is too long or gone: the way back from `here`
  // (the puzzle as it stood at `change_count`) as the search for it answered.
  void SetUpFromHere(const Request& request, const FaceletSheet& here, std::uint64_t change_count,
                     const SolveResult& result);
  void SetUpBy(const Request& request, const std::vector<Move>& moves);
  void EndSetUp(SetUpOutcome outcome, const SolveResult& result = {});

  PuzzleState& state_;
  TurnEngine& engine_;
  const PuzzleKind* kind_ = nullptr;
  PuzzleScreen* screen_ = nullptr;
  std::deque<Request> queue_;
  bool draining_ = false;
  std::uint64_t next_id_ = 1;
  std::uint64_t joined_request_ = 0;
  SearchRunner* search_ = nullptr;
  std::shared_ptr<OptimalWatch> optimal_watch_;
  // The search running looks for the shortest answer of the puzzle as it stood at this count.
  std::optional<std::uint64_t> optimal_since_;
  bool setting_up_ = false;
};
