// One notation turn in German words: known lines, every turn of every cube against the
// notation's reader, and a turn against its inverse.

#include "teach/turn_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/notation.h"
#include "teach/notation_lines.h"

namespace {

std::vector<Move> Read(const std::string& text, int n) {
  const ParsedMoves parsed = ParseMoves(text, n);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.moves;
}

TEST(TurnWords, KnownLines) {
  const struct {
    int n;
    const char* turn;
    const char* line;
  } rows[] = {
      // As the panel's examples have them.
      {3, "R'",
       "R' – die rechte Seite eine Vierteldrehung gegen den Uhrzeigersinn (von rechts "
       "gesehen)"},
      {3, "U2", "U2 – die obere Seite eine halbe Drehung"},
      {4, "2R",
       "2R – beim Master-Cube die zweite Ebene von rechts eine Vierteldrehung im "
       "Uhrzeigersinn (von rechts gesehen)"},
      {3, "x", "x – das ganze Puzzle wie R drehen, die Vorderseite nach oben"},
      // The six sides, each seen from itself.
      {3, "R", "R – die rechte Seite eine Vierteldrehung im Uhrzeigersinn (von rechts gesehen)"},
      {3, "L", "L – die linke Seite eine Vierteldrehung im Uhrzeigersinn (von links gesehen)"},
      {3, "U'",
       "U' – die obere Seite eine Vierteldrehung gegen den Uhrzeigersinn (von oben "
       "gesehen)"},
      {3, "D", "D – die untere Seite eine Vierteldrehung im Uhrzeigersinn (von unten gesehen)"},
      {3, "F", "F – die vordere Seite eine Vierteldrehung im Uhrzeigersinn (von vorn gesehen)"},
      {3, "B'",
       "B' – die hintere Seite eine Vierteldrehung gegen den Uhrzeigersinn (von hinten "
       "gesehen)"},
      {2, "F2", "F2 – die vordere Seite eine halbe Drehung"},
      {2, "L'",
       "L' – die linke Seite eine Vierteldrehung gegen den Uhrzeigersinn (von links "
       "gesehen)"},
      {4, "D'",
       "D' – die untere Seite eine Vierteldrehung gegen den Uhrzeigersinn (von unten "
       "gesehen)"},
      // The middle layers, seen from the side whose turn they follow.
      {3, "M",
       "M – die mittlere Ebene zwischen links und rechts eine Vierteldrehung im "
       "Uhrzeigersinn (von links gesehen)"},
      {3, "E'",
       "E' – die mittlere Ebene zwischen oben und unten eine Vierteldrehung gegen den "
       "Uhrzeigersinn (von unten gesehen)"},
      {3, "S2", "S2 – die mittlere Ebene zwischen vorn und hinten eine halbe Drehung"},
      {4, "2L'",
       "2L' – beim Master-Cube die zweite Ebene von links eine Vierteldrehung gegen "
       "den Uhrzeigersinn (von links gesehen)"},
      {4, "2U2", "2U2 – beim Master-Cube die zweite Ebene von oben eine halbe Drehung"},
      {4, "2F",
       "2F – beim Master-Cube die zweite Ebene von vorn eine Vierteldrehung im "
       "Uhrzeigersinn (von vorn gesehen)"},
      // Wide turns.
      {4, "Rw",
       "Rw – die beiden rechten Ebenen zusammen eine Vierteldrehung im Uhrzeigersinn "
       "(von rechts gesehen)"},
      {3, "Uw'",
       "Uw' – die beiden oberen Ebenen zusammen eine Vierteldrehung gegen den "
       "Uhrzeigersinn (von oben gesehen)"},
      {4, "3Lw2", "3Lw2 – beim Master-Cube die drei linken Ebenen zusammen eine halbe Drehung"},
      {4, "3Bw",
       "3Bw – beim Master-Cube die drei hinteren Ebenen zusammen eine Vierteldrehung "
       "im Uhrzeigersinn (von hinten gesehen)"},
      // The 4x4x4's two inner layers together have no single name.
      {4, "2L 2R'",
       "2L 2R' – beim Master-Cube die beiden mittleren Ebenen zwischen links und "
       "rechts zusammen eine Vierteldrehung im Uhrzeigersinn (von links gesehen)"},
      // The whole puzzle: where the front goes, or the top for z.
      {3, "x'", "x' – das ganze Puzzle wie R' drehen, die Vorderseite nach unten"},
      {3, "x2", "x2 – das ganze Puzzle wie R2 drehen, die Vorderseite nach hinten"},
      {2, "y", "y – das ganze Puzzle wie U drehen, die Vorderseite nach links"},
      {4, "y'", "y' – das ganze Puzzle wie U' drehen, die Vorderseite nach rechts"},
      {3, "z", "z – das ganze Puzzle wie F drehen, die Oberseite nach rechts"},
      {4, "z'", "z' – das ganze Puzzle wie F' drehen, die Oberseite nach links"},
      {2, "z2", "z2 – das ganze Puzzle wie F2 drehen, die Oberseite nach unten"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.n << ": " << r.turn);
    const std::vector<Move> turn = Read(r.turn, r.n);
    ASSERT_FALSE(turn.empty());
    // The two inner layers together are one move, as the solver gives them.
    const std::vector<Move> one =
        turn.size() == 2 && turn[0].last + 1 == turn[1].first
            ? std::vector<Move>{{turn[0].axis, turn[0].first, turn[1].last, turn[0].dir}}
            : turn;
    EXPECT_EQ(TurnLine(one, r.n), r.line);
  }
}

// What the notation's letters stand for, in the words' terms.
struct Letter {
  char letter;
  const char* side;   // "recht": die rechte Seite, die beiden rechten Ebenen
  const char* where;  // "rechts": von rechts gesehen, die zweite Ebene von rechts
};
constexpr Letter kLetters[] = {
    {'R', "recht", "rechts"}, {'L', "link", "links"},  {'U', "ober", "oben"},
    {'D', "unter", "unten"},  {'F', "vorder", "vorn"}, {'B', "hinter", "hinten"},
};
const Letter* FindLetter(char c) {
  for (const Letter& l : kLetters) {
    if (l.letter == c) return &l;
  }
  return nullptr;
}
// M as L, E as D, S as F; x as R, y as U, z as F.
constexpr std::pair<char, char> kAs[] = {{'M', 'L'}, {'E', 'D'}, {'S', 'F'},
                                         {'x', 'R'}, {'y', 'U'}, {'z', 'F'}};
constexpr std::pair<char, const char*> kBetween[] = {
    {'M', "zwischen links und rechts"},
    {'E', "zwischen oben und unten"},
    {'S', "zwischen vorn und hinten"},
};

// Every single move of the puzzle of order n: each axis, each run of adjacent layers, both ways.
std::vector<Move> AllMoves(int n) {
  std::vector<Move> moves;
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    for (int first = 1; first <= n; ++first) {
      for (int last = first; last <= n; ++last) {
        for (int dir : {+1, -1}) moves.push_back({axis, first, last, dir});
      }
    }
  }
  return moves;
}

// Reads a name as the notation writes it: "3Rw2'" as 3, 'R', wide, half, inverted.
struct Name {
  int prefix = 0;
  char letter = 0;
  bool wide = false;
  bool half = false;
  bool inverted = false;
};
Name Split(const std::string& s) {
  Name name;
  std::size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') name.prefix = name.prefix * 10 + s[i++] - '0';
  name.letter = s[i++];
  if (i < s.size() && s[i] == 'w') name.wide = (++i, true);
  if (i < s.size() && s[i] == '2') name.half = (++i, true);
  name.inverted = i < s.size() && s[i] == '\'';
  return name;
}

bool Has(const std::string& words, const std::string& part) {
  return words.find(part) != std::string::npos;
}

// For every name the notation writes for a quarter or half turn, the notation reads back the
// same turn, and the words say the side or layer of that name and its direction.
TEST(TurnWords, SayWhatTheNotationReads) {
  for (int n : {2, 3, 4}) {
    std::set<std::string> seen;
    for (const Move& m : AllMoves(n)) {
      for (const std::vector<Move>& turn : {std::vector<Move>{m}, std::vector<Move>{m, m}}) {
        const std::string name = FormatMoves(turn, n);
        if (Has(name, " ")) continue;  // layers one by one: no single name to check against
        SCOPED_TRACE(testing::Message() << n << ": " << name);
        ASSERT_EQ(Read(name, n), turn);
        const std::string words = TurnWords(turn, n);
        // A half turn ends the same either way: its two ways share their words.
        if (turn.size() == 1 || m.dir > 0) {
          EXPECT_TRUE(seen.insert(words).second) << words;
        }
        const Name parts = Split(name);
        const std::string way = parts.half       ? "eine halbe Drehung"
                                : parts.inverted ? "eine Vierteldrehung gegen den Uhrzeigersinn"
                                                 : "eine Vierteldrehung im Uhrzeigersinn";
        char as = parts.letter;
        for (const auto& [letter, face] : kAs) {
          if (letter == parts.letter) as = face;
        }
        const Letter* seen_from = FindLetter(as);
        ASSERT_NE(seen_from, nullptr);
        if (parts.letter == 'x' || parts.letter == 'y' || parts.letter == 'z') {
          const std::string suffix = parts.half ? "2" : parts.inverted ? "'" : "";
          EXPECT_TRUE(words.starts_with("das ganze Puzzle wie " + std::string(1, as) + suffix +
                                        " drehen, die "))
              << words;
          continue;
        }
        EXPECT_TRUE(Has(words, way)) << words;
        if (!parts.half) {
          EXPECT_TRUE(words.ends_with(std::string("(von ") + seen_from->where + " gesehen)"))
              << words;
        }
        std::string layers;
        if (parts.letter == 'M' || parts.letter == 'E' || parts.letter == 'S') {
          for (const auto& [letter, between] : kBetween) {
            if (letter == parts.letter) layers = std::string("die mittlere Ebene ") + between;
          }
        } else if (parts.wide) {
          layers = std::string(parts.prefix == 3 ? "die drei " : "die beiden ") + seen_from->side +
                   "en Ebenen zusammen";
        } else if (parts.prefix == 2) {
          layers = std::string("die zweite Ebene von ") + seen_from->where;
        } else {
          layers = std::string("die ") + seen_from->side + "e Seite";
        }
        EXPECT_TRUE(Has(words, layers + " eine ")) << words;
        // Only the 4x4x4 has layers counted by number.
        EXPECT_EQ(words.starts_with("beim Master-Cube "), parts.prefix > 1) << words;
      }
    }
  }
}

// The words with their direction the other way: the other sense of the clock, the letter with
// or without its prime, the side that the whole puzzle's turn takes the front to.
std::string OtherWay(std::string words) {
  const std::pair<std::string, std::string> swaps[] = {
      {"im Uhrzeigersinn", "gegen den Uhrzeigersinn"},
      {"nach oben", "nach unten"},
      {"nach links", "nach rechts"},
      {"nach vorn", "nach hinten"},
  };
  for (const auto& [a, b] : swaps) {
    if (const auto at = words.find(a); at != std::string::npos) {
      return words.replace(at, a.size(), b);
    }
    if (const auto at = words.find(b); at != std::string::npos) {
      return words.replace(at, b.size(), a);
    }
  }
  return words;
}
std::string OtherLetter(std::string words) {
  const std::string wie = "wie ";
  const auto at = words.find(wie);
  if (at == std::string::npos) return words;
  const std::size_t after = at + wie.size() + 1;
  if (words[after] == '\'') return words.erase(after, 1);
  return words.substr(0, after) + "'" + words.substr(after);
}

TEST(TurnWords, ATurnAndItsInverseDifferInTheirDirectionAlone) {
  for (int n : {2, 3, 4}) {
    for (const Move& m : AllMoves(n)) {
      const std::string words = TurnWords({m}, n);
      SCOPED_TRACE(testing::Message() << n << ": " << words);
      ASSERT_FALSE(words.empty());
      const std::string back = TurnWords({Inverse(m)}, n);
      EXPECT_NE(words, back);
      EXPECT_EQ(OtherLetter(OtherWay(words)), back);
      // A half turn ends the same either way, and its words say so.
      EXPECT_EQ(TurnWords({m, m}, n), TurnWords({Inverse(m), Inverse(m)}, n));
    }
  }
}

TEST(TurnWords, NoWordsForWhatIsNoOneTurn) {
  const Move r = Read("R", 3)[0];
  const Move u = Read("U", 3)[0];
  const std::vector<Move> none[] = {{}, {r, u}, {r, Inverse(r)}, {r, r, r}};
  for (const std::vector<Move>& turn : none) EXPECT_EQ(TurnWords(turn, 3), "");
  EXPECT_EQ(TurnWords({{Axis::X, 1, 4, +1}}, 3), "");
}

// The help's lines: each a turn with its words, none twice.
TEST(TurnWords, NotationLinesAreTurnsWithWords) {
  std::set<std::string> seen;
  for (const std::string& line : NotationLines()) {
    const auto dash = line.find(" – ");
    ASSERT_NE(dash, std::string::npos) << line;
    EXPECT_GT(dash, 0u) << line;
    EXPECT_GT(line.size(), dash + std::string(" – ").size()) << line;
    EXPECT_TRUE(seen.insert(line).second) << line;
  }
}

}  // namespace
