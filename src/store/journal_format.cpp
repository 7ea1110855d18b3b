/*
 * Turns book deltas into lines of text for a journal and reads them back. A header line carries
 * the generation, and each record line holds a checksum followed by a compact JSON object.
 * EncodeRecord and DecodeRecord must agree on the keys and on the order inside each list. Decoding
 * goes from the checksum to the JSON shape, then to the single values, and stops at the first
 * error. Whether the counts fit the books already held is left to KeptMirror::Apply.
 */
#include "store/journal_format.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "store/format_parts.h"
#include "store/packed.h"
#include "store/store_limits.h"

using namespace format_parts;

namespace {

// The lookup table of the common reflected CRC-32, built once on first use. Each entry is the
// effect of one byte's eight shifts: 128 reaches 1 after seven of them, and the eighth leaves the
// polynomial 0xEDB88320 itself.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  return kTable;
}

// The order history, log, undo, redo is the one DecodeRecord's `sizes` pointers rely on.
QJsonArray Sizes(const JournalSizes& z) {
  return {static_cast<qint64>(z.history), static_cast<qint64>(z.log), static_cast<qint64>(z.undo),
          static_cast<qint64>(z.redo)};
}

// [dropped, same, ...] of a record; both counts within the book limit.
Error ReadCounts(const QJsonArray& a, int from, std::size_t* out[], int count,
                 const std::string& what) {
  // Fills the targets in list order, so on an error the earlier ones are already written. The
  // limit is a coarse one, shared by all the books.
  for (int i = 0; i < count; ++i) {
    long long v = 0;
    if (Error e = ReadInt(a[from + i], 0,
                          store_limits::kMaxMoveLog + store_limits::kMaxHistoryCodes, v, what);
        !e.empty())
      return e;
    *out[i] = static_cast<std::size_t>(v);
  }
  return {};
}

DecodedRecord Bad(std::string error) {
  DecodedRecord r;
  r.error = std::move(error);
  return r;
}

}  // namespace

// Starting and ending with all bits flipped makes the checksum of no bytes 0.
std::uint32_t Crc32(QByteArrayView bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = CrcTable()[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

QByteArray JournalHeader(std::uint64_t generation) {
  return QByteArray(kJournalMagic) + ' ' + QByteArray::number(generation, 16) + '\n';
}

std::optional<std::uint64_t> ReadJournalHeader(QByteArrayView line) {
  const QByteArrayView magic(kJournalMagic);
  // After the magic come one space and 1 to 16 hex digits, the most a 64-bit number needs. The
  // line is expected without its newline, which would push a 16-digit generation over the limit.
  if (!line.startsWith(magic) || line.size() <= magic.size() + 1 || line[magic.size()] != ' ' ||
      line.size() > magic.size() + 17)
    return std::nullopt;
  bool ok = false;
  const std::uint64_t generation = line.sliced(magic.size() + 1).toByteArray().toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  return generation;
}

QByteArray EncodeRecord(std::uint64_t number, const BookDelta& d, const JournalSizes& after) {
  // A missing position and one that Pack refuses are both written as an empty "p". Neither the
  // puzzle nor the `whole` flag is written, so the reader has to know the puzzle, and a whole
  // delta would come back as an ordinary one.
  const auto packed = d.cubies ? Pack(*d.cubies, d.puzzle) : std::nullopt;
  const QJsonObject record{
      {"q", static_cast<qint64>(number)},
      {"c", d.move_count},
      {"s", d.sort_mode},
      {"t", d.trimmed},
      {"h", QJsonArray{static_cast<qint64>(d.history_dropped), static_cast<qint64>(d.history_same),
                       QString::fromLatin1(d.history_front)}},
      {"l", QJsonArray{static_cast<qint64>(d.log_dropped), static_cast<qint64>(d.log_same),
                       MovesText(d.log_tail)}},
      {"u", QJsonArray{static_cast<qint64>(d.undo_dropped), static_cast<qint64>(d.undo_same),
                       StepsJson(d.undo_tail)}},
      {"r", QJsonArray{static_cast<qint64>(d.redo_same), StepsJson(d.redo_tail)}},
      {"p", QString::fromStdString(packed ? PackedText(*packed) : std::string())},
      {"z", Sizes(after)},
  };
  const QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
  // The checksum is padded to eight digits, 1a2b becoming 00001a2b, because the reader cuts at
  // fixed places. It covers the body alone, without the newline. Compact JSON escapes line breaks
  // inside strings, so a record stays on one line.
  return QByteArray::number(Crc32(body), 16).rightJustified(8, '0') + ' ' + body + '\n';
}

DecodedRecord DecodeRecord(QByteArrayView line, PuzzleChoice puzzle) {
  // Eight digits, a space and at least one byte of body; this also makes the fixed cuts below
  // valid.
  if (line.size() < 10 || line[8] != ' ') return Bad("a record is cut short");
  bool ok = false;
  const std::uint32_t crc = line.first(8).toByteArray().toUInt(&ok, 16);
  const QByteArrayView body = line.sliced(9);
  if (!ok || crc != Crc32(body)) return Bad("a record's checksum does not match");
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(body.toByteArray(), &parse);
  if (parse.error != QJsonParseError::NoError || !doc.isObject())
    return Bad("a record is not a JSON object");
  const QJsonObject o = doc.object();
  if (Error e = ExactKeys(o, {"q", "c", "s", "t", "h", "l", "u", "r", "p", "z"}, "a record");
      !e.empty())
    return Bad(e);
  DecodedRecord r;
  BookDelta d;
  d.puzzle = puzzle;
  long long v = 0;
  if (Error e = ReadInt(o["q"], 1, 1LL << 50, v, "\"q\""); !e.empty()) return Bad(e);
  r.number = static_cast<std::uint64_t>(v);
  if (Error e = ReadInt(o["c"], 0, store_limits::kMaxMoveCount, v, "\"c\""); !e.empty())
    return Bad(e);
  d.move_count = static_cast<std::int32_t>(v);
  if (Error e = ReadInt(o["s"], 1, 3, v, "\"s\""); !e.empty()) return Bad(e);
  d.sort_mode = static_cast<std::int32_t>(v);
  if (!o["t"].isBool()) return Bad("\"t\" is not true or false");
  d.trimmed = o["t"].toBool();

  // toArray gives an empty list for a value of another type, so the length test below refuses
  // those too, before any element is read.
  const QJsonArray h = o["h"].toArray(), l = o["l"].toArray(), u = o["u"].toArray(),
                   rr = o["r"].toArray(), z = o["z"].toArray();
  if (h.size() != 3 || l.size() != 3 || u.size() != 3 || rr.size() != 2 || z.size() != 4)
    return Bad("a record's books are not lists of their length");
  std::size_t* history[] = {&d.history_dropped, &d.history_same};
  std::size_t* log[] = {&d.log_dropped, &d.log_same};
  std::size_t* undo[] = {&d.undo_dropped, &d.undo_same};
  std::size_t* redo[] = {&d.redo_same};
  std::size_t* sizes[] = {&r.sizes.history, &r.sizes.log, &r.sizes.undo, &r.sizes.redo};
  // All five lists are read before the loop starts; it then reports the first error in the order
  // h, l, u, r, z.
  for (Error e : {ReadCounts(h, 0, history, 2, "\"h\""), ReadCounts(l, 0, log, 2, "\"l\""),
                  ReadCounts(u, 0, undo, 2, "\"u\""), ReadCounts(rr, 0, redo, 1, "\"r\""),
                  ReadCounts(z, 0, sizes, 4, "\"z\"")}) {
    if (!e.empty()) return Bad(e);
  }
  if (Error e = ReadAscii(h[2], store_limits::kMaxHistoryCodes, d.history_front, "\"h\"");
      !e.empty())
    return Bad(e);
  if (Error e = ReadMoves(l[2], store_limits::kMaxMoveLog, d.log_tail, "\"l\""); !e.empty())
    return Bad(e);
  if (Error e = ReadSteps(u[2], d.undo_tail, "u"); !e.empty()) return Bad(e);
  if (Error e = ReadSteps(rr[1], d.redo_tail, "r"); !e.empty()) return Bad(e);
  std::string text;
  if (Error e = ReadAscii(o["p"], 4 * PackedPosition::kSlots, text, "\"p\""); !e.empty())
    return Bad(e);
  const auto packed = PackedFromText(text, KindOf(puzzle).n);
  if (!packed) return Bad("a record's cubies are not those of this puzzle");
  // Readable text is not enough: the slots also have to unpack to a position of the puzzle the
  // caller named, so a decoded delta always has its cubies.
  d.cubies = Unpack(*packed, puzzle);
  if (!d.cubies) return Bad("a record's cubies are not those of this puzzle");
  r.delta = std::move(d);
  return r;
}
