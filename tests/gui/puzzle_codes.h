#pragma once

#include <string>

#include "support/puzzle_checks.h"
#include "window_fixture.h"

// Move codes as the buttons write them: the y row ("unten" ... "oben") has the codes 1..N,
// the x row follows, then the z row; the 4x4x4 takes four codes per row, the others three.
inline int CodesPerRow(const PuzzleUi& ui) {
  return ui.kind->n == 4 ? 4 : 3;
}
enum Row { kRowY = 0, kRowX = 1, kRowZ = 2 };
inline char Code(const PuzzleUi& ui, Row row, int layer) {
  return static_cast<char>('0' + CodesPerRow(ui) * row + layer);
}
// A click on a layer button writes its code three times.
inline std::string ClickCodes(const PuzzleUi& ui, Row row, int layer) {
  return std::string(3, Code(ui, row, layer));
}
// A whole-puzzle turn writes three codes for each layer of its row, bottom or left first.
inline std::string WholeCodes(const PuzzleUi& ui, Row row) {
  std::string codes;
  for (int layer = 1; layer <= ui.kind->n; ++layer) codes += ClickCodes(ui, row, layer);
  return codes;
}

// The colour a sticker of the solved puzzle shows in slot (i, j, k) towards `dir`: the side's
// colour on the outside, black inside.
inline Colour SolvedSticker(int n, int i, int j, int k, Facing dir) {
  switch (dir) {
    case Facing::Front:
      return k == 1 ? colours::kYellow : colours::kBlack;
    case Facing::Top:
      return i == n ? colours::kRed : colours::kBlack;
    case Facing::Right:
      return j == n ? colours::kBlue : colours::kBlack;
    case Facing::Back:
      return k == n ? colours::kNearWhite : colours::kBlack;
    case Facing::Bottom:
      return i == 1 ? colours::kOrange : colours::kBlack;
    case Facing::Left:
      return j == 1 ? colours::kGreen : colours::kBlack;
  }
  return colours::kBlack;
}

inline constexpr Facing kAllFacings[] = {Facing::Front, Facing::Top,    Facing::Right,
                                         Facing::Back,  Facing::Bottom, Facing::Left};
