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
constexpr int kMaxTurns = 1000;

}  // namespace

QString KeptWayPath(const QString& folder) {
  return QDir(folder).filePath("way.json");
}

bool WriteKeptWay(const QString& folder, const std::optional<KeptWay>& way) {
  const QString path = KeptWayPath(folder);
  if (!way) return !QFile::exists(path) || QFile::remove(path);
  const int n = KindOf(way->puzzle).n;
  QJsonArray turns;
  for (const std::vector<Move>& turn : way->turns)
    turns.append(QString::fromStdString(FormatMoves(turn, n)));
  QJsonObject root{
      {"format", kFormat},
      {"puzzle", static_cast<int>(way->puzzle)},
      {"turns", turns},
      {"start", QString::fromLatin1(QByteArray::fromStdString(way->start_look).toBase64())},
      {"open", way->open},
  };
  QDir().mkpath(folder);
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
  if (root.value("format").toInt() != kFormat) return std::nullopt;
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
    const ParsedMoves parsed = ParseMoves(turn.toString().toStdString(), n);
    // One turn of a solution: a quarter or a half turn, of at most two blocks.
    if (!parsed.ok() || parsed.moves.empty() || parsed.moves.size() > 4) return std::nullopt;
    way.turns.push_back(parsed.moves);
  }
  const QByteArray start = QByteArray::fromBase64(root.value("start").toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
  if (start.isEmpty()) return std::nullopt;
  way.start_look = start.toStdString();
  return way;
}
