// Damaged and hostile kept files: each is refused whole, moved aside beside itself, named in
// one line on stderr with what was wrong, and the program starts as on the first start and
// keeps again afterwards.

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "puzzle/apply_move.h"
#include "store/session.h"
#include "store/state_format.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"
#include "store/store_limits.h"

namespace {

// A 3x3x3 and a 2x2x2 and a cylinder after some play, each with undo and redo steps.
const KeptState& Played(PuzzleChoice choice) {
  // The last turn is undone at once, so the redo list ends with a step; the edits below that take
  // the last item of "redo" need one there.
  static const auto make = [](const StorePuzzle& p) {
    Session session(*p.puzzle, p.choice, 21);
    session.Mix(40);
    session.Scramble();
    session.Turn(Axis::X, 1);
    session.Undo();
    return session.Kept();
  };
  // All three states are built on the first call, whichever puzzle is asked for, and then shared
  // by the tests. Edits must therefore work on copies. Nothing here runs while the table of
  // damages is being initialised, because the table holds only functions.
  static const KeptState kZekorState = make(kStorePuzzles[0]);
  static const KeptState kPocketState = make(kStorePuzzles[1]);
  static const KeptState kWalzeState = make(kStorePuzzles[3]);
  // A choice other than the 2x2x2 and the cylinder gives the 3x3x3's state, the 4x4x4 included.
  return choice == PuzzleChoice::Cube2      ? kPocketState
         : choice == PuzzleChoice::Cylinder ? kWalzeState
                                            : kZekorState;
}

QJsonObject Json(PuzzleChoice choice) {
  return QJsonDocument::fromJson(Encode(Played(choice))).object();
}
QByteArray Bytes(const QJsonObject& root) {
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Edits of the 3x3x3's file.
using JsonEdit = std::function<void(QJsonObject&)>;
// The result is still well-formed JSON, so a refusal has to come from the checks behind the
// parser. Each call parses the good state anew, and one edit cannot leak into another case.
QByteArray Edited(const JsonEdit& edit, PuzzleChoice choice = PuzzleChoice::Cube3) {
  QJsonObject root = Json(choice);
  edit(root);
  return Bytes(root);
}
// Changes the numbers of cubie `c` (0-based): 24 corner coordinates, 6 colours, the shape.
JsonEdit OnCubie(int c, std::function<void(QJsonArray&)> edit) {
  // Captured by value, since the returned edit runs after this call has ended. toArray() gives
  // copies, so the changed cubie is written back into the list and the list into the root; without
  // either step the file would stay good.
  return [c, edit](QJsonObject& root) {
    QJsonArray cubies = root["cubies"].toArray();
    QJsonArray cubie = cubies[c].toArray();
    edit(cubie);
    cubies[c] = cubie;
    root["cubies"] = cubies;
  };
}
JsonEdit OnArray(const char* key, std::function<void(QJsonArray&)> edit) {
  // Only the pointer to the key is kept, so it must outlive the edit, as the string literals
  // passed here do.
  return [key, edit](QJsonObject& root) {
    QJsonArray array = root[key].toArray();
    edit(array);
    root[key] = array;
  };
}
// Changes item `item` of the newest step of the list: turns, codes, count before, count
// after, at once.
JsonEdit OnNewestStep(const char* list, int item, QJsonValue value) {
  // The newest step is the last of its list, and `item` counts from 0: OnNewestStep("undo", 3, -5)
  // sets the count after to -5.
  return OnArray(list, [item, value](QJsonArray& steps) {
    QJsonArray step = steps.last().toArray();
    step[item] = value;
    steps[steps.size() - 1] = step;
  });
}

// The 3x3x3 kept as played, with the front centre cubie also standing in for the back
// centre: every cubie on its slot and turned rigidly, but one cubie twice.
QByteArray SameCubieTwice() {
  // Starts from a played state only to have the other fields filled in validly; the position and
  // the books are replaced below.
  KeptState kept = Played(PuzzleChoice::Cube3);
  kept.cubies = SolvedPosition(PuzzleChoice::Cube3);
  Rig turned(kZekor);
  // Two quarter turns of the whole cube about y make a half turn, which brings the centre from the
  // opposite side, (2,2,1), to (2,2,3). Copying that one slot into the solved position leaves both
  // slots with the same cubie, each time correctly turned for where it sits.
  for (int t = 0; t < 2; ++t) ApplyMove(*turned.state, WholeMove(Axis::Y, 3, +1), 3);
  kept.cubies.at(2, 2, 3) =
      ToLattice(turned.state->ModelGrid, PuzzleChoice::Cube3, 1e-9)->at(2, 2, 3);
  // The played books belong to another position. They are emptied so that the file is not refused
  // for a history or log that does not fit, but for its cubies.
  kept.history.clear();
  kept.move_log.clear();
  kept.undo.clear();
  kept.redo.clear();
  return Encode(kept);
}

// One way to spoil the kept file. `make` puts the damaged thing at the given path, and `name`
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct Damage {
  const char* name;
  std::function<void(const QString& path)> make;
  const char* reason;  // a part of the reported reason; null: any
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

// Takes a function rather than the bytes, so that the puzzles are played when a test runs and not
// during static initialisation. A failed ASSERT leaves only the returned lambda, not the test that
// called it. The file is closed, and so flushed, when the lambda ends, before a keeper reads it.
std::function<void(const QString&)> Writes(std::function<QByteArray()> bytes) {
  return [bytes](const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray b = bytes();
    ASSERT_EQ(file.write(b), b.size());
  };
}

QByteArray Flipped() {
  QByteArray b = Encode(Played(PuzzleChoice::Cube3));
  // Hits five bytes spread evenly: in a file of 6000 bytes those at 1000, 2000, 3000, 4000 and
  // 5000. The mask has its top bit set, so an ASCII byte leaves the ASCII range. Which check
  // objects depends on where the hits fall, hence no fixed reason in the table.
  for (int part = 1; part <= 5; ++part)
    b[b.size() * part / 6] = static_cast<char>(b[b.size() * part / 6] ^ 0xA5);
  return b;
}

// The seed is fixed and the generator's sequence is set by the C++ standard, so each run sees the
// same bytes.
QByteArray Noise() {
  std::mt19937 rng(5);
  QByteArray b(4096, '\0');
  for (char& c : b) c = static_cast<char>(rng());
  return b;
}

// The expected reason ties a case to the check it is meant for: a file refused on other grounds
// fails the test. That is why the edits keep the rest of the file as valid as they can.
const Damage kDamages[] = {
    {"Empty", Writes([] { return QByteArray(); }), "empty"},
    {"Truncated", Writes([] {
       const QByteArray b = Encode(Played(PuzzleChoice::Cube3));
       return b.left(b.size() / 2);
     }),
     "not valid JSON"},
    {"BytesFlipped", Writes(Flipped), nullptr},
    {"Noise", Writes(Noise), "not valid JSON"},
    {"Utf16", Writes([] {
       // QString holds 16-bit units, hence twice the size in bytes. There is no byte order mark,
       // and each ASCII character comes with a zero byte.
       const QString text = QString::fromUtf8(Encode(Played(PuzzleChoice::Cube3)));
       return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
     }),
     "not valid JSON"},
    {"FolderInItsPlace", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
     "a folder stands in its place"},
    {"PipeInItsPlace",
     [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     "not a regular file"},
    {"LinkToNowhere", [](const QString& path) { ASSERT_TRUE(QFile::link(path + ".gone", path)); },
     "not a regular file"},
    {"LargerThanTheLimit",
     [](const QString& path) {
       QFile file(path);
       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
       ASSERT_TRUE(file.resize(store_limits::kMaxFileBytes + 1));  // sparse
     },
     "larger than"},
    {"OtherJson", Writes([] { return QByteArray(R"({"format": "some-other", "version": 1})"); }),
     "not a kept state of this program"},
    {"NotAnObject", Writes([] { return QByteArray("[1, 2, 3]"); }), "not a JSON object"},
    {"DeepNesting", Writes([] { return QByteArray(200000, '['); }), "not valid JSON"},
    {"MillionsOfCodes", Writes([] {
       return Edited([](QJsonObject& root) { root["history"] = QString(3'000'000, '1'); });
     }),
     "too long"},
    {"CodeTheTwoByTwoHasNot", Writes([] {
       return Edited([](QJsonObject& root) { root["history"] = "3" + root["history"].toString(); },
                     PuzzleChoice::Cube2);
     }),
     "holds a code this puzzle has not"},
    {"CodeOfNoPuzzle", Writes([] {
       return Edited([](QJsonObject& root) { root["history"] = "A" + root["history"].toString(); });
     }),
     "holds a code this puzzle has not"},
    {"HistoryDoesNotUndo", Writes([] {
       return Edited([](QJsonObject& root) {
         // With the undo list left in place, the code added in front of the history would also
         // break the match between the two, and that could be reported instead.
         root["undo"] = QJsonArray();
         root["history"] = "1" + root["history"].toString();
       });
     }),
     "the history does not undo the puzzle"},
    {"CornerOffTheLattice",
     Writes([] { return Edited(OnCubie(4, [](QJsonArray& c) { c[0] = 0.5; })); }), "out of range"},
    {"CubiesSwapped", Writes([] {
       return Edited(OnArray("cubies", [](QJsonArray& cubies) {
         // A real copy is needed: cubies[0] yields a reference into the array, which `auto` would
         // keep, and the first item would be lost on the next line. Each cubie stays a proper cube
         // here but is listed under the other's slot.
         const QJsonValue first = cubies[0];
         cubies[0] = cubies[1];
         cubies[1] = first;
       }));
     }),
     "is not a cube of edge 2 turned onto that slot"},
    {"MirroredCubie", Writes([] {
       return Edited(OnCubie(0, [](QJsonArray& c) {
         // Corners 1..8 mirrored in x: 1<->4, 2<->3, 5<->8, 6<->7.
         const QJsonArray was = c;
         int to = 0;
         for (int m : {3, 2, 1, 0, 7, 6, 5, 4})
           for (int a = 0; a < 3; ++a) c[to++] = was[3 * m + a];
       }));
     }),
     "is not a cube of edge 2 turned onto that slot"},
    {"SameCubieTwice", Writes(SameCubieTwice),
     "the cubies are not those of this puzzle, each once"},
    {"ColourOfNoPuzzle",
     Writes([] { return Edited(OnCubie(7, [](QJsonArray& c) { c[24 + 2] = 0x123456; })); }),
     "a colour this puzzle has not"},
    {"ColouredFaceInside", Writes([] {
       // Index 13 is 9*1 + 3*1 + 1, the middle of the 27 cubies counted from 0.
       return Edited(OnCubie(13, [](QJsonArray& c) {  // the core, slot (2,2,2)
         c[24] = static_cast<qint64>(colours::kYellow);
       }));
     }),
     "has a coloured face inside"},
    {"WedgeOnACube", Writes([] { return Edited(OnCubie(0, [](QJsonArray& c) { c[30] = 3; })); }),
     "has no valid shape"},
    {"CylinderShapeOutOfRange", Writes([] {
       // Item 30 is the shape, after 24 coordinates and 6 colours.
       return Edited(OnCubie(0, [](QJsonArray& c) { c[30] = 9; }), PuzzleChoice::Cylinder);
     }),
     "has no valid shape"},
    {"CylinderWedgeMadeWhole", Writes([] {
       return Edited(OnArray("cubies",
                             [](QJsonArray& cubies) {
                               // Iterating yields proxy objects, which `auto&` could not bind to;
                               // assigning to one writes into the array. The loop returns after
                               // the first cubie whose shape is not 6, so exactly one is changed.
                               // Shape 6 is valid in itself, and only the comparison of the whole
                               // set of cubies can refuse it.
                               for (auto&& value : cubies) {
                                 QJsonArray c = value.toArray();
                                 if (c[30].toInt() != 6) {
                                   c[30] = 6;
                                   value = c;
                                   return;
                                 }
                               }
                             }),
                     PuzzleChoice::Cylinder);
     }),
     "the cubies are not those of this puzzle, each once"},
    {"CubieMissing", Writes([] {
       return Edited(OnArray("cubies", [](QJsonArray& cubies) { cubies.removeLast(); }));
     }),
     "does not hold one cubie a slot"},
    {"MoveLogLayerTheCubeHasNot", Writes([] {
       // A log entry takes four characters, such as "z11+", so mid(4) drops the first entry and
       // the new one takes its place.
       return Edited(
           [](QJsonObject& root) { root["moveLog"] = "y14+" + root["moveLog"].toString().mid(4); });
     }),
     "is not a turn of this puzzle"},
    {"MoveLogAxisOfNoPuzzle", Writes([] {
       return Edited(
           [](QJsonObject& root) { root["moveLog"] = "w11+" + root["moveLog"].toString().mid(4); });
     }),
     "names an axis that does not exist"},
    {"MoveLogDoesNotGiveThePuzzle", Writes([] {
       return Edited([](QJsonObject& root) {
         QString log = root["moveLog"].toString();
         // The last character is the sign of the last turn. Reversing it leaves every entry valid,
         // so only replaying the log shows that it ends in another position.
         log[log.size() - 1] = log.back() == '+' ? '-' : '+';
         root["moveLog"] = log;
       });
     }),
     "the move log does not give the puzzle"},
    {"UndoNotTheFrontOfTheHistory", Writes([] {
       return Edited([](QJsonObject& root) {
         QJsonArray undo = root["undo"].toArray();
         QJsonArray step = undo.last().toArray();
         QString codes = step[1].toString();
         // The code always changes and stays one the puzzle has: a 1 becomes 2, anything else
         // becomes 1. The length stays the same too, so only the comparison with the history can
         // fail.
         codes[0] = codes[0] == '1' ? '2' : '1';
         step[1] = codes;
         undo[undo.size() - 1] = step;
         root["undo"] = undo;
       });
     }),
     "the undo list does not match the front of the history"},
    {"RedoCodesDoNotUndoItsTurns", Writes([] { return Edited(OnNewestStep("redo", 1, "1")); }),
     "a redo step's codes do not undo its turns"},
    {"StepWithTooManyTurns", Writes([] {
       return Edited(
           OnNewestStep("redo", 0, QString("z11+").repeated(store_limits::kMaxMovesPerStep + 1)));
     }),
     "turns is too long"},
    {"TooManySteps", Writes([] {
       return Edited(OnArray("redo", [](QJsonArray& steps) {
         // Repeats a valid step until the list is one longer than the limit, so that the length
         // alone is at fault.
         const QJsonValue step = steps.last();
         while (steps.size() <= store_limits::kMaxListSteps) steps.append(step);
       }));
     }),
     "has too many steps"},
    {"NegativeCounter",
     Writes([] { return Edited([](QJsonObject& root) { root["moveCount"] = -1; }); }),
     "\"moveCount\" is out of range"},
    {"HugeNumber",
     Writes([] { return Edited([](QJsonObject& root) { root["moveCount"] = 1e300; }); }),
     "\"moveCount\" is out of range"},
    {"StepCountOutOfRange", Writes([] { return Edited(OnNewestStep("undo", 3, -5)); }),
     "count after is out of range"},
    {"SortModeOutOfRange",
     Writes([] { return Edited([](QJsonObject& root) { root["sortMode"] = 7; }); }),
     "\"sortMode\" is out of range"},
    {"PuzzleOutOfRange",
     Writes([] { return Edited([](QJsonObject& root) { root["puzzle"] = 4; }); }),
     "\"puzzle\" is out of range"},
    {"FieldOfNoVersion",
     Writes([] { return Edited([](QJsonObject& root) { root["extra"] = 1; }); }),
     "has a field it should not have"},
    {"FieldMissing", Writes([] { return Edited([](QJsonObject& root) { root.remove("redo"); }); }),
     "lacks \"redo\""},
    {"WrongType", Writes([] { return Edited([](QJsonObject& root) { root["history"] = 5; }); }),
     "\"history\" is not a string"},
};

class DamagedFile : public StoreTest, public ::testing::WithParamInterface<Damage> {};

// Follows one damaged file through a whole start: refusal, the line on stderr, the renamed file
// with its bytes unchanged, then a keep and a load through the same keeper.
TEST_P(DamagedFile, RefusedMovedAsideReportedAndTheStartIsAFirstStart) {
  const Damage& damage = GetParam();
  damage.make(KeptPath());
  const QFileInfo before(KeptPath());
  // Read before the keeper moves the file. Only regular files under 16 MiB are read: opening the
  // pipe would wait for a writer, and the oversized file need not be loaded. Where nothing was
  // read, the comparison of bytes below is skipped.
  const QByteArray bytes =
      before.isFile() && before.size() < (1 << 24) ? ReadKeptFile() : QByteArray();

  StateKeeper keeper(Folder(), err_);
  EXPECT_FALSE(keeper.LoadAtStart(false));

  const std::string err = ErrText();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(KeptPath().toStdString() + ": "), std::string::npos) << err;
  if (damage.reason) {
    EXPECT_NE(err.find(damage.reason), std::string::npos) << err;
  }
  const QStringList entries = Entries();
  // Stops the test here if the count is wrong, as entries[0] is used next. A single entry with the
  // new name shows that the file was renamed, not copied.
  ASSERT_EQ(entries.size(), 1) << entries.join(' ').toStdString();
  EXPECT_TRUE(entries[0].startsWith("state.json.bad-")) << entries[0].toStdString();
  const QString aside = QDir(Folder()).filePath(entries[0]);
  EXPECT_NE(err.find("moved it to " + aside.toStdString()), std::string::npos) << err;
  if (!bytes.isEmpty()) {
    QFile moved(aside);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), bytes);
  }

  // The bad file no longer stands in the way: the first action is kept, the next start has it.
  Session session(kPocket, PuzzleChoice::Cube2, 8);
  // A 2x2x2 with its own seed, so the state read back cannot be mistaken for the one that was
  // damaged.
  session.Turn(Axis::Z, 2);
  EXPECT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube2).kept);
  EXPECT_EQ(keeper.LoadAtStart(false), session.Kept());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A start as a user without root rights (where the file's permissions hold), in a process of its
// own: true if it found nothing it could use and starts as the first time.
bool StartsAfreshWithoutRootRights(const QString& folder, std::FILE* err) {
  OpenToNobody(folder);
  // The keeper is made inside the function, so everything it opens, locks or renames is done with
  // the reduced rights. Only the bool comes back; the messages are read through `err`.
  return RunWithoutRootRights([folder, err] {
    StateKeeper keeper(folder, err);
    return !keeper.LoadAtStart(false);
  });
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndReported) {
  WriteKeptFile(Encode(Played(PuzzleChoice::Cube3)));
  // Mode 0 forbids opening the file, but renaming needs rights on the folder, not on the file, so
  // it can still be moved aside.
  ASSERT_EQ(chmod(QFile::encodeName(KeptPath()).constData(), 0), 0);
  EXPECT_TRUE(StartsAfreshWithoutRootRights(Folder(), err_));
  const std::string text = ErrText();
  EXPECT_NE(text.find("cannot be opened"), std::string::npos) << text;
  EXPECT_NE(text.find("moved it to"), std::string::npos) << text;
  ASSERT_EQ(Entries().size(), 1);
  EXPECT_TRUE(Entries()[0].startsWith("state.json.bad-"));
}

// A bad file in a folder that allows no renaming stays, and the line says so.
TEST_F(StoreTest, BadFileThatCannotBeMovedIsReportedAsSuch) {
  WriteKeptFile("{");
  // Mode 0555 lets the file be found and read but forbids creating or renaming entries in the
  // folder.
  ASSERT_EQ(chmod(QFile::encodeName(Folder()).constData(), 0555), 0);
  EXPECT_TRUE(StartsAfreshWithoutRootRights(Folder(), err_));
  // Given back before the checks, so that the folder can be emptied afterwards whatever they find.
  chmod(QFile::encodeName(Folder()).constData(), 0755);
  const std::string text = ErrText();
  // Nothing is written without the folder's lock, and the lock cannot be taken either.
  EXPECT_NE(text.find("could not move it aside (the lock file"), std::string::npos) << text;
  EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
  EXPECT_EQ(Entries(), QStringList{"state.json"});
}

}  // namespace
