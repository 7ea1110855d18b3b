#pragma once

#include "puzzle/event_pump.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/random_source.h"
#include "puzzle/state.h"

// Animated turns, the solution playback and the scramble, over the shared puzzle state. The
// puzzle shown is passed in with every call; the engine lets events run only through `pump`.
class TurnEngine {
 public:
  static constexpr double kFrameStep = 0.04;  // radians between two animation frames

  TurnEngine(PuzzleState& state, EventPump& pump, RandomSource& random)
      : state_(state), pump_(pump), random_(random) {}

  // The animated quarter turn of one layer, counted and (unless replayed) recorded. The layer
  // is ReplayLayer when the playback preset it, otherwise `button_layer`. Returns false when
  // dropped (a turn is running) or abandoned (the puzzle was rebuilt while it animated); an
  // abandoned turn leaves the new model alone.
  bool LayerTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis, int button_layer);

  // The animated quarter turn of the whole puzzle about y ("waagerecht") or x ("senkrecht"):
  // recorded as the layer codes that undo it, not counted.
  bool WholeTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis);

  // "Lösung": plays the history back as animated layer turns until it is empty or stopped.
  // Called while it plays, it is "Stopp".
  void PlaySolution(const PuzzleKind& kind, PuzzleScreen& screen);

  // Three phases of random quarter turns applied at once, their undoing prepended to the
  // history. Ignored while a turn animates, so nothing is scrambled under it.
  void ScrambleCube(const PuzzleKind& kind, PuzzleScreen& screen);

 private:
  // Draws 40 frames of the turn at 0, +-0.04, ... from the unchanged ModelGrid; `turn`
  // rotates WorkGrid by the frame's angle. False if the puzzle was rebuilt meanwhile; when the
  // window is closing, the frames left are skipped.
  template <typename TurnWork>
  bool Animate(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis, TurnWork turn);
  void ScramblePhase(const PuzzleKind& kind, PuzzleScreen& screen, const ScrambleRule& phase);

  PuzzleState& state_;
  EventPump& pump_;
  RandomSource& random_;
};
