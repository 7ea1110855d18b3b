#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "puzzle/random_source.h"
#include "puzzles.h"

namespace {

// A pasted text of 1,000 turns the puzzle can read: face turns, wide and inner layers, middle
// layers on N = 3 and rotations, each plain, inverted or doubled, drawn from a fixed seed.
std::string ThousandTurns(int n) {
  std::vector<std::string> words{"x", "y", "z"};
  for (char f : std::string("RLUDFB")) {
    words.push_back(std::string(1, f));
    words.push_back(std::string(1, f) + "w");
    for (int k = 2; k < n; ++k) words.push_back(std::to_string(k) + f);
  }
  if (n == 3) words.insert(words.end(), {"M", "E", "S"});
  const char* suffixes[] = {"", "'", "2"};
  SeededRandom random(1);
  std::string text;
  for (int t = 0; t < kMaxNotationTurns; ++t) {
    text += words[random.Next(static_cast<int>(words.size()))];
    text += suffixes[random.Next(3)];
    text += t % 16 == 15 ? '\n' : ' ';
  }
  return text;
}

}  // namespace

// Reading a pasted text of 1,000 turns and applying it at once to the built puzzle, unpaced
// and unpainted.
static void BM_PasteThousand(benchmark::State& bs) {
  const BenchPuzzle puzzle = PuzzleFor(static_cast<int>(bs.range(0)));
  const int n = puzzle.kind.n;
  const auto state = BenchRig::Built(puzzle);
  const std::string text = ThousandTurns(n);
  std::size_t quarter_turns = 0;
  for (auto _ : bs) {
    const ParsedMoves parsed = ParseMoves(text, n);
    for (const Move& m : parsed.moves) ApplyMove(*state, m, n);
    quarter_turns = parsed.moves.size();
    benchmark::DoNotOptimize(state->ModelGrid);
  }
  if (quarter_turns == 0) bs.SkipWithError("the text did not read");
  bs.counters["quarter_turns"] = static_cast<double>(quarter_turns);
}
BENCHMARK(BM_PasteThousand)->ArgName("puzzle")->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

// The reading alone, to tell it from the turns.
static void BM_ParseThousand(benchmark::State& bs) {
  const int n = PuzzleFor(static_cast<int>(bs.range(0))).kind.n;
  const std::string text = ThousandTurns(n);
  for (auto _ : bs) benchmark::DoNotOptimize(ParseMoves(text, n));
}
BENCHMARK(BM_ParseThousand)->ArgName("puzzle")->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);
