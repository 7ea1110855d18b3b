// Cube notation as text: what each puzzle reads a text as, what it refuses and where, and the
// names written back.

#include "puzzle/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/random_source.h"

namespace {

constexpr Axis kX = Axis::X;
constexpr Axis kY = Axis::Y;
constexpr Axis kZ = Axis::Z;

// Moves are quarter turns, so a half turn such as R2 takes two entries. Each entry lists axis,
// first layer, last layer and direction. Layers count from 1, which is the L, D or F side, up to n
// on the R, U or B side.
struct TextRow {
  std::string text;
  std::vector<Move> moves;
};

// The ASSERT ends only this helper, at the first text that fails to parse, and so skips the rows
// after it. The error message is read only in that failing case, when there is an error to read.
void ExpectReads(int n, const std::vector<TextRow>& rows) {
  for (const TextRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "N = " << n << ": \"" << r.text << "\"");
    const ParsedMoves parsed = ParseMoves(r.text, n);
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    EXPECT_EQ(parsed.moves, r.moves);
  }
}

// The cylinder reads its text as the 3x3x3 does: the reader knows only the order. What the
// turns then do to the cylinder is in notation_facts_test.cpp.
TEST(Notation, ReadsTheThreeByThreeAndTheCylinder) {
  // R and L turn about the same axis in opposite senses, each clockwise as seen from its own side,
  // hence -1 for R and +1 for L.
  const Move r{kX, 3, 3, -1}, u{kY, 3, 3, +1};
  // The middle layers take their sense from a neighbour: M turns like L, E like D and S like F.
  // The prime and the 2 may come in either order, and R2' stays two inverse turns instead of
  // becoming two plain ones. Groups expand from the inside: ((R)2 U')2 gives R R U' twice. An
  // empty group gives no turns whatever its count, and a comment ends at the line break, so the
  // turns on the next line still count.
  ExpectReads(
      3,
      {
          {"R L U D F B", {r, {kX, 1, 1, +1}, u, {kY, 1, 1, -1}, {kZ, 1, 1, -1}, {kZ, 3, 3, +1}}},
          {"M E S M' E2 S2'",
           {{kX, 2, 2, +1},
            {kY, 2, 2, -1},
            {kZ, 2, 2, -1},
            {kX, 2, 2, -1},
            {kY, 2, 2, -1},
            {kY, 2, 2, -1},
            {kZ, 2, 2, +1},
            {kZ, 2, 2, +1}}},
          {"x y z x' y2",
           {{kX, 1, 3, -1},
            {kY, 1, 3, +1},
            {kZ, 1, 3, -1},
            {kX, 1, 3, +1},
            {kY, 1, 3, +1},
            {kY, 1, 3, +1}}},
          {"R' R2 R2' R'2", {Inverse(r), r, r, Inverse(r), Inverse(r), Inverse(r), Inverse(r)}},
          {"R’ U′ F2’", {Inverse(r), Inverse(u), {kZ, 1, 1, +1}, {kZ, 1, 1, +1}}},
          {"Rw r Lw' l2 u Dw f' Bw",
           {{kX, 2, 3, -1},
            {kX, 2, 3, -1},
            {kX, 1, 2, -1},
            {kX, 1, 2, +1},
            {kX, 1, 2, +1},
            {kY, 2, 3, +1},
            {kY, 1, 2, -1},
            {kZ, 1, 2, +1},
            {kZ, 2, 3, +1}}},
          {"2R 1R 2U' 2F 2Rw", {{kX, 2, 2, -1}, r, {kY, 2, 2, -1}, {kZ, 2, 2, -1}, {kX, 2, 3, -1}}},
          {"RUR'U'", {r, u, Inverse(r), Inverse(u)}},
          {"R2U2'x", {r, r, Inverse(u), Inverse(u), {kX, 1, 3, -1}}},
          {"(R U)2 x", {r, u, r, u, {kX, 1, 3, -1}}},
          {"((R)2 U')2", {r, r, Inverse(u), r, r, Inverse(u)}},
          {"(R)3U", {r, r, r, u}},
          {"()5 (  ) R", {r}},
          {"R // U U\n\tU // R'\r\nR  U", {r, u, r, u}},
          {"R\xC2\xA0U\xE2\x80\x89R \xEF\xBB\xBFU", {r, u, r, u}},
          {"", {}},
          {"  \n\t ", {}},
          {"// nothing but a comment\n// and another", {}},
      });
}

TEST(Notation, ReadsTheTwoByTwo) {
  // The outer layer is now 2, so R and 1R both mean layer 2, and 1B means layer 2 of the z axis.
  // With only two layers, 2Uw and Rw both cover 1 to 2.
  const Move r{kX, 2, 2, -1}, u{kY, 2, 2, +1};
  ExpectReads(2, {
                     {"R L U D F B",
                      {r, {kX, 1, 1, +1}, u, {kY, 1, 1, -1}, {kZ, 1, 1, -1}, {kZ, 2, 2, +1}}},
                     {"1R 1U' 1B", {r, Inverse(u), {kZ, 2, 2, +1}}},
                     // A wide turn is the whole puzzle.
                     {"Rw l' Fw2 2Uw x",
                      {{kX, 1, 2, -1},
                       {kX, 1, 2, -1},
                       {kZ, 1, 2, -1},
                       {kZ, 1, 2, -1},
                       {kY, 1, 2, +1},
                       {kX, 1, 2, -1}}},
                     {"(R U')2 R2", {r, Inverse(u), r, Inverse(u), r, r}},
                     {"R’U′", {Inverse(r), Inverse(u)}},
                 });
}

TEST(Notation, ReadsTheFourByFour) {
  const Move r{kX, 4, 4, -1};
  // A leading number counts from the letter's own side: 2R is layer 3 and 3R layer 2, while 2L is
  // layer 2. So 3L' and 2R are the same turn, layer 3 with direction -1. Before a w, the number
  // gives the width of the block instead: 3Rw covers layers 2 to 4, and a plain Rw the outer two.
  // In 2RU2L' the 2 belongs to U and L' turns the outer layer; with spaces, 2L' is the inner one.
  ExpectReads(
      4, {
             {"R L U D F B",
              {r, {kX, 1, 1, +1}, {kY, 4, 4, +1}, {kY, 1, 1, -1}, {kZ, 1, 1, -1}, {kZ, 4, 4, +1}}},
             {"2R 3R 2L 3L'", {{kX, 3, 3, -1}, {kX, 2, 2, -1}, {kX, 2, 2, +1}, {kX, 3, 3, -1}}},
             {"2U 2D 2F 2B'", {{kY, 3, 3, +1}, {kY, 2, 2, -1}, {kZ, 2, 2, -1}, {kZ, 3, 3, -1}}},
             {"Rw r' 3Rw Lw 3l",
              {{kX, 3, 4, -1}, {kX, 3, 4, +1}, {kX, 2, 4, -1}, {kX, 1, 2, +1}, {kX, 1, 3, +1}}},
             {"u Dw 3Fw b2",
              {{kY, 3, 4, +1}, {kY, 1, 2, -1}, {kZ, 1, 3, -1}, {kZ, 3, 4, +1}, {kZ, 3, 4, +1}}},
             {"x y' z2", {{kX, 1, 4, -1}, {kY, 1, 4, -1}, {kZ, 1, 4, -1}, {kZ, 1, 4, -1}}},
             {"(2R2 U)2 // parity",
              {{kX, 3, 3, -1},
               {kX, 3, 3, -1},
               {kY, 4, 4, +1},
               {kX, 3, 3, -1},
               {kX, 3, 3, -1},
               {kY, 4, 4, +1}}},
             // Written together, a digit after a letter is its suffix.
             {"2RU2L'", {{kX, 3, 3, -1}, {kY, 4, 4, +1}, {kY, 4, 4, +1}, {kX, 1, 1, -1}}},
             {"2R U 2L'", {{kX, 3, 3, -1}, {kY, 4, 4, +1}, {kX, 2, 2, -1}}},
         });
}

// Positions start at 1 and point at the first character of the token. An empty token marks the
// texts refused for their length, whose message quotes nothing.
struct BadRow {
  int n;
  std::string text;
  const char* kind;  // how the message starts
  std::string token;
  int position;
};

TEST(Notation, BadTextGivesItsTokenAndPlaceAndNoTurns) {
  std::string thousand_and_one;
  // Each turn takes two characters, so the 1001st R, the first beyond the limit, stands at 1000 *
  // 2 + 1 = 2001.
  for (int t = 0; t < 1001; ++t) thousand_and_one += "R ";
  // The turn limit is applied to the expanded text, and the error points at what crosses it. In (R
  // U)500 F the group uses up 1000 turns and F is one too many; in (R (U F)500) the R already
  // counted makes 1001, so the count 500 is reported. For the nested 99s the second count is
  // refused, since 99 * 99 = 9801. For brackets, the reported one is the bracket left without a
  // partner: in R (U (F) D the inner pair closes and the one at 3 stays open.
  const BadRow rows[] = {
      {3, "R U Q", "Unbekannter Zug", "Q", 5},
      {3, "RUR'Q'", "Unbekannter Zug", "Q'", 5},
      // Positions count characters: the typographic primes take three bytes each.
      {3, "R’ U′ X", "Unbekannter Zug", "X", 7},
      {3, "R \xC3\x9C", "Unbekannter Zug", "\xC3\x9C", 3},
      {3, "R \xFF U", "Unbekannter Zug", "\xEF\xBF\xBD", 3},
      {3, "R 2 U", "Unbekannter Zug", "2", 3},
      {3, "R ' U", "Unbekannter Zug", "'", 3},
      {3, "R3", "Unbekannter Zug", "R3", 1},
      {3, "U R''", "Unbekannter Zug", "R''", 3},
      {3, "2M", "Unbekannter Zug", "2M", 1},
      {3, "R / U", "Unbekannter Zug", "/", 3},
      {3, "rw", "Unbekannter Zug", "w", 2},
      {2, "R 2R", "Diese Ebene hat das Puzzle nicht", "2R", 3},
      {3, "3R", "Diese Ebene hat das Puzzle nicht", "3R", 1},
      {3, "0U", "Diese Ebene hat das Puzzle nicht", "0U", 1},
      {3, "3Rw", "Diese Ebene hat das Puzzle nicht", "3Rw", 1},
      {4, "R M", "Diese Ebene hat das Puzzle nicht", "M", 3},
      {2, "E'", "Diese Ebene hat das Puzzle nicht", "E'", 1},
      {4, "S2 R", "Diese Ebene hat das Puzzle nicht", "S2", 1},
      {4, "4F", "Diese Ebene hat das Puzzle nicht", "4F", 1},
      {4, "4Rw", "Diese Ebene hat das Puzzle nicht", "4Rw", 1},
      {3, "R (U (F) D", "Klammer nicht geschlossen", "(", 3},
      {3, "((R U)", "Klammer nicht geschlossen", "(", 1},
      {3, "R U) F", "Schließende Klammer ohne öffnende", ")", 4},
      {3, "(R))", "Schließende Klammer ohne öffnende", ")", 4},
      {3, "(R U)0", "Ungültige Wiederholungszahl", "0", 6},
      {3, "(R)1001", "Ungültige Wiederholungszahl", "1001", 4},
      {3, "(R)99999999999999999999", "Ungültige Wiederholungszahl", "99999999999999999999", 4},
      {3, thousand_and_one, "Zu viele Züge", "R", 2001},
      {3, "(R U)500 F", "Zu viele Züge", "F", 10},
      {3, "(R2 U)501", "Zu viele Züge", "501", 7},
      {3, "(R (U F)500)", "Zu viele Züge", "500", 9},
      // Rejected by the count before anything is repeated.
      {3, "((((R)99)99)99)99", "Zu viele Züge", "99", 10},
      {3, std::string(kMaxNotationChars + 1, ' '), "Zu lang", "", kMaxNotationChars + 1},
      {3, std::string("R").append(2 * kMaxNotationChars, '\xA0'), "Zu lang", "",
       kMaxNotationChars + 1},
      {3, std::string(5 * kMaxNotationChars, 'R'), "Zu lang", "", kMaxNotationChars + 1},
  };
  for (const BadRow& r : rows) {
    // Some rows hold tens of thousands of bytes, so the trace shows only the beginning.
    SCOPED_TRACE(testing::Message() << "N = " << r.n << ": \"" << r.text.substr(0, 40) << "\"");
    const ParsedMoves parsed = ParseMoves(r.text, r.n);
    // Valid turns in front of the mistake must not come back either: a caller gets the whole text
    // or nothing.
    EXPECT_TRUE(parsed.moves.empty());
    // Has to stop the test here, because the lines below read through parsed.error.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->token, r.token);
    EXPECT_EQ(parsed.error->position, r.position);
    const std::string& message = parsed.error->message;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(message.rfind(r.kind, 0), 0u) << message;
    std::string quoted = "„";
    quoted.append(r.token).append("“");
    if (!r.token.empty()) {
      EXPECT_NE(message.find(quoted), std::string::npos) << message;
    }
    // A search for "Stelle 5" would also find "Stelle 50"; the exact number is settled by the
    // comparison of position above.
    EXPECT_NE(message.find(std::string("Stelle ").append(std::to_string(r.position))),
              std::string::npos)
        << message;
  }
}

// Just within every limit is still read.
TEST(Notation, TextAtTheLimitsIsRead) {
  // A half turn counts once against the turn limit although it yields two moves, which is why this
  // row expects twice kMaxNotationTurns.
  std::string thousand;
  for (int t = 0; t < kMaxNotationTurns; ++t) thousand += "R2 ";
  // With 10,000 characters allowed this is 4999 + 1 + 4999 = 9999 of them, so the nesting goes
  // nearly as deep as the length permits. A group without a number is played once, which leaves a
  // single turn.
  const std::string deep = std::string(kMaxNotationChars / 2 - 1, '(') + "R" +
                           std::string(kMaxNotationChars / 2 - 1, ')');
  // No-break spaces: 10,000 characters in twice as many bytes.
  std::string wide_spaces = "U";
  // Counting from 1 makes room for the U, so the text has exactly kMaxNotationChars characters. A
  // limit measured in bytes would refuse it.
  for (int c = 1; c < kMaxNotationChars; ++c) wide_spaces += "\xC2\xA0";
  // The second row fills the turn limit exactly. (R U)10 F is 21 turns; with a limit of 1000 it
  // fits 47 times, making 987, and (D)13 adds the rest. D needs the brackets because a letter
  // takes no count other than 2, as R3 shows among the refused texts.
  const struct {
    std::string text;
    std::size_t quarter_turns;
  } rows[] = {
      {thousand, 2 * kMaxNotationTurns},
      {"((R U)10 F)" + std::to_string(kMaxNotationTurns / 21) + " (D)" +
           std::to_string(kMaxNotationTurns - kMaxNotationTurns / 21 * 21),
       kMaxNotationTurns},
      {deep, 1},
      {wide_spaces, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text.substr(0, 40));
    const ParsedMoves parsed = ParseMoves(r.text, 3);
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    EXPECT_EQ(parsed.moves.size(), r.quarter_turns);
  }
}

TEST(Notation, NamesOfOneQuarterTurn) {
  // A single layer is named from the nearer side, so layer 3 of order 4 is 2R and layer 2 is 2L',
  // with the prime because L turns the other way. A block that reaches one outer side becomes a
  // wide turn of that side, with its width in front from three layers on. A block covering the
  // whole puzzle is written x, y or z, in order 2 as well, where Rw would mean the same.
  const struct {
    int n;
    Move move;
    const char* name;
  } rows[] = {
      {3, {kX, 3, 3, -1}, "R"},
      {3, {kX, 3, 3, +1}, "R'"},
      {3, {kX, 1, 1, +1}, "L"},
      {3, {kY, 3, 3, +1}, "U"},
      {3, {kY, 1, 1, +1}, "D'"},
      {3, {kZ, 1, 1, -1}, "F"},
      {3, {kZ, 3, 3, -1}, "B'"},
      {3, {kX, 2, 2, +1}, "M"},
      {3, {kY, 2, 2, +1}, "E'"},
      {3, {kZ, 2, 2, -1}, "S"},
      {3, {kX, 1, 3, -1}, "x"},
      {3, {kY, 1, 3, -1}, "y'"},
      {3, {kZ, 1, 3, -1}, "z"},
      {3, {kX, 2, 3, -1}, "Rw"},
      {3, {kY, 1, 2, +1}, "Dw'"},
      {2, {kX, 2, 2, -1}, "R"},
      {2, {kZ, 1, 1, -1}, "F"},
      {2, {kX, 1, 2, +1}, "x'"},
      {4, {kX, 3, 3, -1}, "2R"},
      {4, {kX, 2, 2, -1}, "2L'"},
      {4, {kY, 2, 2, -1}, "2D"},
      {4, {kZ, 3, 3, +1}, "2B"},
      {4, {kX, 3, 4, -1}, "Rw"},
      {4, {kZ, 1, 2, +1}, "Fw'"},
      {4, {kX, 2, 4, -1}, "3Rw"},
      {4, {kY, 1, 3, -1}, "3Dw"},
      {4, {kY, 1, 4, +1}, "y"},
      // The two inner layers of the 4x4x4 have no single name.
      {4, {kX, 2, 3, -1}, "2L' 2R"},
      {4, {kZ, 2, 3, +1}, "2F' 2B"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(MoveName(r.move, r.n), r.name);
  }
}

// Merging goes from left to right and takes two at a time, so three equal turns give R2 R. Two
// inverse turns become R2', which keeps their direction for reading back. Opposite neighbours stay
// as they are: R R' is not cancelled.
TEST(Notation, FormatsSequencesMergingEqualPairs) {
  const Move r{kX, 3, 3, -1}, u{kY, 3, 3, +1}, x{kX, 1, 3, -1}, y{kY, 1, 3, +1};
  // Its name has two parts, and a 2 put behind them would double only the second layer, so a pair
  // of these turns is written out in full.
  const Move inner4{kX, 2, 3, -1};
  const struct {
    int n;
    std::vector<Move> moves;
    const char* text;
  } rows[] = {
      {3, {r, u, Inverse(r), Inverse(u), x, Inverse(y)}, "R U R' U' x y'"},
      {3, {r, r, r}, "R2 R"},
      {3, {Inverse(r), Inverse(r), r, r, r, r}, "R2' R2 R2"},
      {3, {r, Inverse(r), r}, "R R' R"},
      {4, {inner4, inner4}, "2L' 2R 2L' 2R"},
      {3, {}, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(FormatMoves(r.moves, r.n), r.text);
  }
}

// Every quarter turn a puzzle can make, written and read back: the same moves, except that
// the two inner layers of the 4x4x4 come back one by one.
TEST(Notation, WrittenTextReadsBackToTheSameTurns) {
  // The fixed seed gives the same sequences on each run, so a failing text can be reproduced.
  SeededRandom random(4242);
  for (int n : {2, 3, 4}) {
    for (int round = 0; round < 300; ++round) {
      std::vector<Move> moves, expected;
      const int length = random.Next(25);
      for (int t = 0; t < length; ++t) {
        Move m;
        m.axis = static_cast<Axis>(random.Next(3));
        m.first = 1 + random.Next(n);
        // Keeps last between first and n: for n = 4 and first = 3 it is 3 or 4, and for first = n
        // the bound of 1 leaves last equal to first.
        m.last = m.first + random.Next(n + 1 - m.first);
        m.dir = random.Next(2) ? +1 : -1;
        // Runs of equal turns, to exercise the merging.
        const int copies = 1 + random.Next(3);
        for (int c = 0; c < copies; ++c) {
          moves.push_back(m);
          // The name of this block is two separate turns, so the reader returns layer 2 and then
          // layer 3 for each copy. Adding them inside the copy loop keeps that alternating order,
          // which the comparison below depends on.
          if (n == 4 && m.first == 2 && m.last == 3) {
            expected.push_back(LayerMove(m.axis, 2, m.dir));
            expected.push_back(LayerMove(m.axis, 3, m.dir));
          } else {
            expected.push_back(m);
          }
        }
      }
      const std::string text = FormatMoves(moves, n);
      SCOPED_TRACE(testing::Message() << "N = " << n << ": " << text);
      const ParsedMoves parsed = ParseMoves(text, n);
      ASSERT_TRUE(parsed.ok()) << parsed.error->message;
      // Compares order and direction exactly, not just the effect on a puzzle, so a merged pair
      // that came back with the wrong sense would fail here.
      ASSERT_EQ(parsed.moves, expected);
    }
  }
}

}  // namespace
