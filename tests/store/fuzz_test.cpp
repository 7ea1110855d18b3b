// A randomized fuzz test of the reader: thousands of files mutated from good ones (bytes
// flipped, cut, repeated, dropped, fields and items swapped, numbers nudged). The reader never
// crashes, and a file it accepts restores to a puzzle on the lattice whose history undoes it,
// checked with the model's own turns.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "puzzle/apply_move.h"
#include "store/session.h"
#include "store/state_format.h"

namespace {

// Good files of every puzzle: solved with empty books, after a little play, after much.
std::vector<std::pair<StorePuzzle, QByteArray>> GoodFiles() {
  std::vector<std::pair<StorePuzzle, QByteArray>> files;
  for (const StorePuzzle& p : kStorePuzzles) {
    for (int actions : {0, 6, 40}) files.emplace_back(p, SessionFile(p, 100 + actions, actions));
  }
  return files;
}

// Byte-level damage.
QByteArray MutateBytes(QByteArray b, std::mt19937& rng) {
  const auto at = [&](qsizetype size) { return static_cast<qsizetype>(rng() % (size + 1)); };
  switch (rng() % 6) {
    case 0:  // bits flipped
      for (int f = 1 + rng() % 8; f > 0 && !b.isEmpty(); --f)
        b[at(b.size() - 1)] ^= static_cast<char>(1 << (rng() % 8));
      break;
    case 1:  // bytes replaced
      for (int f = 1 + rng() % 4; f > 0 && !b.isEmpty(); --f)
        b[at(b.size() - 1)] = static_cast<char>(rng());
      break;
    case 2:  // cut
      b.truncate(at(b.size()));
      break;
    case 3: {  // a slice repeated
      const qsizetype from = at(b.size()), length = at(std::min<qsizetype>(200, b.size() - from));
      b.insert(from, b.mid(from, length));
      break;
    }
    case 4: {  // a slice dropped
      const qsizetype from = at(b.size());
      b.remove(from, at(std::min<qsizetype>(200, b.size() - from)));
      break;
    }
    default: {  // two slices of equal length swapped
      const qsizetype length = 1 + at(std::min<qsizetype>(40, b.size() / 2 - 1));
      const qsizetype p = at(b.size() - 2 * length), q = p + length + at(b.size() - p - 2 * length);
      const QByteArray first = b.mid(p, length);
      b.replace(p, length, b.mid(q, length));
      b.replace(q, length, first);
    }
  }
  return b;
}

QJsonValue Nudged(const QJsonValue& v, std::mt19937& rng) {
  static const int kSteps[] = {-2, -1, 1, 2};
  return v.toDouble() + kSteps[rng() % 4];
}

// Two items of an array swapped, or one number in it nudged.
void MutateArray(QJsonArray& a, std::mt19937& rng) {
  if (a.isEmpty()) return;
  const qsizetype p = rng() % a.size(), q = rng() % a.size();
  if (a[p].isDouble() && rng() % 2) {
    a[p] = Nudged(a[p], rng);
    return;
  }
  if (a[p].isObject() && rng() % 2) {  // go one level down: a cubie or a step
    QJsonObject o = a[p].toObject();
    const QStringList keys = o.keys();
    const QString key = keys[rng() % keys.size()];
    if (o[key].isArray()) {
      QJsonArray inner = o[key].toArray();
      MutateArray(inner, rng);
      o[key] = inner;
    } else if (o[key].isDouble()) {
      o[key] = Nudged(o[key], rng);
    } else {
      o[key] = o[keys[rng() % keys.size()]];
    }
    a[p] = o;
    return;
  }
  const QJsonValue first = a[p];
  a[p] = a[q];
  a[q] = first;
}

// Structure-level damage: fields swapped, items swapped, numbers nudged, text shuffled.
QByteArray MutateFields(const QByteArray& good, std::mt19937& rng) {
  QJsonObject root = QJsonDocument::fromJson(good).object();
  const QStringList keys = root.keys();
  const QString key = keys[rng() % keys.size()];
  switch (rng() % 4) {
    case 0: {  // two fields' values swapped
      const QString other = keys[rng() % keys.size()];
      const QJsonValue v = root[key];
      root[key] = root[other];
      root[other] = v;
      break;
    }
    case 1:
      if (root[key].isArray()) {
        QJsonArray a = root[key].toArray();
        for (int m = 1 + rng() % 2; m > 0; --m) MutateArray(a, rng);
        root[key] = a;
      } else if (root[key].isDouble()) {
        root[key] = Nudged(root[key], rng);
      }
      break;
    case 2:
      if (root[key].isString() && !root[key].toString().isEmpty()) {
        QString s = root[key].toString();
        const qsizetype p = rng() % s.size(), q = rng() % s.size();
        std::swap(s[p], s[q]);
        if (rng() % 2) s.insert(p, s[q]);
        root[key] = s;
      }
      break;
    default: {  // undo and redo lists exchanged or moved
      const QJsonValue undo = root["undo"];
      root["undo"] = root["redo"];
      root["redo"] = rng() % 2 ? undo : QJsonArray();
    }
  }
  return QJsonDocument(root).toJson(rng() % 2 ? QJsonDocument::Compact : QJsonDocument::Indented);
}

// What an accepted file must give, checked with the model's own turns rather than the
// reader's lattice.
::testing::AssertionResult Sound(const KeptState& kept) {
  const StorePuzzle& p = kStorePuzzles[static_cast<int>(kept.puzzle)];
  const PuzzleKind& kind = *p.puzzle->kind;
  auto state = std::make_unique<PuzzleState>();
  RestoreInto(kept, *state);
  if (auto r = SlotsAtRest(state->ModelGrid, kind.n); !r) return r;
  if (kept.trimmed) return ::testing::AssertionSuccess();  // books of their own start
  if (auto r = HistoryUndoesToSolved(*state, kind, p.puzzle->cylinder); !r)
    return r << " (history)";
  auto replay = SolvedState(kind, p.puzzle->cylinder);
  for (const Move& m : state->MoveLog) ApplyMove(*replay, m, kind.n);
  if (auto r = SameModel(replay->ModelGrid, state->ModelGrid, kind.n, 1e-9, p.puzzle->cylinder); !r)
    return r << " (move log)";
  return ::testing::AssertionSuccess();
}

TEST(StoreFuzz, MutatedFilesNeverCrashAndNeverGiveAPuzzleOffTheLattice) {
  std::mt19937 rng(2024);
  int accepted = 0, refused_after_parsing = 0, total = 0;
  for (const auto& [puzzle, good] : GoodFiles()) {
    SCOPED_TRACE(puzzle.puzzle->name);
    ASSERT_TRUE(Decode(good).state) << Decode(good).error;
    for (int m = 0; m < 250; ++m, ++total) {
      QByteArray file = rng() % 2 ? MutateBytes(good, rng) : MutateFields(good, rng);
      if (rng() % 4 == 0) file = MutateBytes(file, rng);  // damage on damage
      const DecodeResult decoded = Decode(file);
      if (decoded.state) {
        ++accepted;
        ASSERT_TRUE(Sound(*decoded.state)) << "accepted mutant " << m << ":\n"
                                           << file.left(2000).toStdString();
      } else {
        ASSERT_FALSE(decoded.error.empty());
        if (decoded.error.rfind("not valid JSON", 0) != 0) ++refused_after_parsing;
      }
    }
  }
  // The mutants reach the checks behind the parser, not only the parser.
  EXPECT_GT(refused_after_parsing, total / 8);
  RecordProperty("accepted", accepted);
  RecordProperty("refused_after_parsing", refused_after_parsing);
}

}  // namespace
