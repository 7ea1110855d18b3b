#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

#include "store/kept_state.h"

// The kept file: one JSON object.
//
//   format     "zekor-state"
//   version    2 (store_limits::kFormatVersion); 1 in files of earlier versions, which lack
//              the next two fields
//   generation hexadecimal: the journal beside the file continues it only if it names the
//              same generation (store/journal_format.h)
//   trimmed    true once the books were trimmed at their bounds (KeptState::trimmed)
//   puzzle     0..3: 3x3x3, 2x2x2, 4x4x4, cylinder (the radio buttons R1..R4)
//   moveCount  the turn counter
//   sortMode   1..3, the painter's grouping of the picture at rest
//   history    MoveHistory, one character '0' + code per code, newest first
//   moveLog    MoveLog, oldest first, four characters a turn: axis (y, x, z), first and last
//              layer (1..n), direction (+ with the button, - against it)
//   undo, redo the lists, newest last; each step a list [turns as in moveLog, codes as in
//              history, count before, count after, at once (true for a scramble)]
//   cubies     n^3 lists in slot order (i bottom to top, then j left to right, then k front
//              to back, k innermost), each of 31 integers: x, y, z of corners 1..8, the
//              colours of faces 1..6 as $00BBGGRR, the cylinder's shape code (6 for cubes)
//
// Every field is required and no other is allowed. Lists rather than objects inside keep
// the file small and quick to read and write.

inline constexpr char kFormatName[] = "zekor-state";

QByteArray Encode(const KeptState& kept, std::uint64_t generation = 0);

struct DecodeResult {
  std::optional<KeptState> state;
  std::string error;           // what is wrong, when nothing was decoded
  bool newer_version = false;  // the file comes from a newer program
  int version = 0;             // of a decoded file
  std::uint64_t generation = 0;
};

// Parses and checks a whole file (CheckKept included). Never throws; any input is safe.
DecodeResult Decode(const QByteArray& bytes);
