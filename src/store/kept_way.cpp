/*
 * Writes the step-through solution as one compact JSON object and reads it back. Turns are stored
 * as notation text, which depends on the puzzle's order, so reading settles the puzzle first, then
 * the turns, then the stages, whose positions are checked against the number of turns. Reading is
 * all or nothing: the first malformed value makes ReadKeptWay return nothing.
 */
#include "store/kept_way.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "puzzle/notation.h"

namespace {

constexpr int kFormat = 1;
// Far beyond any answer's length and look: a larger file is not ours.
constexpr qint64 kMaxBytes = 1 << 20;
// Counts notation turns, not the quarter turns they are made of.
constexpr int kMaxTurns = 1000;

// Each `first` is stored as an index into the way's turns; StagesFromJson relies on these same
// keys.
QJsonArray StagesToJson(const std::vector<SolveResult::Stage>& stages) {
  QJsonArray out;
  for (const SolveResult::Stage& stage : stages) {
    QJsonArray blocks;
    for (const SolveResult::Block& block : stage.blocks)
      blocks.append(
          QJsonObject{{"name", QString::fromStdString(block.name)}, {"first", block.first}});
    out.append(QJsonObject{{"name", QString::fromStdString(stage.name)},
                           {"goal", QString::fromStdString(stage.goal)},
                           {"first", stage.first},
                           {"blocks", blocks}});
  }
  return out;
}

// The stages read back; nothing if any is malformed or points outside the turns.
std::optional<std::vector<SolveResult::Stage>> StagesFromJson(const QJsonValue& value, int turns) {
  // WriteKeptWay leaves the key out when there are no stages, so its absence is a valid empty
  // list, unlike a value of the wrong type.
  if (value.isUndefined()) return std::vector<SolveResult::Stage>{};
  if (!value.isArray()) return std::nullopt;
  std::vector<SolveResult::Stage> stages;
  // Stages may not run backwards: starts of 0, 4, 4 pass, while 0, 4, 3 are refused at the third.
  int last = 0;
  for (const QJsonValue& item : value.toArray()) {
    const QJsonObject stage = item.toObject();
    // A missing or non-numeric value becomes -1, which is below `last` and so fails the order test
    // below.
    const int first = stage.value("first").toInt(-1);
    if (!stage.value("name").isString() || !stage.value("goal").isString() || first < last ||
        first > turns || !stage.value("blocks").isArray())
      return std::nullopt;
    SolveResult::Stage read{stage.value("name").toString().toStdString(),
                            stage.value("goal").toString().toStdString(),
                            first,
                            {}};
    // Blocks start no earlier than their stage and keep their own order: in a stage starting at 4,
    // a block at 3 is refused.
    int block_last = first;
    for (const QJsonValue& b : stage.value("blocks").toArray()) {
      const int block_first = b.toObject().value("first").toInt(-1);
      if (!b.toObject().value("name").isString() || block_first < block_last || block_first > turns)
        return std::nullopt;
      read.blocks.push_back({b.toObject().value("name").toString().toStdString(), block_first});
      block_last = block_first;
    }
    stages.push_back(std::move(read));
    last = first;
  }
  return stages;
}

}  // namespace

bool operator==(const SolveResult::Stage& a, const SolveResult::Stage& b) {
  // The block counts are compared here so that the loop can index both lists by the same i.
  if (a.name != b.name || a.goal != b.goal || a.first != b.first ||
      a.blocks.size() != b.blocks.size())
    return false;
  for (std::size_t i = 0; i < a.blocks.size(); ++i) {
    if (a.blocks[i].name != b.blocks[i].name || a.blocks[i].first != b.blocks[i].first)
      return false;
  }
  return true;
}

bool operator==(const KeptWay& a, const KeptWay& b) {
  return a.puzzle == b.puzzle && a.turns == b.turns && a.start_look == b.start_look &&
         a.open == b.open && a.stages == b.stages;
}

QString KeptWayPath(const QString& folder) {
  return QDir(folder).filePath("way.json");
}

bool WriteKeptWay(const QString& folder, const std::optional<KeptWay>& way) {
  const QString path = KeptWayPath(folder);
  // With nothing to keep, a file that is already absent counts as success.
  if (!way) return !QFile::exists(path) || QFile::remove(path);
  const int n = KindOf(way->puzzle).n;
  QJsonArray turns;
  for (const std::vector<Move>& turn : way->turns)
    turns.append(QString::fromStdString(FormatMoves(turn, n)));
  // The look is arbitrary bytes, which a JSON string cannot carry as they are, hence the Base64.
  QJsonObject root{
      {"format", kFormat},
      {"puzzle", static_cast<int>(way->puzzle)},
      {"turns", turns},
      {"start", QString::fromLatin1(QByteArray::fromStdString(way->start_look).toBase64())},
      {"open", way->open},
  };
  if (!way->stages.empty()) root.insert("stages", StagesToJson(way->stages));
  QDir().mkpath(folder);
  // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failure
  // leaves the earlier way in place. A failed write() also makes commit() return false, which is
  // why its own result is not tested.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
  return file.commit();
}

std::optional<KeptWay> ReadKeptWay(const QString& folder) {
  QFile file(KeptWayPath(folder));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxBytes));
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject root = doc.object();
  // A missing format reads as 0 and is refused like any other number than kFormat.
  if (root.value("format").toInt() != kFormat) return std::nullopt;
  // The range is tested before the cast below, as KindOf needs a real PuzzleChoice.
  const int puzzle = root.value("puzzle").toInt(-1);
  if (puzzle < 0 || puzzle >= kPuzzleChoices || !root.value("open").isBool() ||
      !root.value("turns").isArray() || !root.value("start").isString())
    return std::nullopt;
  KeptWay way;
  way.puzzle = static_cast<PuzzleChoice>(puzzle);
  way.open = root.value("open").toBool();
  const int n = KindOf(way.puzzle).n;
  const QJsonArray turns = root.value("turns").toArray();
  if (turns.size() > kMaxTurns) return std::nullopt;
  for (const QJsonValue& turn : turns) {
    if (!turn.isString()) return std::nullopt;
    // Parsed with the order of the way's own puzzle, the same n that FormatMoves was given. Four
    // moves are enough for two blocks each turned by a half, at two quarter turns a block.
    const ParsedMoves parsed = ParseMoves(turn.toString().toStdString(), n);
    // One turn of a solution: a quarter or a half turn, of at most two blocks.
    if (!parsed.ok() || parsed.moves.empty() || parsed.moves.size() > 4) return std::nullopt;
    way.turns.push_back(parsed.moves);
  }
  // A character outside Base64 ends the decoding with an empty result, which is refused together
  // with an empty look.
  const QByteArray start = QByteArray::fromBase64(root.value("start").toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
  if (start.isEmpty()) return std::nullopt;
  way.start_look = start.toStdString();
  // Comes after the turns, since a stage may start no later than their count; a start equal to the
  // count is accepted.
  std::optional<std::vector<SolveResult::Stage>> stages =
      StagesFromJson(root.value("stages"), static_cast<int>(way.turns.size()));
  if (!stages) return std::nullopt;
  way.stages = std::move(*stages);
  return way;
}
