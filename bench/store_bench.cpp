#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "puzzle/apply_move.h"
#include "puzzles.h"
#include "store/state_file.h"
#include "store/state_format.h"
#include "store/state_keeper.h"

namespace {

// The 4x4x4 after 334 turns by hand, each its own undo step: a history of exactly 1,000
// codes (333 turns with the buttons, three codes each, and one against them), the move log and
// the undo list as the window keeps them.
std::unique_ptr<PuzzleState> PlayedMaster() {
  BenchRig rig(4);
  PuzzleState& s = *rig.state;
  SeededRandom random(5);
  for (int t = 0; t < 334; ++t) {
    const auto axis = static_cast<Axis>(random.Next(3));
    const Move m = LayerMove(axis, random.Next(4) + 1, t == 333 ? -1 : +1);
    ApplyMove(s, m, 4);
    const std::string codes = UndoCodes(kCube4, m);
    s.MoveHistory.insert(0, codes);
    s.MoveLog.push_back(m);
    s.UndoList.push_back({{m}, codes, s.MoveCount, s.MoveCount + 1, false});
    ++s.MoveCount;
  }
  ShowModel(s, 4);
  return std::move(rig.state);
}

// Keeping after a turn: capture and check, encode, write through QSaveFile (synced, renamed).
void BM_KeepMaster(benchmark::State& bs) {
  const auto state = PlayedMaster();
  QTemporaryDir dir;
  StateKeeper keeper(dir.path());
  for (auto _ : bs) {
    if (!keeper.Keep(*state, PuzzleChoice::Cube4).kept) bs.SkipWithError("not kept");
  }
  bs.counters["history"] = static_cast<double>(state->MoveHistory.size());
  bs.counters["bytes"] =
      static_cast<double>(Encode(*Capture(*state, PuzzleChoice::Cube4).state).size());
}
BENCHMARK(BM_KeepMaster)->Unit(benchmark::kMicrosecond);

// The same through the keeper's own thread: the time the window's thread spends (taking a
// copy of the state); the write itself is waited for outside the timing.
void BM_KeepMasterInBackground(benchmark::State& bs) {
  const auto state = PlayedMaster();
  QTemporaryDir dir;
  StateKeeper keeper(dir.path());
  for (auto _ : bs) {
    keeper.KeepInBackground(*state, PuzzleChoice::Cube4);
    bs.PauseTiming();
    keeper.Flush();
    bs.ResumeTiming();
  }
}
BENCHMARK(BM_KeepMasterInBackground)->Unit(benchmark::kMicrosecond);

// Restoring at start: read, parse, every check and replay, and the model and view rebuilt.
void BM_RestoreMaster(benchmark::State& bs) {
  const auto state = PlayedMaster();
  QTemporaryDir dir;
  StateKeeper keeper(dir.path());
  keeper.Keep(*state, PuzzleChoice::Cube4);
  auto restored = std::make_unique<PuzzleState>();
  for (auto _ : bs) {
    auto kept = keeper.LoadAtStart(false);
    if (!kept) bs.SkipWithError("not restored");
    RestoreInto(*kept, *restored);
  }
}
BENCHMARK(BM_RestoreMaster)->Unit(benchmark::kMicrosecond);

// The parts: capture with its checks and encoding; the write alone; decoding with its checks.
void BM_CaptureAndEncodeMaster(benchmark::State& bs) {
  const auto state = PlayedMaster();
  for (auto _ : bs) benchmark::DoNotOptimize(Encode(*Capture(*state, PuzzleChoice::Cube4).state));
}
BENCHMARK(BM_CaptureAndEncodeMaster)->Unit(benchmark::kMicrosecond);

void BM_WriteMaster(benchmark::State& bs) {
  const QByteArray bytes = Encode(*Capture(*PlayedMaster(), PuzzleChoice::Cube4).state);
  QTemporaryDir dir;
  for (auto _ : bs) WriteKept(dir.path(), bytes);
}
BENCHMARK(BM_WriteMaster)->Unit(benchmark::kMicrosecond);

void BM_DecodeMaster(benchmark::State& bs) {
  const QByteArray bytes = Encode(*Capture(*PlayedMaster(), PuzzleChoice::Cube4).state);
  for (auto _ : bs) benchmark::DoNotOptimize(Decode(bytes));
}
BENCHMARK(BM_DecodeMaster)->Unit(benchmark::kMicrosecond);

}  // namespace
