#pragma once

// What the solver's tests share: one solver for the whole binary (each table is built once),
// the puzzles as the program builds them, and edits of single stickers.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "puzzle/state.h"
#include "solve/pieces/cube_state.h"
#include "solve/solver.h"

// Fewer random states under AddressSanitizer, where every search is many times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kRandomStates = 3;
#else
inline constexpr int kRandomStates = 40;
#endif

// A solver whose cache folder is a fresh temporary folder, removed when the binary ends.
Solver& SharedSolver();
const std::filesystem::path& SharedCacheFolder();
// A fresh temporary folder of its own, removed when the binary ends.
std::filesystem::path FreshFolder();

int OrderOf(SolvePuzzle puzzle);
// The solved puzzle as the program builds it.
std::unique_ptr<PuzzleState> Built(SolvePuzzle puzzle);
void Play(PuzzleState& state, const std::vector<Move>& moves, int n);

// The cubie in the position whose outer sides are `faces`.
TCubie& CubieAt(CubieGrid& model, int n, std::initializer_list<Face> faces);
// Its face (1..6) that points to `side`.
int FaceToward(const TCubie& cubie, Face side);
Colour& StickerAt(CubieGrid& model, int n, std::initializer_list<Face> faces, Face side);

// Every slot shows the colours the built puzzle shows there on each of its six sides, and on
// the cylinder every slot holds the shape it was built with. A centre's spin is not seen.
::testing::AssertionResult SolvedPicture(const CubieGrid& model, const CubieGrid& built, int n,
                                         bool compare_shapes);
