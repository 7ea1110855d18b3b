// Keeps the 3x3x3 in the folder named by its one argument as the window does: a turn kept
// whole (a snapshot and a new journal), then two more appended to the journal. For the tests
// that watch the store's system calls from outside.

#include <cstdio>

#include "store/session.h"
#include "store/state_keeper.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zekor_keep_once FOLDER\n", stderr);
    return 2;
  }
  StateKeeper keeper(QString::fromLocal8Bit(argv[1]));
  keeper.LoadAtStart(false);
  Session session(kZekor, PuzzleChoice::Cube3, 1);
  session.Turn(Axis::X, 1);
  if (!keeper.Keep(*session.rig.state, PuzzleChoice::Cube3).kept) return 1;
  session.Turn(Axis::Y, 3);
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
  session.Turn(Axis::Z, 2);
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
  return keeper.Finish() ? 0 : 1;
}
