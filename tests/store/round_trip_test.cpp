// Keeping and restoring: every puzzle after a mix of turns, whole turns, scrambles, undo and
// redo comes back equal, with its books, and "Lösung" still solves it.

#include "play/dispatcher.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"
#include "store/session.h"
#include "store/state_file.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"

namespace {

class RoundTrip : public StoreTest, public ::testing::WithParamInterface<StorePuzzle> {};

TEST_P(RoundTrip, KeptAndRestoredEqualWithBooks_SolutionStillSolves) {
  const StorePuzzle& p = GetParam();
  Session session(*p.puzzle, p.choice, 12);
  session.Mix(60);
  session.Scramble();
  session.Turn(Axis::Z, 1);
  session.WholeTurn(Axis::X);
  session.Turn(Axis::Y, p.puzzle->kind->n);
  session.Undo();
  session.Undo();  // the redo list holds two steps
  const PuzzleState& kept = *session.rig.state;
  ASSERT_TRUE(session.rig.Consistent());
  ASSERT_FALSE(kept.MoveLog.empty());
  ASSERT_FALSE(kept.UndoList.empty());
  ASSERT_EQ(kept.RedoList.size(), 2u);

  StateKeeper keeper(Folder(), err_);
  ASSERT_TRUE(keeper.Keep(kept, p.choice).kept);

  // The next start: a new keeper on the same folder, a new window's state.
  StateKeeper next(Folder(), err_);
  const auto restored_kept = next.LoadAtStart(false);
  ASSERT_TRUE(restored_kept) << ErrText();
  EXPECT_EQ(restored_kept->puzzle, p.choice);
  Rig after(*p.puzzle);
  after.state->ViewScale = kept.ViewScale;
  RestoreInto(*restored_kept, *after.state);
  const PuzzleState& back = *after.state;

  EXPECT_TRUE(
      SameModel(back.ModelGrid, kept.ModelGrid, p.puzzle->kind->n, 1e-9, p.puzzle->cylinder));
  EXPECT_EQ(back.MoveCount, kept.MoveCount);
  EXPECT_EQ(back.MoveHistory, kept.MoveHistory);
  EXPECT_EQ(back.SortMode, kept.SortMode);
  EXPECT_EQ(back.MoveLog, kept.MoveLog);
  EXPECT_EQ(back.UndoList, kept.UndoList);
  EXPECT_EQ(back.RedoList, kept.RedoList);
  // The view is rebuilt from the restored model: the picture at rest is the kept one.
  EXPECT_TRUE(SamePicture(PaintOf(back, *p.puzzle->style, back.SortMode, p.puzzle->width),
                          PaintOf(kept, *p.puzzle->style, kept.SortMode, p.puzzle->width)));
  EXPECT_EQ(ErrText(), "");

  after.engine.PlaySolution(after.kind, after.screen);
  EXPECT_TRUE(after.IsSolved());
  EXPECT_TRUE(after.state->MoveHistory.empty());
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, RoundTrip, ::testing::ValuesIn(kStorePuzzles),
                         [](const auto& info) { return std::string(info.param.puzzle->name); });

// A paste is one undo step however long: the longest, all whole turns of the 4x4x4 (the most
// codes a turn makes), is kept and comes back.
TEST_F(StoreTest, TheLongestPasteIsOneStepThatIsKept) {
  Rig rig(kMaster);
  Dispatcher dispatcher(*rig.state, rig.engine);
  dispatcher.Show(rig.kind, rig.screen);
  std::vector<Move> paste;
  for (int t = 0; t < kMaxNotationTurns; ++t)
    paste.push_back(WholeMove(t % 2 ? Axis::X : Axis::Y, 4, t % 3 ? +1 : -1));
  dispatcher.TurnsAsOneStep(paste);
  ASSERT_EQ(rig.state->UndoList.size(), 1u);

  StateKeeper keeper(Folder(), err_);
  ASSERT_TRUE(keeper.Keep(*rig.state, PuzzleChoice::Cube4).kept) << ErrText();
  StateKeeper next(Folder(), err_);
  const auto back = next.LoadAtStart(false);
  ASSERT_TRUE(back) << ErrText();
  EXPECT_EQ(back->undo, rig.state->UndoList);
}

TEST_F(StoreTest, RestoreReplacesAnotherPuzzleAndEndsARunningTurn) {
  Session cylinder(kWalze, PuzzleChoice::Cylinder, 3);
  cylinder.Mix(30);
  const KeptState kept = cylinder.Kept();

  Rig other(kMaster);  // the window showed the 4x4x4 before
  const auto epoch = other.state->BuildEpoch;
  RestoreInto(kept, *other.state);
  EXPECT_NE(other.state->BuildEpoch, epoch);
  EXPECT_TRUE(SameModel(other.state->ModelGrid, cylinder.rig.state->ModelGrid, 3, 1e-9, true));
  EXPECT_TRUE(SlotsAtRest(other.state->ModelGrid, 3));
}

TEST_F(StoreTest, FirstStartKeepsNothingAndSaysNothing) {
  StateKeeper keeper(Folder() + "/not/made/yet", err_);
  EXPECT_FALSE(keeper.LoadAtStart(false));
  EXPECT_EQ(ErrText(), "");
  // The first keep makes the folder.
  Session session(kZekor, PuzzleChoice::Cube3, 1);
  session.Turn(Axis::X, 2);
  ASSERT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
  EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
}

TEST_F(StoreTest, FreshStartLeavesTheKeptFileAloneUntilTheFirstKeep) {
  WriteKeptFile("not even JSON");
  StateKeeper keeper(Folder(), err_);
  EXPECT_FALSE(keeper.LoadAtStart(true));
  EXPECT_EQ(ErrText(), "");
  EXPECT_EQ(Entries(), QStringList{"state.json"});
  EXPECT_EQ(ReadKeptFile(), "not even JSON");

  Session session(kPocket, PuzzleChoice::Cube2, 2);
  session.Scramble();
  ASSERT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube2).kept);
  EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
}

TEST_F(StoreTest, StaleTemporariesOfKilledWritesGoOnlyWhenOld) {
  WriteKeptFile(SessionFile(kStorePuzzles[0], 4, 5));
  for (const char* name : {"state.json.Ab12Cd", "state.json.Xy34Zw"}) {
    QFile file(QDir(Folder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QFile old(QDir(Folder()).filePath("state.json.Ab12Cd"));
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                              QFileDevice::FileModificationTime));
  old.close();

  StateKeeper keeper(Folder(), err_);
  EXPECT_TRUE(keeper.LoadAtStart(false));
  EXPECT_EQ(Entries(), (QStringList{"state.json", "state.json.Xy34Zw"}));
}

// A model in the middle of a turn is off the lattice: nothing is written, and the failure is
// reported once, until a keep succeeds again.
TEST_F(StoreTest, KeepRefusesAModelOffTheLatticeAndReportsItOnce) {
  Session session(kZekor, PuzzleChoice::Cube3, 5);
  session.Turn(Axis::Y, 1);
  StateKeeper keeper(Folder(), err_);
  ASSERT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
  const QByteArray good = ReadKeptFile();

  PuzzleState& s = *session.rig.state;
  const PuzzleState saved = s;
  TurnLayerCorners(s.ModelGrid, Axis::Z, 1, 0.4, 3);
  const KeepOutcome first = keeper.Keep(s, PuzzleChoice::Cube3);
  EXPECT_FALSE(first.kept);
  EXPECT_TRUE(first.report.contains("not at rest")) << first.report.toStdString();
  const KeepOutcome second = keeper.Keep(s, PuzzleChoice::Cube3);
  EXPECT_FALSE(second.kept);
  EXPECT_TRUE(second.report.isEmpty());
  EXPECT_EQ(ReadKeptFile(), good);
  const std::string err = ErrText();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  s = saved;
  EXPECT_TRUE(keeper.Keep(s, PuzzleChoice::Cube3).kept);
  TurnLayerCorners(s.ModelGrid, Axis::Z, 1, 0.4, 3);
  EXPECT_FALSE(keeper.Keep(s, PuzzleChoice::Cube3).report.isEmpty());  // re-armed
}

}  // namespace
