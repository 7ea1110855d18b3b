#pragma once

// Test doubles for the turn engine and a rig that wires one puzzle to them.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cylinder/cylinder.h"
#include "play/event_pump.h"
#include "puzzle/puzzle_kind.h"
#include "play/puzzle_screen.h"
#include "puzzle/random_source.h"
#include "puzzle/state.h"
#include "play/turn_engine.h"
#include "render/painter.h"
#include "render/recording_canvas.h"
#include "support/puzzle_checks.h"

using Picture = std::vector<RecordingCanvas::Shape>;

// Counts frames and pending-event rounds; runs an injected action when a given frame or
// round comes up, as a click handled by the message pump would run.
class FakePump final : public EventPump {
 public:
  void FrameShown() override {
    ++frames;
    if (every_frame) every_frame();
    Run(on_frame, frames);
  }
  void ProcessPending() override {
    ++pending;
    Run(on_pending, pending);
  }

  int frames = 0;
  int pending = 0;
  std::map<int, std::function<void()>> on_frame;    // keyed by the frame's number, from 1
  std::map<int, std::function<void()>> on_pending;  // keyed by the round's number, from 1
  std::function<void()> every_frame;                // runs after each frame

 private:
  static void Run(std::map<int, std::function<void()>>& actions, int count) {
    const auto it = actions.find(count);
    if (it == actions.end()) return;
    const auto action = it->second;  // the action may add further entries
    actions.erase(it);
    action();
  }
};

// Paints ViewGrid through the puzzle's painter into a RecordingCanvas on every Paint() and
// keeps what the engine showed.
class FakeScreen final : public PuzzleScreen {
 public:
  FakeScreen(PuzzleState& state, const PictureStyle& style, int width, int height = 667)
      : state_(state), style_(style), width_(width), height_(height) {}

  void Paint() override {
    RecordingCanvas canvas;
    PaintPicture(style_, state_, canvas, width_, height_);
    ++pictures;
    polygons.push_back(static_cast<int>(canvas.shapes.size()));
    last = std::move(canvas.shapes);
    if (keep_pictures) all.push_back(last);
  }
  void ShowMoveCount(std::int32_t count) override { counts.push_back(count); }
  void ShowPlaying(bool playing_now) override { playing.push_back(playing_now); }

  void Forget() {
    pictures = 0;
    polygons.clear();
    counts.clear();
    playing.clear();
    all.clear();
  }

  int pictures = 0;
  std::vector<int> polygons;  // polygon count of every picture
  Picture last;
  bool keep_pictures = false;
  std::vector<Picture> all;
  std::vector<std::int32_t> counts;
  std::vector<bool> playing;

 private:
  PuzzleState& state_;
  const PictureStyle& style_;
  int width_, height_;
};

// Whole numbers from a script, then (if given) from a seeded generator; any other draw is a
// test failure. Keeps the range of every draw.
class TestRandom final : public RandomSource {
 public:
  int Next(int n) override {
    asked.push_back(n);
    if (!script.empty()) {
      const int v = script.front();
      script.pop_front();
      EXPECT_GE(v, 0);
      EXPECT_LT(v, n) << "scripted value outside random(" << n << ")";
      return v;
    }
    if (seeded) return seeded->Next(n);
    ADD_FAILURE() << "unexpected draw of random(" << n << ")";
    return 0;
  }

  std::deque<int> script;
  std::optional<SeededRandom> seeded;
  std::vector<int> asked;
};

// One of the four puzzles as the window binds it.
struct PuzzleUnderTest {
  const char* name;
  const PuzzleKind* kind;
  const PictureStyle* style;
  bool cylinder;
  int width;  // of the paint box; all are 667 high
};

inline const PuzzleUnderTest kPocket{"Pocket", &kCube2, &kCube2Picture, false, 815};
inline const PuzzleUnderTest kZekor{"Zekor", &kCube3, &kCube3Picture, false, 815};
inline const PuzzleUnderTest kMaster{"Master", &kCube4, &kCube4Picture, false, 774};
inline const PuzzleUnderTest kWalze{"Walze", &kCylinder, &kCylinderPicture, true, 815};

// A freshly built solved puzzle with its engine, pump, screen and random source.
struct Rig {
  explicit Rig(const PuzzleUnderTest& p)
      : puzzle(p),
        kind(*p.kind),
        state(SolvedState(*p.kind, p.cylinder)),
        screen(*state, *p.style, p.width),
        engine(*state, pump, random) {}

  // The checks that hold after every engine call: every record at rest in its slot, and the
  // history undoing the model to the solved build.
  ::testing::AssertionResult Consistent() const {
    auto rest = SlotsAtRest(state->ModelGrid, kind.n);
    if (!rest) return rest;
    return HistoryUndoesToSolved(*state, kind, puzzle.cylinder);
  }
  bool IsSolved() const {
    const auto solved = SolvedState(kind, puzzle.cylinder);
    return SameModel(state->ModelGrid, solved->ModelGrid, kind.n, 1e-9, puzzle.cylinder);
  }

  const PuzzleUnderTest& puzzle;
  const PuzzleKind& kind;
  std::unique_ptr<PuzzleState> state;
  FakePump pump;
  TestRandom random;
  FakeScreen screen;
  TurnEngine engine;
};

// A layer or whole-puzzle turn as a button asks for it.
struct TurnChoice {
  bool whole;
  Axis axis;
  int layer;  // ignored for whole turns
};

constexpr TurnChoice Layer(Axis axis, int layer) {
  return {false, axis, layer};
}
constexpr TurnChoice Whole(Axis axis) {
  return {true, axis, 0};
}

inline bool DoTurn(Rig& rig, const TurnChoice& t) {
  return t.whole ? rig.engine.WholeTurn(rig.kind, rig.screen, t.axis)
                 : rig.engine.LayerTurn(rig.kind, rig.screen, t.axis, t.layer);
}

inline std::string Describe(const TurnChoice& t) {
  const char* axis = t.axis == Axis::X ? "x" : t.axis == Axis::Y ? "y" : "z";
  return t.whole ? std::string("whole ") + axis
                 : std::string(axis) + " layer " + std::to_string(t.layer);
}

// The picture a paint of `state` as it stands would give, with the given sort mode.
inline Picture PaintOf(const PuzzleState& state, const PictureStyle& style, int sort_mode,
                       int width, int height = 667) {
  auto copy = std::make_unique<PuzzleState>(state);
  copy->SortMode = sort_mode;
  RecordingCanvas canvas;
  PaintPicture(style, *copy, canvas, width, height);
  return canvas.shapes;
}

inline bool SamePicture(const Picture& a, const Picture& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (a[n].brush != b[n].brush || a[n].points != b[n].points) return false;
  }
  return true;
}
