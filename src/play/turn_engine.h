#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "play/event_pump.h"
#include "play/puzzle_rotation.h"
#include "play/puzzle_screen.h"
#include "puzzle/move.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/random_source.h"
#include "puzzle/state.h"

// Animated turns, the solution playback, the scramble, undo and redo, over the shared puzzle
// state: the only code that changes the puzzle. The puzzle shown is passed in with every call;
// the engine lets events run only through `pump`.
class TurnEngine {
 public:
  static constexpr double kFrameStep = 0.04;  // radians between two animation frames

  TurnEngine(PuzzleState& state, EventPump& pump, RandomSource& random)
      : state_(state), pump_(pump), random_(random) {}

  // How many frame steps each animation frame advances (1 or more): read before every frame,
  // so a turn speeds up as soon as more are waiting. Unset: 1.
  std::function<int()> speed_up;

  // Runs after every completed change, with the puzzle at rest and its books in step: each
  // turn (replayed ones included), scramble, undo and redo.
  std::function<void()> at_rest;

  // The animated quarter turn of one layer in its button's direction, counted and (unless
  // replayed) recorded. The layer is ReplayLayer when the playback preset it, otherwise
  // `button_layer`. Returns false when dropped (a turn is running) or abandoned (the puzzle was
  // rebuilt while it animated); an abandoned turn leaves the new model alone.
  bool LayerTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis, int button_layer);

  // The animated quarter turn of the whole puzzle about y ("waagerecht") or x ("senkrecht"):
  // recorded as the layer codes that undo it, not counted.
  bool WholeTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis) {
    return Turn(kind, screen, WholeMove(axis, kind.n, +1)).has_value();
  }

  // A user's quarter turn either way: counted unless it turns the whole puzzle, recorded as the
  // codes that undo it and in the move log, then animated. The redo list empties. Returns its
  // undo step, or nothing when dropped or abandoned.
  std::optional<UndoStep> Turn(const PuzzleKind& kind, PuzzleScreen& screen, const Move& move);

  // "Lösung": plays the history back as animated layer turns until it is empty or stopped.
  // Called while it plays, it is "Stopp". The undo and redo lists empty when it starts.
  // `between` runs after the events handled between two replayed turns.
  void PlaySolution(const PuzzleKind& kind, PuzzleScreen& screen,
                    const std::function<void()>& between = {});

  // Three phases of random quarter turns applied at once, their undoing prepended to the
  // history. Ignored while a turn animates, so nothing is scrambled under it. Returns its undo
  // step; the redo list empties.
  std::optional<UndoStep> ScrambleCube(const PuzzleKind& kind, PuzzleScreen& screen);

  // Quarter turns applied at once that set the puzzle up in a given state (the colours a person
  // entered): booked as a scramble is, one undo step undone and redone at once, recorded in the
  // history and the move log, with the counter starting again from 0. Ignored while a turn
  // animates or the solution plays. Returns its undo step; the redo list empties.
  std::optional<UndoStep> SetUpBy(const PuzzleKind& kind, PuzzleScreen& screen,
                                  const std::vector<Move>& moves);

  // Quarter turns applied at once, counted and recorded like typed turns: one undo step,
  // undone and redone at once (a jump to either end of a followed solution). Ignored while a
  // turn animates or the solution plays. Returns its undo step; the redo list empties.
  std::optional<UndoStep> TurnsAtOnce(const PuzzleKind& kind, PuzzleScreen& screen,
                                      const std::vector<Move>& moves);

  // Takes back the newest undo step (animated, or at once for a scramble) and moves it to the
  // redo list; Redo makes it again. False when there was nothing to do, a turn is running or
  // the solution plays.
  bool Undo(const PuzzleKind& kind, PuzzleScreen& screen);
  bool Redo(const PuzzleKind& kind, PuzzleScreen& screen);

  // On: the turns made from now on are one undo step, which the first of them starts and the
  // others join; the step is undone and redone at once. Off: each turn is a step of its own.
  // A playback's turns are no undo steps either way.
  void JoinTurns(bool on);

  // How the whole-puzzle turns this engine has made have turned the puzzle, as of the model
  // at rest: a turn still animating counts once it is made.
  const PuzzleRotation& Rotation() const { return rotation_; }

 private:
  // Books one change of ModelGrid by `move`: the state's change count, and the rotation when
  // it turns the whole puzzle.
  void Moved(const Move& move, int n);
  // The animated quarter turn of `move` with no books: frames from the unchanged ModelGrid,
  // then the exact quarter turn. False if dropped or if the puzzle was rebuilt meanwhile.
  bool AnimateMove(const PuzzleKind& kind, PuzzleScreen& screen, const Move& move);
  // Draws the frames at 0, +-step, ... from the unchanged ModelGrid. False if the puzzle was
  // rebuilt meanwhile; when the window is closing, the frames left are skipped.
  bool Animate(const PuzzleKind& kind, PuzzleScreen& screen, const Move& move);
  // Plays the moves of an undo or redo step, animated or at once.
  bool Replay(const PuzzleKind& kind, PuzzleScreen& screen, const std::vector<Move>& moves,
              bool at_once);
  void ScramblePhase(const PuzzleKind& kind, PuzzleScreen& screen, const ScrambleRule& phase);
  // Applies the moves at once as one undo step, booked like typed turns; counted, the counter
  // goes on by their layer turns, otherwise it starts again from 0 (a set-up).
  UndoStep ApplyAtOnce(const PuzzleKind& kind, PuzzleScreen& screen, const std::vector<Move>& moves,
                       bool counted);

  PuzzleState& state_;
  EventPump& pump_;
  RandomSource& random_;
  PuzzleRotation rotation_;
  bool joining_ = false;
  bool joined_any_ = false;  // the newest undo step is the joined one
  std::uint32_t join_epoch_ = 0;
};
