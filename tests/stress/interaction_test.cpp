// Clicks on the real window at any moment: from the idle window, from inside the frames of a
// turn, and queued into the gap between two replayed turns. After every step the window must
// be idle and consistent (see WindowRun::Check), and a playback run to the end must solve the
// puzzle.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "stress/interaction_script.h"
#include "stress/window_driver.h"
#include "support/puzzle_checks.h"

namespace {

// The default run: seeds 1 to 300 of 60 steps (fewer seeds in sanitizer builds); see the report
// printed at the end.
#ifdef ZEKOR_STRESS_DEFAULT_SEEDS
constexpr long kDefaultSeeds = ZEKOR_STRESS_DEFAULT_SEEDS;
#else
constexpr long kDefaultSeeds = 300;
#endif
constexpr long kDefaultSteps = 60;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value >= 0 ? value : fallback;
}

std::string Describe(const Failure& f) {
  return "step " + std::to_string(f.step) + " broke '" + f.check + "': " + f.detail;
}

// ZEKOR_STRESS_SEEDS seeds from ZEKOR_STRESS_FIRST_SEED, ZEKOR_STRESS_STEPS steps each (then a
// playback to the end). A failure is shrunk for up to ZEKOR_STRESS_SHRINK_SECONDS and printed
// as a script that the replay test below plays back.
TEST(RandomInteraction, ClicksAtAnyMomentKeepThePuzzleConsistent) {
  const long seeds = EnvNumber("ZEKOR_STRESS_SEEDS", kDefaultSeeds);
  const long first = EnvNumber("ZEKOR_STRESS_FIRST_SEED", 1);
  const long steps = EnvNumber("ZEKOR_STRESS_STEPS", kDefaultSteps);
  const long shrink_seconds = EnvNumber("ZEKOR_STRESS_SHRINK_SECONDS", 120);

  RunTally total;
  for (long seed = first; seed < first + seeds; ++seed) {
    Script script;
    script.seed = static_cast<std::uint64_t>(seed);
    std::optional<Failure> failure;
    {
      WindowRun run(script.seed);
      ClickChooser chooser(script.seed);
      for (long s = 0; s <= steps && !failure; ++s) {
        Step step = chooser.NextStep(run.Window(), static_cast<int>(s), s == steps);
        run.Play(step, &chooser);
        script.steps.push_back(step);
        failure = run.Check(step);
        if (failure) failure->step = static_cast<size_t>(s);
      }
      total.Add(run.Tally());
    }
    if (!failure) continue;

    std::printf("seed %ld failed, %s\nscript: %s\nshrinking...\n", seed, Describe(*failure).c_str(),
                ToText(script).c_str());
    std::fflush(stdout);
    int runs = 0;
    const Script shrunk = Shrink(script, *failure, std::chrono::seconds(shrink_seconds), &runs);
    const auto again = Replay(shrunk);
    ADD_FAILURE() << "seed " << seed << ": " << Describe(*failure) << "\nshrunk in " << runs
                  << " replays to " << shrunk.steps.size() << " steps, which "
                  << (again ? Describe(*again) : std::string("no longer fail"))
                  << "\nreplay with:\n  ZEKOR_STRESS_REPLAY='" << ToText(shrunk)
                  << "' zekor_stress_test --gtest_filter='ScriptReplay.FromEnvironment'";
  }
  std::printf("seeds %ld..%ld: %s\n", first, first + seeds - 1, total.Summary().c_str());
  RecordProperty("seeds", std::to_string(first) + ".." + std::to_string(first + seeds - 1));
  RecordProperty("tally", total.Summary());
}

// Hand-written scripts for the moments the random run can only hit by chance. Each is checked
// like a random step, and must reach the moments it names. Frames count from the start of the
// step and every turn draws 40, so "@50" falls into the second turn of a playback. Seed 100
// draws its pictures (see WindowRun::PaintsPictures).
struct Scenario {
  const char* what;
  const char* script;
  long mid_turn, in_gap, disabled, rebuilt_mid, stops;
  long queued = 0, undo_all = 0;  // turns queued behind a turn, undo lists undone to the build
};

const Scenario kScenarios[] = {
    {"a selection mid-turn abandons the turn", "seed=1; D11 R2@20; D8; D5_2!", 1, 0, 0, 1, 0, 0, 0},
    {"a reset mid whole turn on the 4x4x4", "seed=2; R3; D3_4 D7@25; D10; D9!", 1, 0, 0, 1, 0, 0,
     0},
    {"a scramble mid-turn is ignored", "seed=3; R4; wD21 wD2@10; wD5!", 1, 0, 0, 0, 0, 0, 0},
    {"Loesung mid-turn without a playback is dropped", "seed=4; D31 D5@5; D5!", 1, 0, 0, 0, 0, 0,
     0},
    {"Stopp mid replayed turn, then Loesung resumes", "seed=5; D2; D5 D5@30; D5!", 1, 0, 0, 0, 1, 0,
     0},
    {"Beenden during a playback only stops it", "seed=6; R2; D20; D5_2 Button1@50; D5_2!", 1, 0, 0,
     0, 1, 0, 0},
    {"a layer click between two replayed turns is recorded and undone",
     "seed=7; D11; D5 D23@10q; D5!", 0, 1, 0, 0, 0, 0, 0},
    {"a selection between two replayed turns ends the playback",
     "seed=8; R4; wD11; wD23; wD5 R1@5q; D11; D5!", 0, 1, 0, 1, 0, 0, 0},
    {"Loesung between two replayed turns after Stopp starts a new playback",
     "seed=9; D11; D12; D5 D5@10 D5@20q; D5!", 1, 1, 0, 0, 1, 0, 0},
    {"disabled buttons during a playback do nothing",
     "seed=10; D2; D5 D1@15 D2@20 D3@25 D4@30 D1@45q; D5!", 1, 1, 5, 0, 0, 0, 0},
    {"a selection mid-playback restores the old panel's buttons",
     "seed=100; D11; D5 R3@60; D10; D9!", 1, 0, 0, 1, 0, 0, 0},
    {"Beenden between two replayed turns stops the playback",
     "seed=12; R3; D16; D9 Button1@10q; D9!", 0, 1, 0, 0, 1, 0, 0},
    {"a selection and the new panel's Loesung in one frame of a playback",
     "seed=14; D11; D5 R2@50 D5_2@50; D8; D5_2!", 1, 0, 0, 1, 1, 0, 0},
    {"a whole turn queued behind a turn waits for it", "seed=13; R2; D15 D3_2@7q; D5_2!", 0, 0, 0,
     0, 0, 0, 0},
    {"keys typed mid-turn wait, Escape with nothing playing does nothing",
     "seed=20; D11 K:R@5 K:U'@5 K:2F@6 K:Esc@7 K:X@8; D5!", 5, 0, 0, 0, 0, 3, 0},
    {"Escape between two replayed turns stops the playback", "seed=25; D11; D12; D5 K:Esc@10q; D5!",
     0, 1, 0, 0, 1, 0, 0},
    {"a bad paste mid-turn opens its message and turns nothing, a good one waits",
     "seed=21; D11 P4@5 P1@10; P5; D5!", 2, 0, 0, 0, 0, 1, 0},
    {"drags on the puzzle and the background, mid-turn and idle",
     "seed=22; R2; D15 G:500,500,700,500@5 G:20,20,300,300@10; G:450,550,450,250; D5_2!", 2, 0, 0,
     0, 0, 0, 0},
    {"undo and redo mid-turn, then everything undone back to the build",
     "seed=23; D11; D12 Undo@5 Redo@10 RedoY@15; Undo; UndoAll; D5!", 3, 0, 0, 0, 0, 3, 1},
    {"a scramble, a paste and a key undone back to the build on the 4x4x4",
     "seed=24; R3; D19; P3; K:2R; UndoAll; D9!", 0, 0, 0, 0, 0, 0, 1},
};

TEST(ScriptReplay, HandWrittenScenarios) {
  for (const Scenario& sc : kScenarios) {
    SCOPED_TRACE(std::string(sc.what) + ": " + sc.script);
    const auto script = ParseScript(sc.script);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(ToText(*script), sc.script);
    RunTally tally;
    const auto failure = Replay(*script, &tally);
    EXPECT_FALSE(failure.has_value()) << (failure ? Describe(*failure) : "");
    EXPECT_EQ(tally.skipped, 0);
    EXPECT_EQ(tally.undelivered, 0);
    EXPECT_GE(tally.mid_turn, sc.mid_turn);
    EXPECT_GE(tally.in_gap, sc.in_gap);
    EXPECT_GE(tally.disabled, sc.disabled);
    EXPECT_GE(tally.rebuilt_mid, sc.rebuilt_mid);
    EXPECT_GE(tally.stops, sc.stops);
    EXPECT_GE(tally.queued, sc.queued);
    EXPECT_GE(tally.undo_all, sc.undo_all);
  }
}

// Plays the script in ZEKOR_STRESS_REPLAY, as the random test prints it for a failure.
TEST(ScriptReplay, FromEnvironment) {
  const char* text = std::getenv("ZEKOR_STRESS_REPLAY");
  if (!text || !*text) GTEST_SKIP() << "ZEKOR_STRESS_REPLAY is not set";
  const auto script = ParseScript(text);
  ASSERT_TRUE(script.has_value()) << "cannot read the script";
  RunTally tally;
  const auto failure = Replay(*script, &tally);
  std::printf("%s\n", tally.Summary().c_str());
  EXPECT_FALSE(failure.has_value()) << (failure ? Describe(*failure) : "");
}

// Closing the window, by its close box or by "Beenden" with nothing playing, in the middle of
// a layer turn, a whole turn or a playback: the turn draws no frame after the one of the close
// but is finished at once, a playback stops after it, and the history stays in step with the
// model. Each case uses a window of its own.
TEST(ClosingTheWindow, EndsTheRunningTurnOrPlaybackWithinAFrame) {
  const char* const kRadios[] = {"R1", "R2", "R3", "R4"};
  for (int c = 0; c < 24; ++c) {
    const int what = c % 3;            // 0 layer turn, 1 whole turn, 2 playback
    const bool by_quit = (c / 3) % 2;  // "Beenden", else the close box
    SCOPED_TRACE("case " + std::to_string(c) +
                 (what == 0   ? ": layer turn"
                  : what == 1 ? ": whole turn"
                              : ": playback") +
                 (by_quit ? ", Beenden" : ", close box"));
    std::mt19937 rng(static_cast<unsigned>(c + 1));
    SeededRandom random(static_cast<std::uint64_t>(c + 1));
    MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random});
    window.show();
    QTest::mouseClick(window.findChild<QAbstractButton*>(kRadios[c % 4]), Qt::LeftButton);
    PuzzlePanel* panel = window.ShownPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<QPushButton*> layers;
    for (QPushButton* b : panel->Buttons()) {
      bool has_role = false;
      for (Role r : {Role::Scramble, Role::Reset, Role::WholeY, Role::WholeX, Role::Solution})
        has_role = has_role || panel->Button(r) == b;
      if (!has_role) layers.push_back(b);
    }
    const auto any_layer = [&] {
      return layers[std::uniform_int_distribution<size_t>(0, layers.size() - 1)(rng)];
    };
    for (int t = 0; t < 2; ++t) QTest::mouseClick(any_layer(), Qt::LeftButton);
    if (c % 5 == 0) QTest::mouseClick(panel->Button(Role::Scramble), Qt::LeftButton);

    QAbstractButton* start = what == 0   ? any_layer()
                             : what == 1 ? panel->Button(c % 2 ? Role::WholeY : Role::WholeX)
                                         : panel->Button(Role::Solution);
    // A playback is stopped by the first "Beenden"; the second, a frame later in the same
    // turn, closes the window.
    const bool stop_first = by_quit && what == 2;
    const int close_frame = std::uniform_int_distribution<int>(1, 38)(rng) +
                            (what == 2 ? 40 * std::uniform_int_distribution<int>(0, 1)(rng) : 0);
    QAbstractButton* quit = window.findChild<QAbstractButton*>("Button1");
    int frames = 0, closed_at = 0, frames_after = 0;
    auto at_close = std::make_unique<PuzzleState>();
    window.Pump().frame_hook = [&] {
      ++frames;
      if (closed_at > 0) {
        ++frames_after;
        return;
      }
      if (stop_first && frames == close_frame) {
        QTest::mouseClick(quit, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.State().SolveRunning);
        return;
      }
      if (frames == close_frame + (stop_first ? 1 : 0)) {
        *at_close = window.State();
        closed_at = frames;
        if (by_quit) {
          QTest::mouseClick(quit, Qt::LeftButton);
        } else {
          window.close();
        }
      }
    };
    QTest::mouseClick(start, Qt::LeftButton);
    window.Pump().frame_hook = nullptr;

    const PuzzleState& state = window.State();
    ASSERT_GT(closed_at, 0) << "the turn ended before the close";
    EXPECT_EQ(frames_after, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(state.TurnBusy);
    EXPECT_FALSE(state.SolveRunning);
    const bool cylinder = panel->objectName() == "walze";
    EXPECT_TRUE(SlotsAtRest(state.ModelGrid, panel->Kind().n));
    EXPECT_FALSE(SameModel(state.ModelGrid, at_close->ModelGrid, panel->Kind().n, 1e-9, cylinder))
        << "the turn in progress was not finished";
    EXPECT_TRUE(HistoryUndoesToSolved(state, panel->Kind(), cylinder));
  }
}

}  // namespace
