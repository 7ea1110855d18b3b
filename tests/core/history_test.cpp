// Move codes, the reduction of full turns before a playback and the condensing of a scramble
// phase's log.

#include "puzzle/history.h"

#include <gtest/gtest.h>

#include <string>

#include "cylinder/cylinder.h"

namespace {

TEST(MoveCodes, CharactersPerPuzzleAndBack) {
  struct Row {
    const PuzzleKind* kind;
    Axis axis;
    int layer;
    char code;
  };
  const Row rows[] = {
      {&kCube3, Axis::Y, 1, '1'}, {&kCube3, Axis::X, 3, '6'}, {&kCube3, Axis::Z, 1, '7'},
      {&kCube3, Axis::Z, 3, '9'}, {&kCube2, Axis::Y, 2, '2'}, {&kCube2, Axis::X, 1, '4'},
      {&kCube2, Axis::Z, 2, '8'}, {&kCube4, Axis::Y, 4, '4'}, {&kCube4, Axis::X, 1, '5'},
      {&kCube4, Axis::X, 4, '8'}, {&kCube4, Axis::Z, 1, '9'}, {&kCube4, Axis::Z, 2, ':'},
      {&kCube4, Axis::Z, 3, ';'}, {&kCube4, Axis::Z, 4, '<'}, {&kCylinder, Axis::X, 2, '5'},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "order " << r.kind->n << ", code " << r.code);
    EXPECT_EQ(MoveCodeChar(*r.kind, r.axis, r.layer), r.code);
    const DecodedMove m = DecodeMove(*r.kind, r.code);
    EXPECT_EQ(m.axis, r.axis);
    EXPECT_EQ(m.layer, r.layer);
  }
  EXPECT_EQ(ButtonDirection(Axis::Z), +1);
  EXPECT_EQ(ButtonDirection(Axis::X), -1);
  EXPECT_EQ(ButtonDirection(Axis::Y), -1);
}

TEST(RemoveFullTurns, DropsRunsOfFourCodeByCode) {
  struct Row {
    std::string in, out;
  };
  const Row rows[] = {
      {"", ""},
      {"1111", ""},
      {"111111111111", ""},
      // The four 2s go; the four 1s that then stand together stay, as the pass for 1 is over.
      {"12222111", "1111"},
      // The other way round the 2s meet after the 1s go, and their pass comes later.
      {"21111222", ""},
      {"777777", "77"},
      {"7777777", "777"},
      {"1112111", "1112111"},
      {"99997777", ""},
      {"3337777333", "333333"},
      // Codes above 9 (the 4x4x4's z row) are never reduced.
      {"::::::", "::::::"},
      {";;;;", ";;;;"},
      {"<<<<<<<<", "<<<<<<<<"},
      {"9999::::", "::::"},
      {"111222333444", "111222333444"},
  };
  for (const Row& r : rows) {
    std::string h = r.in;
    RemoveFullTurns(h);
    EXPECT_EQ(h, r.out) << "from \"" << r.in << "\"";
  }
}

TEST(CondenseLog, KeepsEachCodesCountModFourHighestFirst) {
  struct Row {
    std::string in;
    int max_code;
    std::string out;
  };
  const Row rows[] = {
      {"", 9, ""},
      // Layer 2 five times and layer 3 four times in one phase: only "2" is left.
      {"232323232", 9, "2"},
      {"223333222", 9, "2"},
      // Layer 1 once and layer 3 twice, each written three times: 7 three times, 9 six times.
      {"999777999", 9, "99777"},
      {"777999999", 9, "99777"},
      {"1234", 9, "4321"},
      {"11112222", 9, ""},
      {"456456", 9, "665544"},
      {"111111", 9, "11"},
      // The 4x4x4 counts up to code 12.
      {"<:<", 12, "<<:"},
      {";;;;;;;;;;", 12, ";;"},
      {"9:;<9", 12, "<;:99"},
  };
  for (const Row& r : rows) {
    std::string log = r.in;
    CondenseLog(log, r.max_code);
    EXPECT_EQ(log, r.out) << "from \"" << r.in << "\"";
  }
}

}  // namespace
