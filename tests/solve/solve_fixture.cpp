/*
 * Builds puzzles, plays moves on them, edits single stickers and compares the result with a solved
 * model. Tests take a fresh state from Built, change it with Play or through StickerAt, and hand
 * its grid to the shared solver. SolvedPicture then checks the grid against an untouched build of
 * the same order.
 */
#include "solve_fixture.h"

#include <random>
#include <string>

#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

// FaceToward indexes this by the value of a Face, so the order here has to follow that enum.
constexpr Facing kFacing[kFaces] = {Facing::Top,    Facing::Right, Facing::Front,
                                    Facing::Bottom, Facing::Left,  Facing::Back};

}  // namespace

std::filesystem::path FreshFolder() {
  return FreshTestFolder("zekor-solve-test-");
}

const std::filesystem::path& SharedCacheFolder() {
  static const std::filesystem::path folder = CacheFolderWithPrebuiltTables();
  return folder;
}

Solver& SharedSolver() {
  // The folder's static is finished before the solver's, so it is destroyed after it and outlives
  // the solver.
  static Solver solver(SharedCacheFolder());
  return solver;
}

int OrderOf(SolvePuzzle puzzle) {
  // Cylinder falls through to 3 along with Cube3.
  return puzzle == SolvePuzzle::Cube2 ? 2 : puzzle == SolvePuzzle::Cube4 ? 4 : 3;
}

std::unique_ptr<PuzzleState> Built(SolvePuzzle puzzle) {
  auto state = std::make_unique<PuzzleState>();
  if (puzzle == SolvePuzzle::Cylinder) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, OrderOf(puzzle));
  }
  return state;
}

void Play(PuzzleState& state, const std::vector<Move>& moves, int n) {
  for (const Move& m : moves) ApplyMove(state, m, n);
}

TCubie& CubieAt(CubieGrid& model, int n, std::initializer_list<Face> faces) {
  // An axis that no face names stays at 2, the middle layer when n is 3: {U, R} gives slot (3, 3,
  // 2), an edge.
  int i = 2, j = 2, k = 2;
  for (Face f : faces) {
    if (f == Face::U) i = n;
    if (f == Face::D) i = 1;
    if (f == Face::R) j = n;
    if (f == Face::L) j = 1;
    if (f == Face::F) k = 1;
    if (f == Face::B) k = n;
  }
  return model.at(i, j, k);
}

int FaceToward(const TCubie& cubie, Face side) {
  // Find the face by its colour: the sticker that StickerFacing sees on that side.
  CubieGrid one{};
  // A copy in a grid of order 1 has all six sides outside, and painting it leaves the caller's
  // cubie alone.
  one.at(1, 1, 1) = cubie;
  for (int f = 1; f <= 6; ++f) {
    // Each face gets its own number as colour, so the colour seen on a side is the face number.
    one.at(1, 1, 1).FaceColour(f) = static_cast<Colour>(f);
  }
  return static_cast<int>(StickerFacing(one, 1, 1, 1, 1, kFacing[static_cast<int>(side)]));
}

Colour& StickerAt(CubieGrid& model, int n, std::initializer_list<Face> faces, Face side) {
  TCubie& cubie = CubieAt(model, n, faces);
  return cubie.FaceColour(FaceToward(cubie, side));
}

::testing::AssertionResult SolvedPicture(const CubieGrid& model, const CubieGrid& built, int n,
                                         bool compare_shapes) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        for (Facing dir : kFacing) {
          if (StickerFacing(model, n, i, j, k, dir) != StickerFacing(built, n, i, j, k, dir))
            return ::testing::AssertionFailure()
                   << "slot (" << i << "," << j << "," << k << ") side " << static_cast<int>(dir)
                   << " shows another colour than as built";
        }
        // Reached only once all six sides of the slot match, so a colour difference is reported
        // first.
        if (compare_shapes && model.at(i, j, k).Shape() != built.at(i, j, k).Shape())
          return ::testing::AssertionFailure()
                 << "slot (" << i << "," << j << "," << k << ") holds shape "
                 << model.at(i, j, k).Shape() << ", built " << built.at(i, j, k).Shape();
      }
    }
  }
  return ::testing::AssertionSuccess();
}
