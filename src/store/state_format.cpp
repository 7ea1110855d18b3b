/*
 * Turns a kept state into one compact JSON object and back. Encode only writes what it is given,
 * while Decode trusts nothing: it tests size, syntax, format name, version and the exact set of
 * keys, then reads each field within its limits and finally hands the whole to CheckKept. The
 * helpers in format_parts do the reading and writing of turns, steps and numbers, and each reader
 * returns the first error as text. Order matters in Decode, since the puzzle choice fixes n, which
 * the cubies need.
 */
#include "store/state_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <cmath>

#include "store/format_parts.h"
#include "store/state_check.h"
#include "store/store_limits.h"

namespace {

// The index is the value of Axis, used by MovesText to write and by ReadMoves to read back.
// Reordering the letters would change the meaning of files already kept.
constexpr char kAxisLetters[] = {'y', 'x', 'z'};  // in the order of Axis
// Eight corners of three coordinates, six colours and a shape, 31 in all. ReadCubies relies on
// this layout with its fixed places 24 and 30.
constexpr int kCubieNumbers = 24 + 6 + 1;

}  // namespace

namespace format_parts {

// Writes four characters a turn: a turn about the first axis with layers 1 to 2 and dir 1 becomes
// "y12+". Each layer number gets one character, so only 0 to 9 come out as digits.
QString MovesText(const std::vector<Move>& moves) {
  QString text;
  text.reserve(static_cast<qsizetype>(moves.size()) * 4);
  for (const Move& m : moves) {
    text += QChar(kAxisLetters[static_cast<int>(m.axis)]);
    text += QChar('0' + m.first);
    text += QChar('0' + m.last);
    text += QChar(m.dir > 0 ? '+' : '-');
  }
  return text;
}

// A step becomes a list of five without names, so the order here must stay that of the places 0 to
// 4 in ReadSteps.
QJsonArray StepsJson(const std::vector<UndoStep>& steps) {
  QJsonArray array;
  for (const UndoStep& s : steps) {
    array.append(QJsonArray{MovesText(s.moves), QString::fromLatin1(s.codes), s.count_before,
                            s.count_after, s.at_once});
  }
  return array;
}

QJsonArray CubiesJson(const LatticePosition& position) {
  QJsonArray array;
  for (const LatticeCubie& c : position.cubies) {
    QJsonArray cubie;
    for (const auto& corner : c.corners) {
      for (int v : corner) cubie.append(v);
    }
    for (Colour colour : c.colours) cubie.append(static_cast<qint64>(colour));
    cubie.append(c.shape);
    array.append(cubie);
  }
  return array;
}

// Reading: each helper returns an empty string on success, otherwise what is wrong.
using Error = std::string;

std::string Quoted(const char* key) {
  return std::string("\"") + key + "\"";
}

// All the keys present and the same number of fields together mean that there is no other field.
// This holds as long as the list names no key twice.
Error ExactKeys(const QJsonObject& object, std::initializer_list<const char*> keys,
                const std::string& where) {
  for (const char* key : keys) {
    if (!object.contains(QLatin1String(key))) return where + " lacks " + Quoted(key);
  }
  if (static_cast<std::size_t>(object.size()) != keys.size())
    return where + " has a field it should not have";
  return {};
}

// A whole number in [lo, hi]; JSON numbers arrive as doubles.
Error ReadInt(const QJsonValue& value, long long lo, long long hi, long long& out,
              const std::string& what) {
  if (!value.isDouble()) return what + " is not a number";
  const double d = value.toDouble();
  // Written as a negated test so that a NaN would fail too, and done before the cast below, which
  // is undefined for a double outside the range of long long. 1.5 is refused because its floor is
  // 1.
  if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || std::floor(d) != d)
    return what + " is out of range";
  out = static_cast<long long>(d);
  return {};
}

// A missing key yields an undefined value, which ReadInt refuses as not a number. `out` is written
// only on success, and the caller's limits must fit T, as the cast does not check.
template <typename T>
Error ReadField(const QJsonObject& object, const char* key, long long lo, long long hi, T& out) {
  long long v = 0;
  if (Error e = ReadInt(object.value(QLatin1String(key)), lo, hi, v, Quoted(key)); !e.empty())
    return e;
  out = static_cast<T>(v);
  return {};
}

// A string of printable ASCII characters, at most max_length of them.
Error ReadAscii(const QJsonValue& value, qsizetype max_length, std::string& out,
                const std::string& what) {
  if (!value.isString()) return what + " is not a string";
  const QString text = value.toString();
  // The length is tested before the output is resized, so an overlong string costs no further
  // memory here.
  if (text.size() > max_length) return what + " is too long";
  out.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype p = 0; p < text.size(); ++p) {
    const char16_t ch = text[p].unicode();
    // The range leaves out the space as well as control characters, and anything within it fits a
    // char without loss.
    if (ch < 0x21 || ch > 0x7E) return what + " holds a character it may not";
    out[static_cast<std::size_t>(p)] = static_cast<char>(ch);
  }
  return {};
}

// Reverses MovesText in groups of four: "x23-" gives axis 1, first 2, last 3 and dir -1. An empty
// string is a valid list of no turns.
Error ReadMoves(const QJsonValue& value, int max_moves, std::vector<Move>& out,
                const std::string& what) {
  std::string text;
  if (Error e = ReadAscii(value, static_cast<qsizetype>(max_moves) * 4, text, what); !e.empty())
    return e;
  if (text.size() % 4 != 0) return what + " is not a whole number of turns";
  out.clear();
  out.reserve(text.size() / 4);
  for (std::size_t p = 0; p < text.size(); p += 4) {
    Move m;
    const char* axis = std::find(std::begin(kAxisLetters), std::end(kAxisLetters), text[p]);
    if (axis == std::end(kAxisLetters)) return what + " names an axis that does not exist";
    m.axis = static_cast<Axis>(axis - std::begin(kAxisLetters));
    // Not tested to be a digit: 'A' would give 17. ValidMove refuses numbers outside the puzzle's
    // layers once Decode calls CheckKept.
    m.first = text[p + 1] - '0';
    m.last = text[p + 2] - '0';
    if (text[p + 3] != '+' && text[p + 3] != '-') return what + " has a turn without direction";
    m.dir = text[p + 3] == '+' ? 1 : -1;
    out.push_back(m);  // layers are checked against the puzzle later
  }
  return {};
}

// Reads into `out` directly, so after an error it may hold some steps filled and others still
// empty; Decode then drops the whole state.
Error ReadSteps(const QJsonValue& value, std::vector<UndoStep>& out, const char* key) {
  if (!value.isArray()) return Quoted(key) + " is not a list";
  const QJsonArray array = value.toArray();
  if (array.size() > store_limits::kMaxListSteps) return Quoted(key) + " has too many steps";
  out.resize(static_cast<std::size_t>(array.size()));
  for (qsizetype s = 0; s < array.size(); ++s) {
    const std::string where = Quoted(key) + " step " + std::to_string(s + 1);
    const QJsonValue item = array[s];
    if (!item.isArray() || item.toArray().size() != 5) return where + " is not a list of 5";
    const QJsonArray step = item.toArray();
    UndoStep& to = out[static_cast<std::size_t>(s)];
    if (Error e = ReadMoves(step[0], store_limits::kMaxMovesPerStep, to.moves, where + " turns");
        !e.empty())
      return e;
    if (Error e = ReadAscii(step[1], store_limits::kMaxCodesPerStep, to.codes, where + " codes");
        !e.empty())
      return e;
    long long before = 0, after = 0;
    if (Error e = ReadInt(step[2], 0, store_limits::kMaxMoveCount, before, where + " count before");
        !e.empty())
      return e;
    if (Error e = ReadInt(step[3], 0, store_limits::kMaxMoveCount, after, where + " count after");
        !e.empty())
      return e;
    if (!step[4].isBool()) return where + " at-once flag is not true or false";
    to.count_before = static_cast<std::int32_t>(before);
    to.count_after = static_cast<std::int32_t>(after);
    to.at_once = step[4].toBool();
  }
  return {};
}

}  // namespace format_parts

namespace {

using namespace format_parts;

// `out.n` must be set beforehand, as it gives both the number of cubies, 27 for n 3, and the bound
// of the corners. Limits here are coarse: any 24-bit colour and any shape up to 99 get through,
// and CheckPosition decides which of them the puzzle has.
Error ReadCubies(const QJsonValue& value, LatticePosition& out) {
  if (!value.isArray()) return "\"cubies\" is not a list";
  const QJsonArray array = value.toArray();
  const int n = out.n;
  if (array.size() != n * n * n) return "\"cubies\" does not hold one cubie a slot";
  out.cubies.resize(static_cast<std::size_t>(array.size()));
  for (qsizetype c = 0; c < array.size(); ++c) {
    const std::string where = "cubie " + std::to_string(c + 1);
    const QJsonValue item = array[c];
    if (!item.isArray() || item.toArray().size() != kCubieNumbers)
      return where + " is not a list of " + std::to_string(kCubieNumbers) + " numbers";
    const QJsonArray numbers = item.toArray();
    LatticeCubie& to = out.cubies[static_cast<std::size_t>(c)];
    long long v = 0;
    for (int p = 0; p < 24; ++p) {
      // n cubies of edge 2 side by side, centred on the origin, reach from -n to n.
      if (Error e = ReadInt(numbers[p], -n, n, v, where + " corner"); !e.empty()) return e;
      // Every three numbers make a corner: number 7 goes to corner 2, coordinate 1.
      to.corners[p / 3][p % 3] = static_cast<int>(v);
    }
    for (int f = 0; f < 6; ++f) {
      if (Error e = ReadInt(numbers[24 + f], 0, 0xFFFFFF, v, where + " colour"); !e.empty())
        return e;
      to.colours[f] = static_cast<Colour>(v);
    }
    if (Error e = ReadInt(numbers[30], 0, 99, v, where + " shape"); !e.empty()) return e;
    to.shape = static_cast<int>(v);
  }
  return {};
}

// Leaves newer_version false, which is how LoadKept knows a damaged file, to be moved aside, from
// one that is merely newer.
DecodeResult Fail(std::string error) {
  return {std::nullopt, std::move(error), false};
}

}  // namespace

using namespace format_parts;

// Does not check the state; one that breaks the rules is written all the same and refused by
// Decode at the next load. The generation is a hexadecimal string, 255 becoming "ff", because a
// JSON number read as a double is exact only up to 2^53.
QByteArray Encode(const KeptState& kept, std::uint64_t generation) {
  const QJsonObject root{
      {"format", QLatin1String(kFormatName)},
      {"generation", QString::number(generation, 16)},
      {"trimmed", kept.trimmed},
      {"version", store_limits::kFormatVersion},
      {"puzzle", static_cast<int>(kept.puzzle)},
      {"moveCount", kept.move_count},
      {"sortMode", kept.sort_mode},
      {"history", QString::fromLatin1(kept.history)},
      {"moveLog", MovesText(kept.move_log)},
      {"undo", StepsJson(kept.undo)},
      {"redo", StepsJson(kept.redo)},
      {"cubies", CubiesJson(kept.cubies)},
  };
  return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

DecodeResult Decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return Fail("the file is empty");
  if (bytes.size() > store_limits::kMaxFileBytes) return Fail("the file is too large");
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError)
    return Fail("not valid JSON (" + parse.errorString().toStdString() + " at byte " +
                std::to_string(parse.offset) + ")");
  if (!doc.isObject()) return Fail("not a JSON object");
  const QJsonObject root = doc.object();

  // Comes before the version, so that another program's file is not taken for a newer one of this
  // program.
  if (root.value("format").toString() != QLatin1String(kFormatName))
    return Fail("not a kept state of this program");
  long long version = 0;
  if (Error e = ReadInt(root.value("version"), 1, 1'000'000, version, "\"version\""); !e.empty())
    return Fail(e);
  // Must come before the test of the keys, since a newer format may have other fields and would be
  // reported as damaged. The final true tells LoadKept to leave such a state.json in place.
  if (version > store_limits::kFormatVersion)
    return {std::nullopt,
            "written by a newer version of the program (format " + std::to_string(version) +
                "; this one reads format " + std::to_string(store_limits::kFormatVersion) + ")",
            true};
  // Format 1 has neither generation nor trimmed: the generation is then returned as 0 and
  // kept.trimmed keeps its default.
  const bool first_format = version == 1;
  if (Error e = first_format ? ExactKeys(root,
                                         {"format", "version", "puzzle", "moveCount", "sortMode",
                                          "history", "moveLog", "undo", "redo", "cubies"},
                                         "the file")
                             : ExactKeys(root,
                                         {"format", "version", "generation", "trimmed", "puzzle",
                                          "moveCount", "sortMode", "history", "moveLog", "undo",
                                          "redo", "cubies"},
                                         "the file");
      !e.empty())
    return Fail(e);

  KeptState kept;
  std::uint64_t generation = 0;
  if (!first_format) {
    bool ok = false;
    const QString text = root.value("generation").toString();
    generation = text.toULongLong(&ok, 16);
    // Sixteen hexadecimal digits hold exactly 64 bits. A generation that is not a string turns
    // into empty text and is refused here too.
    if (!ok || text.isEmpty() || text.size() > 16) return Fail("\"generation\" is not a number");
    if (!root.value("trimmed").isBool()) return Fail("\"trimmed\" is not true or false");
    kept.trimmed = root.value("trimmed").toBool();
  }
  int puzzle = 0;
  if (Error e = ReadField(root, "puzzle", 0, kPuzzleChoices - 1, puzzle); !e.empty())
    return Fail(e);
  kept.puzzle = static_cast<PuzzleChoice>(puzzle);
  // The choice has been bounded just above, so KindOf gets a known puzzle. This has to precede
  // ReadCubies, which takes n from kept.cubies.
  kept.cubies.n = KindOf(kept.puzzle).n;
  if (Error e = ReadField(root, "moveCount", 0, store_limits::kMaxMoveCount, kept.move_count);
      !e.empty())
    return Fail(e);
  if (Error e = ReadField(root, "sortMode", 1, 3, kept.sort_mode); !e.empty()) return Fail(e);
  if (Error e = ReadAscii(root.value("history"), store_limits::kMaxHistoryCodes, kept.history,
                          "\"history\"");
      !e.empty())
    return Fail(e);
  if (Error e =
          ReadMoves(root.value("moveLog"), store_limits::kMaxMoveLog, kept.move_log, "\"moveLog\"");
      !e.empty())
    return Fail(e);
  if (Error e = ReadSteps(root.value("undo"), kept.undo, "undo"); !e.empty()) return Fail(e);
  if (Error e = ReadSteps(root.value("redo"), kept.redo, "redo"); !e.empty()) return Fail(e);
  if (Error e = ReadCubies(root.value("cubies"), kept.cubies); !e.empty()) return Fail(e);
  // Until here each field was only looked at alone; this compares them with the puzzle and with
  // each other, so a returned state has passed every check.
  if (Error e = CheckKept(kept); !e.empty()) return Fail(e);
  return {std::move(kept), {}, false, static_cast<int>(version), generation};
}
