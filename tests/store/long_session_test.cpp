// A long session without a reset: a million quarter turns, scrambles, undo and redo mixed in,
// kept after every action through the keeper and the files. The books follow the engine's
// rules (its bounds included); the model is played on the packed position, which is exact
// and fast. Every action is kept, and a restart restores exactly the last one.

#include <QFileInfo>
#include <random>

#include "puzzle/apply_move.h"
#include "puzzle/books.h"
#include "puzzle/build.h"
#include "store/packed.h"
#include "store/state_file.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"
#include "store/store_limits.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kQuarterTurns = 60'000;
#else
constexpr int kQuarterTurns = 1'000'000;
#endif

class SimulatedSession {
 public:
  explicit SimulatedSession(std::uint32_t seed) : rng_(seed) {
    BeginSelection(*state_);
    BuildCube(*state_, 3);
  }

  PuzzleState& State() {
    WriteToGrid(*Unpack(position_, kChoice), kChoice, state_->ModelGrid);
    return *state_;
  }
  int QuarterTurns() const { return quarter_turns_; }

  void Act() {
    const unsigned pick = rng_() % 100;
    if (pick < 8) {
      Scramble();
    } else if (pick < 13) {
      Undo();
    } else if (pick < 15) {
      Redo();
    } else {
      // Mostly turns with the buttons, three history codes each: the history reaches its
      // bound well before the end.
      const auto axis = static_cast<Axis>(rng_() % 3);
      Make(std::vector<Move>{LayerMove(axis, static_cast<int>(rng_() % 3) + 1,
                                       rng_() % 8 ? +1 : -1)},
           false);
    }
  }

 private:
  static constexpr PuzzleChoice kChoice = PuzzleChoice::Cube3;

  void Play(const Move& m) {
    ApplyPackedMove(position_, m);
    ++quarter_turns_;
  }

  void Make(const std::vector<Move>& moves, bool at_once) {
    PuzzleState& s = *state_;
    UndoStep step{moves, {}, s.MoveCount, s.MoveCount, at_once};
    for (const Move& m : moves) {
      step.codes.insert(0, UndoCodes(kCube3, m));
      Play(m);
    }
    step.count_after = at_once ? 0 : s.MoveCount + 1;
    s.MoveCount = step.count_after;
    s.MoveHistory.insert(0, step.codes);
    s.MoveLog.insert(s.MoveLog.end(), moves.begin(), moves.end());
    s.UndoList.push_back(std::move(step));
    s.RedoList.clear();
    NoteShrunk(s);
    TrimBooks(s);
  }

  void Scramble() {
    std::vector<Move> moves;
    for (int t = 15 + static_cast<int>(rng_() % 60); t > 0; --t)
      moves.push_back(LayerMove(static_cast<Axis>(rng_() % 3), static_cast<int>(rng_() % 3) + 1,
                                rng_() % 8 ? +1 : -1));
    Make(moves, true);
  }

  void Undo() {
    PuzzleState& s = *state_;
    if (s.UndoList.empty()) return;
    UndoStep step = std::move(s.UndoList.back());
    s.UndoList.pop_back();
    ASSERT_TRUE(s.MoveHistory.starts_with(step.codes));
    s.MoveHistory.erase(0, step.codes.size());
    s.MoveCount = step.count_before;
    s.MoveLog.resize(s.MoveLog.size() - std::min(s.MoveLog.size(), step.moves.size()));
    NoteShrunk(s);
    for (auto m = step.moves.rbegin(); m != step.moves.rend(); ++m) Play(Inverse(*m));
    s.RedoList.push_back(std::move(step));
  }

  void Redo() {
    PuzzleState& s = *state_;
    if (s.RedoList.empty()) return;
    UndoStep step = std::move(s.RedoList.back());
    s.RedoList.pop_back();
    NoteShrunk(s);
    s.MoveHistory.insert(0, step.codes);
    s.MoveCount = step.count_after;
    s.MoveLog.insert(s.MoveLog.end(), step.moves.begin(), step.moves.end());
    for (const Move& m : step.moves) Play(m);
    s.UndoList.push_back(std::move(step));
  }

  std::unique_ptr<PuzzleState> state_ = std::make_unique<PuzzleState>();
  PackedPosition position_ = PackedSolved(kChoice);
  std::mt19937 rng_;
  int quarter_turns_ = 0;
};

TEST_F(StoreTest, MillionQuarterTurnsEachKeptAndTheLastRestoredExactly) {
  SimulatedSession session(60);
  int checkpoints = 0;
  std::int64_t actions = 0;
  {
    StateKeeper keeper(Folder(), err_);
    int next_check = kQuarterTurns / 4;
    while (session.QuarterTurns() < kQuarterTurns) {
      session.Act();
      ++actions;
      keeper.KeepInBackground(session.State(), PuzzleChoice::Cube3);
      if (session.QuarterTurns() >= next_check || session.QuarterTurns() >= kQuarterTurns) {
        next_check += kQuarterTurns / 4;
        keeper.Flush();
        StateKeeper restart(Folder(), err_);
        const auto kept = restart.LoadAtStart(false);
        const CaptureResult now = Capture(session.State(), PuzzleChoice::Cube3);
        ASSERT_TRUE(now.state) << now.error;
        ASSERT_TRUE(kept) << ErrText();
        ASSERT_EQ(*kept, *now.state) << "after " << session.QuarterTurns() << " quarter turns";
        ++checkpoints;
      }
    }
    keeper.Flush();
    // The file grows with the books, not with the session: bounded by them.
    EXPECT_LT(QFileInfo(SnapshotFile()).size() + QFileInfo(JournalFile()).size(),
              3 * store_limits::kMaxFileBytes);
    RecordProperty("actions", static_cast<int>(actions));
    RecordProperty("bytes_per_action", static_cast<int>(keeper.BytesWritten() / actions));
    RecordProperty("snapshots", static_cast<int>(keeper.SnapshotsWritten()));
  }
  EXPECT_EQ(checkpoints, 4);
  EXPECT_EQ(ErrText(), "");
#if !defined(__SANITIZE_ADDRESS__)
  // The bounds were reached and the trimmed books still restore.
  EXPECT_TRUE(session.State().BooksTrimmed);
#endif
}

}  // namespace
