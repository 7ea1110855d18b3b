// What the turns read from notation do to the puzzles: the way each letter turns the stickers,
// the known orders of short sequences, and a text undone by its inverse.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "rig.h"

namespace {

// Reads the text for the puzzle and applies it at once to `state`.
void Play(PuzzleState& state, const PuzzleUnderTest& p, const std::string& text) {
  const ParsedMoves parsed = ParseMoves(text, p.kind->n);
  ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error->message;
  for (const Move& m : parsed.moves) ApplyMove(state, m, p.kind->n);
}

std::unique_ptr<PuzzleState> Played(const PuzzleUnderTest& p, const std::string& text) {
  auto state = SolvedState(*p.kind, p.cylinder);
  Play(*state, p, text);
  return state;
}

struct Side {
  Facing facing;
  Colour solved;
};
constexpr Side kSides[] = {
    {Facing::Front, colours::kYellow},  {Facing::Top, colours::kRed},
    {Facing::Right, colours::kBlue},    {Facing::Back, colours::kNearWhite},
    {Facing::Bottom, colours::kOrange}, {Facing::Left, colours::kGreen},
};

Colour SolvedColour(Facing f) {
  for (const Side& s : kSides) {
    if (s.facing == f) return s.solved;
  }
  return 0;
}

bool OnSide(Facing f, int n, int i, int j, int k) {
  switch (f) {
    case Facing::Front:
      return k == 1;
    case Facing::Back:
      return k == n;
    case Facing::Top:
      return i == n;
    case Facing::Bottom:
      return i == 1;
    case Facing::Right:
      return j == n;
    case Facing::Left:
    default:
      return j == 1;
  }
}

// Every outer side shows a single colour; the centres may have turned with the puzzle.
bool SolvedLook(const CubieGrid& model, int n) {
  for (const Side& s : kSides) {
    std::optional<Colour> seen;
    bool one_colour = true;
    ForEachSlot(n, [&](int i, int j, int k) {
      if (!OnSide(s.facing, n, i, j, k)) return;
      const Colour c = StickerFacing(model, n, i, j, k, s.facing);
      if (!seen) seen = c;
      one_colour = one_colour && c == *seen;
    });
    if (!one_colour) return false;
  }
  return true;
}

TEST(NotationFacts, KnownOrdersOfShortSequences) {
  const struct {
    const PuzzleUnderTest* puzzle;
    const char* text;
    bool solved_look;
  } rows[] = {
      {&kZekor, "(R U)105", true},     {&kZekor, "(R U')63", true},
      {&kZekor, "(R U R' U')6", true}, {&kZekor, "(R U)35", false},
      {&kZekor, "(R U')21", false},    {&kZekor, "(R U R' U')3", false},
      {&kPocket, "(R U)15", true},     {&kPocket, "(R U')9", true},
      {&kPocket, "(R U)5", false},     {&kPocket, "(R U')3", false},
      {&kWalze, "(R U R' U')6", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.text);
    const auto state = Played(*r.puzzle, r.text);
    ASSERT_TRUE(SlotsAtRest(state->ModelGrid, r.puzzle->kind->n));
    EXPECT_EQ(SolvedLook(state->ModelGrid, r.puzzle->kind->n), r.solved_look);
  }
}

// After one turn of the solved puzzle, the stickers of `side` within the band (slot index
// i, j or k from lo to hi; all of the side if none) show `colour`, the rest of the side its
// own colour.
enum class Band { kAll, kI, kJ, kK };

TEST(NotationFacts, EachLetterTurnsTheWayItsFaceTurnsClockwise) {
  using enum Facing;
  const Colour yellow = colours::kYellow, red = colours::kRed;
  const struct {
    const PuzzleUnderTest* puzzle;
    const char* text;
    Facing side;
    Band band;
    int lo, hi;
    Colour colour;
  } rows[] = {
      // Front stickers of the right column face up after R, down after R'.
      {&kZekor, "R", Top, Band::kJ, 3, 3, yellow},
      {&kZekor, "R'", Bottom, Band::kJ, 3, 3, yellow},
      {&kZekor, "L", Bottom, Band::kJ, 1, 1, yellow},
      {&kZekor, "M", Bottom, Band::kJ, 2, 2, yellow},
      // Front stickers of the top row face left after U.
      {&kZekor, "U", Left, Band::kI, 3, 3, yellow},
      {&kZekor, "D", Right, Band::kI, 1, 1, yellow},
      {&kZekor, "E", Right, Band::kI, 2, 2, yellow},
      // Top stickers of the front layer face right after F.
      {&kZekor, "F", Right, Band::kK, 1, 1, red},
      {&kZekor, "S", Right, Band::kK, 2, 2, red},
      {&kZekor, "B", Left, Band::kK, 3, 3, red},
      {&kZekor, "Rw", Top, Band::kJ, 2, 3, yellow},
      // x takes the front to the top, y the front to the left, z the top to the right.
      {&kZekor, "x", Top, Band::kAll, 0, 0, yellow},
      {&kZekor, "y", Left, Band::kAll, 0, 0, yellow},
      {&kZekor, "z", Right, Band::kAll, 0, 0, red},
      {&kWalze, "R", Top, Band::kJ, 3, 3, yellow},
      {&kWalze, "F'", Left, Band::kK, 1, 1, red},
      {&kPocket, "R", Top, Band::kJ, 2, 2, yellow},
      {&kPocket, "U'", Right, Band::kI, 2, 2, yellow},
      {&kPocket, "Rw", Top, Band::kAll, 0, 0, yellow},
      {&kMaster, "2R", Top, Band::kJ, 3, 3, yellow},
      {&kMaster, "2L", Bottom, Band::kJ, 2, 2, yellow},
      {&kMaster, "r", Top, Band::kJ, 3, 4, yellow},
      {&kMaster, "3Rw", Top, Band::kJ, 2, 4, yellow},
      {&kMaster, "2U", Left, Band::kI, 3, 3, yellow},
      {&kMaster, "2F'", Left, Band::kK, 2, 2, red},
      {&kMaster, "Bw", Left, Band::kK, 3, 4, red},
      {&kMaster, "z", Right, Band::kAll, 0, 0, red},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.text);
    const int n = r.puzzle->kind->n;
    const auto state = Played(*r.puzzle, r.text);
    ForEachSlot(n, [&](int i, int j, int k) {
      if (!OnSide(r.side, n, i, j, k)) return;
      const int index = r.band == Band::kI ? i : r.band == Band::kJ ? j : k;
      const bool in_band = r.band == Band::kAll || (index >= r.lo && index <= r.hi);
      EXPECT_EQ(StickerFacing(state->ModelGrid, n, i, j, k, r.side),
                in_band ? r.colour : SolvedColour(r.side))
          << "slot (" << i << "," << j << "," << k << ")";
    });
  }
}

// A whole-puzzle turn is every layer turned the same way: the letters of one axis agree.
TEST(NotationFacts, RotationsAreTheirLayersTurnedTogether) {
  const struct {
    const PuzzleUnderTest* puzzle;
    const char* rotation;
    const char* layers;
  } rows[] = {
      {&kZekor, "x", "R M' L'"},    {&kZekor, "y", "U E' D'"},  {&kZekor, "z", "F S B'"},
      {&kZekor, "Rw", "R M'"},      {&kZekor, "x'", "Lw R'"},   {&kWalze, "y", "u D'"},
      {&kMaster, "x", "Rw 2L' L'"}, {&kMaster, "y'", "3Uw' D"}, {&kMaster, "z", "f 2B' B'"},
      {&kPocket, "x", "R L'"},      {&kPocket, "z2", "F2 B2"},  {&kPocket, "y'", "Dw"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ": " << r.rotation << " = " << r.layers);
    EXPECT_TRUE(SameModel(Played(*r.puzzle, r.rotation)->ModelGrid,
                          Played(*r.puzzle, r.layers)->ModelGrid, r.puzzle->kind->n, 1e-9,
                          r.puzzle->cylinder));
  }
}

// Every token the puzzle can read.
std::vector<std::string> Vocabulary(int n) {
  std::vector<std::string> words{"x", "y", "z"};
  for (char f : std::string("RLUDFB")) {
    words.push_back(std::string(1, f));
    words.push_back(std::string(1, f) + "w");
    words.push_back(std::string(1, static_cast<char>(f - 'A' + 'a')));
    for (int k = 2; k < n; ++k) {
      words.push_back(std::to_string(k) + f);
      words.push_back(std::to_string(k) + f + "w");
    }
  }
  if (n == 3) words.insert(words.end(), {"M", "E", "S"});
  return words;
}

// A random text and the text of its inverse: the tokens in reverse order, each inverted.
TEST(NotationFacts, ATextFollowedByItsInverseGivesBackTheModel) {
  const std::vector<std::pair<std::string, std::string>> suffixes{
      {"", "'"},
      {"'", ""},
      {"2", "2'"},
      {"2'", "2"},
      {"'2", "2"},
      {"\xE2\x80\x99", ""},  // ’
      {"\xE2\x80\xB2", ""},  // ′
      {"", "\xE2\x80\x99"},
      {"2\xE2\x80\x99", "2"},
      {"2",
       "\xE2\x80\xB2"
       "2"},
  };
  const std::vector<std::string> separators{" ", "\t", "\n", "  ", " // note\n", ""};
  SeededRandom random(77);
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    const int n = p->kind->n;
    const std::vector<std::string> words = Vocabulary(n);
    for (int round = 0; round < 20; ++round) {
      std::vector<std::string> forward, backward;
      const int length = 20 + random.Next(40);
      for (int t = 0; t < length; ++t) {
        const std::string& word = words[random.Next(static_cast<int>(words.size()))];
        const auto& suffix = suffixes[random.Next(static_cast<int>(suffixes.size()))];
        forward.push_back(word + suffix.first);
        backward.insert(backward.begin(), word + suffix.second);
      }
      // Written together only where the next token does not start with a layer digit.
      const auto join = [&](const std::vector<std::string>& tokens) {
        std::string text;
        for (const std::string& token : tokens) {
          const int choices = static_cast<int>(separators.size()) - (token[0] <= '9' ? 1 : 0);
          if (!text.empty()) text += separators[random.Next(choices)];
          text += token;
        }
        return text;
      };
      const std::string there = join(forward), back = join(backward);
      SCOPED_TRACE(testing::Message() << p->name << ": " << there << " | " << back);
      auto state = SolvedState(*p->kind, p->cylinder);
      Play(*state, *p, there);
      EXPECT_FALSE(SolvedLook(state->ModelGrid, n));
      Play(*state, *p, back);
      EXPECT_TRUE(SameModel(state->ModelGrid, SolvedState(*p->kind, p->cylinder)->ModelGrid, n,
                            1e-9, p->cylinder));
    }
  }
}

}  // namespace
