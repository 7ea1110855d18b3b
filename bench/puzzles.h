#pragma once

#include <memory>

#include "bench_screen.h"
#include "cylinder/cylinder.h"
#include "play/turn_engine.h"
#include "puzzle/build.h"
#include "puzzle/puzzle_kind.h"
#include "render/painter.h"

// The four puzzles, indexed as the benchmarks' argument: 2, 3 and 4 are the cubes, 5 the
// cylinder.
struct BenchPuzzle {
  const PuzzleKind& kind;
  const PictureStyle& picture;
  bool cylinder;
};

inline BenchPuzzle PuzzleFor(int arg) {
  switch (arg) {
    case 2:
      return {kCube2, kCube2Picture, false};
    case 3:
      return {kCube3, kCube3Picture, false};
    case 4:
      return {kCube4, kCube4Picture, false};
    default:
      return {kCylinder, kCylinderPicture, true};
  }
}

// One solved puzzle (at device pixel ratio `dpr`) with an engine that draws every picture off
// screen and never waits.
struct BenchRig {
  explicit BenchRig(int arg, double dpr = 1.0)
      : puzzle(PuzzleFor(arg)),
        state(Built(puzzle)),
        screen(*state, puzzle.picture, PictureWidth(puzzle.kind.n), kPictureHeight, dpr),
        engine(*state, pump, random) {}

  static std::unique_ptr<PuzzleState> Built(const BenchPuzzle& p) {
    auto state = std::make_unique<PuzzleState>();
    BeginSelection(*state);
    if (p.cylinder) {
      BuildCylinder(*state);
    } else {
      BuildCube(*state, p.kind.n);
    }
    return state;
  }

  BenchPuzzle puzzle;
  std::unique_ptr<PuzzleState> state;
  ImageScreen screen;
  NoPump pump;
  SeededRandom random{1};
  TurnEngine engine;
};
