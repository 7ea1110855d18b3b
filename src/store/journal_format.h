#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "store/book_delta.h"

// The journal beside the snapshot (state-v2.journal): one action a line, appended and synced
// after each action, so that keeping one costs the size of what it changed.
//
//   zekor-journal GENERATION      the first line; GENERATION (hexadecimal) names the snapshot
//                                 it continues; after any other snapshot it is ignored
//   CRC {record}                  then one line an action: the CRC-32 of the record in eight
//                                 hexadecimal digits, a space, the record as compact JSON
//
// A record holds a BookDelta: q its number (1, 2, ... after the snapshot), c the counter, s
// the sort mode, t trimmed, h [dropped, same, front codes], l [dropped, same, turns],
// u [dropped, same, steps], r [same, steps] (turns and steps as in the snapshot), p the
// cubies as store/packed.h's text, and z the sizes of history, log, undo and redo after it.
// A line cut short by a kill, or whose CRC does not match, ends the journal there.

inline constexpr char kJournalMagic[] = "zekor-journal";

std::uint32_t Crc32(QByteArrayView bytes);

QByteArray JournalHeader(std::uint64_t generation);
// The generation the header line names; nothing if it is not a header.
std::optional<std::uint64_t> ReadJournalHeader(QByteArrayView line);

struct JournalSizes {
  std::size_t history = 0, log = 0, undo = 0, redo = 0;
  friend bool operator==(const JournalSizes&, const JournalSizes&) = default;
};

// One line, with its newline.
QByteArray EncodeRecord(std::uint64_t number, const BookDelta& delta, const JournalSizes& after);

struct DecodedRecord {
  std::optional<BookDelta> delta;  // nothing: the line is not a whole, sound record
  std::uint64_t number = 0;
  JournalSizes sizes;
  std::string error;
};
// A line without its newline, of a journal of `puzzle`.
DecodedRecord DecodeRecord(QByteArrayView line, PuzzleChoice puzzle);
