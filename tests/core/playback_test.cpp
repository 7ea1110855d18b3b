// The solution playback: what it plays, in which order, how it is counted, and stopping and
// resuming it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig.h"

namespace {

// The counter values expected for m replayed turns, 1 up to m, and an empty list when m is 0.
std::vector<std::int32_t> OneTo(int m) {
  std::vector<std::int32_t> v;
  for (int c = 1; c <= m; ++c) v.push_back(c);
  return v;
}

// Keeps the layer and sort mode of every turn, read at its first frame.
void LogTurns(Rig& rig, std::vector<int>& layers, std::vector<int>& sort_modes) {
  // The hook holds references, so both vectors must stay alive for as long as frames are pumped.
  // The caller declares them outside the playback call for that reason.
  rig.pump.every_frame = [&rig, &layers, &sort_modes] {
    // A turn lasts 40 frames, so its first frame is number 1, 41, 81 and so on. This works on a
    // counter that was not reset as long as the frames pumped earlier are a multiple of 40;
    // otherwise the samples would fall in the middle of turns.
    if ((rig.pump.frames - 1) % 40 == 0) {
      layers.push_back(rig.state->ReplayLayer);
      sort_modes.push_back(rig.state->SortMode);
    }
  };
}

TEST(Playback, PlaysTheHistoryNewestFirstAndEndsSolved) {
  struct Row {
    const char* what;
    const PuzzleUnderTest* puzzle;
    std::vector<TurnChoice> turns;
    std::vector<int> layers;      // of the replayed turns, in order
    std::vector<int> sort_modes;  // 1 for z, 2 for x, 3 for y
  };
  // A quarter turn is undone by three more the same way, so each layer turn brings three replayed
  // ones. For "oben, vorn" the z layer 1 was turned last and is played first: layers 1, 1, 1 in
  // sort mode 1, then layer 3 three times in sort mode 3. In the "links four times" row the four
  // equal turns drop out, leaving three turns of layer 3.
  const Row rows[] = {
      {"unten", &kZekor, {Layer(Axis::Y, 1)}, {1, 1, 1}, {3, 3, 3}},
      {"oben, vorn",
       &kZekor,
       {Layer(Axis::Y, 3), Layer(Axis::Z, 1)},
       {1, 1, 1, 3, 3, 3},
       {1, 1, 1, 3, 3, 3}},
      {"links four times, rechts",
       &kZekor,
       {Layer(Axis::X, 1), Layer(Axis::X, 1), Layer(Axis::X, 1), Layer(Axis::X, 1),
        Layer(Axis::X, 3)},
       {3, 3, 3},
       {2, 2, 2}},
      {"waagerecht",
       &kMaster,
       {Whole(Axis::Y)},
       {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4},
       std::vector<int>(12, 3)},
      {"2.E of the z row twice: six ':' all played",
       &kMaster,
       {Layer(Axis::Z, 2), Layer(Axis::Z, 2)},
       std::vector<int>(6, 2),
       std::vector<int>(6, 1)},
      {"senkrecht", &kPocket, {Whole(Axis::X)}, {1, 1, 1, 2, 2, 2}, std::vector<int>(6, 2)},
      {"vorn", &kWalze, {Layer(Axis::Z, 1)}, {1, 1, 1}, {1, 1, 1}},
      {"waagerecht",
       &kWalze,
       {Whole(Axis::Y)},
       {1, 1, 1, 2, 2, 2, 3, 3, 3},
       std::vector<int>(9, 3)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.what);
    Rig rig(*r.puzzle);
    for (const TurnChoice& t : r.turns) ASSERT_TRUE(DoTurn(rig, t));
    // Drops what the setup turns recorded, so that the pictures, counts and button states below
    // belong to the playback alone. The frame counter runs on, hence the difference taken from
    // frames_before.
    rig.screen.Forget();
    const int frames_before = rig.pump.frames;
    std::vector<int> layers, sort_modes;
    LogTurns(rig, layers, sort_modes);
    rig.engine.PlaySolution(rig.kind, rig.screen);

    const int played = static_cast<int>(r.layers.size());
    EXPECT_EQ(layers, r.layers);
    EXPECT_EQ(sort_modes, r.sort_modes);
    // Each turn draws one picture more than it has frames: three replayed turns make 123 pictures
    // in 120 frames.
    EXPECT_EQ(rig.screen.pictures, 41 * played);
    EXPECT_EQ(rig.pump.frames - frames_before, 40 * played);
    EXPECT_EQ(rig.pump.pending, played) << "events handled once after every replayed turn";
    EXPECT_EQ(rig.state->MoveCount, played);
    EXPECT_EQ(rig.screen.counts, OneTo(played));
    EXPECT_EQ(rig.screen.playing, (std::vector<bool>{true, false}));
    EXPECT_TRUE(rig.state->MoveHistory.empty());
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.Consistent());
  }
}

TEST(Playback, NothingLeftToPlay) {
  struct Row {
    const char* what;
    const PuzzleUnderTest* puzzle;
    std::vector<TurnChoice> turns;
    std::vector<bool> playing;
  };
  // An empty history reports just the final false. Four equal turns do start a playback, which
  // reports true and then false although no turn is shown.
  const Row rows[] = {
      {"empty history", &kZekor, {}, {false}},
      {"empty history", &kWalze, {}, {false}},
      {"vorn four times", &kZekor, std::vector<TurnChoice>(4, Layer(Axis::Z, 1)), {true, false}},
      {"oben four times", &kWalze, std::vector<TurnChoice>(4, Layer(Axis::Y, 3)), {true, false}},
      {"links four times", &kPocket, std::vector<TurnChoice>(4, Layer(Axis::X, 1)), {true, false}},
      {"3.E of the x row four times",
       &kMaster,
       std::vector<TurnChoice>(4, Layer(Axis::X, 3)),
       {true, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.what);
    Rig rig(*r.puzzle);
    for (const TurnChoice& t : r.turns) ASSERT_TRUE(DoTurn(rig, t));
    // Four turns leave 12 entries here, so they are still in the history at this point and it is
    // PlaySolution that drops them.
    EXPECT_EQ(rig.state->MoveHistory.size(), 3 * r.turns.size());
    rig.screen.Forget();
    rig.engine.PlaySolution(rig.kind, rig.screen);
    EXPECT_EQ(rig.screen.pictures, 0);
    EXPECT_TRUE(rig.screen.counts.empty()) << "the counter label keeps its old number";
    EXPECT_EQ(rig.screen.playing, r.playing);
    EXPECT_EQ(rig.state->MoveCount, 0);
    EXPECT_TRUE(rig.state->MoveHistory.empty());
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.Consistent());
    // The next turn is counted from 1.
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 1));
    EXPECT_EQ(rig.screen.counts, std::vector<std::int32_t>{1});
  }
}

// "Stopp" (the solution button again) or "Beenden" while the solution plays: the running
// turn finishes, nothing more is played, the rest stays in the history, and a second
// "Lösung" goes on from there.
TEST(Playback, StopThenResume) {
  enum class How { kStopButton, kQuit };
  struct Row {
    const char* what;
    const PuzzleUnderTest* puzzle;
    std::vector<TurnChoice> turns;
    How how;
    // Turn k covers frames 40(k-1)+1 to 40k: frame 50 lies in the second turn, 100 in the third
    // and 170 in the fifth, while 40 still belongs to the first.
    int at_frame;    // counted from the start of the playback; 0: between turns instead
    int at_pending;  // the round of events after this many replayed turns
    int played;      // turns played before the playback stops
    // One character per turn still to play, the next one in front. With three 3s before three 7s,
    // two played turns leave "3777".
    std::string rest;
    // The button gives a second false, because the nested PlaySolution call reports one and the
    // interrupted playback another when it ends. Quitting makes no nested call.
    std::vector<bool> playing;
  };
  const Row rows[] = {
      {"Stopp in the second turn",
       &kZekor,
       {Layer(Axis::Z, 1), Layer(Axis::Y, 3)},
       How::kStopButton,
       50,
       0,
       2,
       "3777",
       {true, false, false}},
      {"Stopp in the last frame of the first turn",
       &kZekor,
       {Layer(Axis::Z, 1), Layer(Axis::Y, 3)},
       How::kStopButton,
       40,
       0,
       1,
       "33777",
       {true, false, false}},
      {"Stopp between the first and second turn",
       &kZekor,
       {Layer(Axis::Z, 1), Layer(Axis::Y, 3)},
       How::kStopButton,
       0,
       1,
       1,
       "33777",
       {true, false, false}},
      {"Beenden in the third turn",
       &kZekor,
       {Layer(Axis::Z, 1), Layer(Axis::Y, 3)},
       How::kQuit,
       100,
       0,
       3,
       "777",
       {true, false}},
      {"Stopp in the fifth turn",
       &kMaster,
       {Whole(Axis::X)},
       How::kStopButton,
       170,
       0,
       5,
       "6777888",
       {true, false, false}},
      {"Stopp between turns",
       &kWalze,
       {Whole(Axis::Y)},
       How::kStopButton,
       0,
       4,
       4,
       "22333",
       {true, false, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.what);
    Rig rig(*r.puzzle);
    for (const TurnChoice& t : r.turns) ASSERT_TRUE(DoTurn(rig, t));
    rig.screen.Forget();
    // The keys of on_frame are absolute frame numbers, so the frames of the setup turns must not
    // count.
    rig.pump.frames = 0;
    const auto stop = [&] {
      // A failure here leaves just the lambda; the playback and the checks after it still run.
      ASSERT_TRUE(rig.state->SolveRunning);
      if (r.how == How::kStopButton) {
        // Runs inside the outer PlaySolution call, from its frame or event hook, so this second
        // call has to return without playing anything itself.
        rig.engine.PlaySolution(rig.kind, rig.screen);
        EXPECT_FALSE(rig.state->SolveRunning) << "cleared at once";
        EXPECT_EQ(rig.state->ReplayLayer, 0);
      } else {
        rig.state->SolveRunning = false;
      }
    };
    if (r.at_frame > 0) {
      rig.pump.on_frame[r.at_frame] = stop;
    } else {
      // The round counter is not reset above, so this relies on the setup turns leaving it at 0.
      rig.pump.on_pending[r.at_pending] = stop;
    }
    rig.engine.PlaySolution(rig.kind, rig.screen);
    EXPECT_EQ(rig.screen.pictures, 41 * r.played) << "the running turn finishes";
    EXPECT_EQ(rig.state->MoveCount, r.played);
    EXPECT_EQ(rig.state->MoveHistory, r.rest);
    EXPECT_EQ(rig.screen.playing, r.playing);
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_FALSE(rig.state->TurnBusy);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_TRUE(rig.Consistent());

    rig.screen.Forget();
    // Neither pump counter is reset before resuming. After a stop at frame 50 the count stands at
    // 80, past the hook's key; starting again from 0 would reach that key a second time.
    rig.engine.PlaySolution(rig.kind, rig.screen);
    const int rest = static_cast<int>(r.rest.size());
    // Every remaining character is played, since no rest in the table holds four equal turns that
    // would drop out: "3777" makes 4 turns and 164 pictures.
    EXPECT_EQ(rig.screen.pictures, 41 * rest);
    EXPECT_EQ(rig.screen.counts, OneTo(rest)) << "counted from 1 again";
    EXPECT_TRUE(rig.state->MoveHistory.empty());
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.Consistent());
  }
}

}  // namespace
