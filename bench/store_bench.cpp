#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <random>

#include "puzzle/apply_move.h"
#include "puzzle/books.h"
#include "puzzles.h"
#include "store/packed.h"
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

// The same through the keeper's own thread: the time the window's thread spends (taking what
// changed; here nothing after the first); the write itself is waited for outside the timing.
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

// A 3x3x3 session as a player leaves it: with `quarter_turns` turns by hand since the last
// build (the history and log at their bounds for the long one, the undo list full). The
// position is played on the packed form and written into the model once.
class LongSession {
 public:
  explicit LongSession(int quarter_turns) {
    BeginSelection(*state_);
    BuildCube(*state_, 3);
    for (int t = 0; t < quarter_turns; ++t) Turn();
    Show();
  }
  // One turn by hand, its books as the engine writes them.
  void Turn() {
    PuzzleState& s = *state_;
    const Move m = LayerMove(static_cast<Axis>(rng_() % 3), static_cast<int>(rng_() % 3) + 1, +1);
    const std::string codes = UndoCodes(kCube3, m);
    ApplyPackedMove(position_, m);
    s.MoveHistory.insert(0, codes);
    s.MoveLog.push_back(m);
    s.UndoList.push_back({{m}, codes, s.MoveCount, s.MoveCount + 1, false});
    ++s.MoveCount;
    s.RedoList.clear();
    NoteShrunk(s);
    TrimBooks(s);
  }
  void Show() {
    WriteToGrid(*Unpack(position_, PuzzleChoice::Cube3), PuzzleChoice::Cube3, state_->ModelGrid);
  }
  PuzzleState& State() { return *state_; }

 private:
  std::unique_ptr<PuzzleState> state_ = std::make_unique<PuzzleState>();
  PackedPosition position_ = PackedSolved(PuzzleChoice::Cube3);
  std::mt19937 rng_{9};
};

// Keeping one action, at the start of a session (arg 0) and after a million quarter turns
// without a reset (arg 1): the time on the window's thread (manual time: KeepInBackground
// alone), and the bytes written per action, snapshots included, averaged over the run. Each
// action's write is waited for, as actions in the window come far apart. A snapshot is
// written once the journal outgrows the last one, so it adds at most as many bytes again
// per action on average; `snapshot_bytes` is its size at the end of the run.
void BM_KeepActionInLongSession(benchmark::State& bs) {
  LongSession session(bs.range(0) ? 1'000'000 : 0);
  QTemporaryDir dir;
  StateKeeper keeper(dir.path());
  keeper.Keep(session.State(), PuzzleChoice::Cube3);  // the session so far, kept
  keeper.KeepInBackground(session.State(), PuzzleChoice::Cube3);
  keeper.Flush();
  const std::int64_t bytes_before = keeper.BytesWritten();
  const std::int64_t snapshots_before = keeper.SnapshotsWritten();
  for (auto _ : bs) {
    session.Turn();
    session.Show();
    const auto start = std::chrono::steady_clock::now();
    keeper.KeepInBackground(session.State(), PuzzleChoice::Cube3);
    bs.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    keeper.Flush();
  }
  keeper.Flush();
  const double actions = static_cast<double>(bs.iterations());
  bs.counters["bytes_per_action"] =
      static_cast<double>(keeper.BytesWritten() - bytes_before) / actions;
  bs.counters["snapshots"] = static_cast<double>(keeper.SnapshotsWritten() - snapshots_before);
  bs.counters["history"] = static_cast<double>(session.State().MoveHistory.size());
  bs.counters["snapshot_bytes"] = static_cast<double>(QFileInfo(SnapshotPath(dir.path())).size());
}
BENCHMARK(BM_KeepActionInLongSession)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
