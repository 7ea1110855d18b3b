// Writes good kept files to start the fuzzer from: every puzzle solved, and after random
// turns with their undo steps, some undone.

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <random>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "store/state_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QDir().mkpath(argv[1]);
  // The fixed seed makes repeated runs of one build draw the same turns. One generator serves all
  // puzzles, so changing the turns of an early seed also changes the later ones.
  std::mt19937 rng(1);
  for (int p = 0; p < kPuzzleChoices; ++p) {
    for (int turns : {0, 5, 30}) {
      const auto choice = static_cast<PuzzleChoice>(p);
      const int n = KindOf(choice).n;
      KeptState kept;
      kept.puzzle = choice;
      kept.cubies = SolvedPosition(choice);
      auto state = std::make_unique<PuzzleState>();
      RestoreInto(kept, *state);
      for (int t = 0; t < turns; ++t) {
        // Layers count from 1: with n = 3 the remainder 0 to 2 becomes layer 1 to 3.
        const Move m = LayerMove(static_cast<Axis>(rng() % 3), static_cast<int>(rng() % n) + 1,
                                 rng() % 2 ? 1 : -1);
        ApplyMove(*state, m, n);
        const std::string codes = UndoCodes(KindOf(choice), m);
        // The newest codes go to the front, so the history reads from the last turn back to the
        // first. The undo below relies on this when it erases from the front.
        state->MoveHistory.insert(0, codes);
        state->MoveLog.push_back(m);
        state->UndoList.push_back({{m}, codes, state->MoveCount, state->MoveCount + 1, false});
        ++state->MoveCount;
      }
      if (turns > 0) {  // the newest turn undone, onto the redo list
        // A copy, because pop_back destroys the list's own step. The check for turns above keeps
        // back() off an empty list.
        UndoStep step = state->UndoList.back();
        state->UndoList.pop_back();
        ApplyMove(*state, Inverse(step.moves.front()), n);
        // The undo is logged as a move of its own while the count goes back: with 5 turns this
        // code logs six moves, and MoveCount ends at the fifth turn's count_before.
        state->MoveLog.push_back(Inverse(step.moves.front()));
        state->MoveHistory.erase(0, step.codes.size());
        state->MoveCount = step.count_before;
        state->RedoList.push_back(step);
      }
      const CaptureResult captured = Capture(*state, choice);
      if (!captured.state) {
        std::fprintf(stderr, "not kept: %s\n", captured.error.c_str());
        return 1;
      }
      QFile file(QDir(argv[1]).filePath(QString("seed-%1-%2.json").arg(p).arg(turns)));
      if (!file.open(QIODevice::WriteOnly) || file.write(Encode(*captured.state)) < 0) return 1;
    }
  }
  return 0;
}
