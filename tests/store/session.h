#pragma once

// A puzzle driven through the real turn engine, with the books the window keeps around it:
// the move log, and undo and redo steps for every turn, whole turn and scramble, undone and
// redone with ApplyMove. Builds the states the store tests keep.

#include <QByteArray>
#include <cstdint>
#include <random>

#include "core/rig.h"
#include "store/kept_state.h"

class Session {
 public:
  Session(const PuzzleUnderTest& puzzle, PuzzleChoice choice, std::uint32_t seed);

  void Turn(Axis axis, int layer);
  void WholeTurn(Axis axis);
  void Scramble();
  void Undo();
  void Redo();
  // A random mix of the above, `actions` long.
  void Mix(int actions);

  KeptState Kept() const;   // Capture of the state as it stands; fails the test if refused
  QByteArray File() const;  // the kept file's bytes

  Rig rig;
  PuzzleChoice choice;

 private:
  void Expect(const UndoStep& step);

  std::mt19937 rng_;
};

// The four puzzles as the window numbers them.
struct StorePuzzle {
  const PuzzleUnderTest* puzzle;
  PuzzleChoice choice;
};
inline const StorePuzzle kStorePuzzles[] = {{&kZekor, PuzzleChoice::Cube3},
                                            {&kPocket, PuzzleChoice::Cube2},
                                            {&kMaster, PuzzleChoice::Cube4},
                                            {&kWalze, PuzzleChoice::Cylinder}};

inline void PrintTo(const StorePuzzle& p, std::ostream* os) {
  *os << p.puzzle->name;
}

// A session of `actions` random actions on the puzzle; its kept file.
QByteArray SessionFile(const StorePuzzle& p, std::uint32_t seed, int actions);
