// Keeping on the keeper's own thread: the newest state is written, nothing handed over is
// lost at the end, and a failure is reported once.

#include "store/session.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"

namespace {

TEST_F(StoreTest, BackgroundKeepingWritesTheNewestStateAndNothingIsLostAtTheEnd) {
  Session session(kMaster, PuzzleChoice::Cube4, 14);
  {
    StateKeeper keeper(Folder(), err_);
    for (int action = 0; action < 12; ++action) {
      session.Mix(1);
      keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
    }
    keeper.Flush();
    EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
    session.Turn(Axis::X, 3);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  }  // the keeper's end writes what was still pending
  StateKeeper next(Folder(), err_);
  EXPECT_EQ(next.LoadAtStart(false), session.Kept());
  EXPECT_EQ(ErrText(), "");
}

// A keep made at once after background ones is not overtaken by them.
TEST_F(StoreTest, KeepAtOnceLandsAfterEarlierBackgroundKeeps) {
  Session session(kZekor, PuzzleChoice::Cube3, 15);
  StateKeeper keeper(Folder(), err_);
  for (int action = 0; action < 5; ++action) {
    session.Scramble();
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
  }
  session.Turn(Axis::Z, 3);
  ASSERT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
  keeper.Flush();
  EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
}

TEST_F(StoreTest, BackgroundFailureIsReportedOnceUntilAWriteWorksAgain) {
  WriteKeptFile("a file where the folder should be");
  StateKeeper keeper(KeptPath() + "/sub", err_);
  Session session(kPocket, PuzzleChoice::Cube2, 16);
  QStringList reports;
  for (int action = 0; action < 3; ++action) {
    session.Turn(Axis::Y, 1);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube2);
    keeper.Flush();
    reports << keeper.TakeReport();
  }
  EXPECT_TRUE(reports[0].contains("could not keep the puzzle")) << reports[0].toStdString();
  EXPECT_EQ(reports[1], "");
  EXPECT_EQ(reports[2], "");
  const std::string err = ErrText();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  QFile::remove(KeptPath());  // the folder can be made now
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube2);
  keeper.Flush();
  EXPECT_EQ(keeper.TakeReport(), "");
  EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
}

}  // namespace
