// Files of other versions: a newer program's state.json is not damaged and stays byte for
// byte, while this program keeps its own puzzle beside it; an earlier version's state.json is
// carried over and left for that version.

#include <QJsonDocument>
#include <QJsonObject>

#include "store/session.h"
#include "store/state_format.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"
#include "store/store_limits.h"

namespace {

TEST_F(StoreTest, NewerProgramsFileStaysUntouchedWhileThisOneKeepsItsOwn) {
  QJsonObject root = QJsonDocument::fromJson(SessionFile(kStorePuzzles[0], 50, 20)).object();
  root["version"] = store_limits::kFormatVersion + 1;
  root["somethingNew"] = true;
  const QByteArray newer = QJsonDocument(root).toJson();
  WriteKeptFile(newer);

  Session session(kPocket, PuzzleChoice::Cube2, 51);
  {
    StateKeeper keeper(Folder(), err_);
    EXPECT_FALSE(keeper.LoadAtStart(false));
    EXPECT_FALSE(keeper.LoadAtStart(false));  // said once
    for (int a = 0; a < 30; ++a) {
      session.Mix(1);
      keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube2);
    }
  }
  const std::string err = ErrText();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("written by a newer version"), std::string::npos) << err;
  EXPECT_NE(err.find("state-v2.json"), std::string::npos) << err;

  EXPECT_EQ(ReadKeptFile(), newer);
  EXPECT_EQ(Entries(), (QStringList{"state-v2.journal", "state-v2.json", "state.json"}));
  StateKeeper next(Folder(), err_);
  EXPECT_EQ(next.LoadAtStart(false), session.Kept());
  EXPECT_EQ(ReadKeptFile(), newer);
}

// A state.json as the first format wrote it: without generation and trimmed, version 1.
QByteArray FirstFormat(const KeptState& kept) {
  QJsonObject root = QJsonDocument::fromJson(Encode(kept)).object();
  root.remove("generation");
  root.remove("trimmed");
  root["version"] = 1;
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TEST_F(StoreTest, EarlierVersionsFileIsCarriedOverAndLeftForThatVersion) {
  Session session(kWalze, PuzzleChoice::Cylinder, 52);
  session.Mix(40);
  const QByteArray earlier = FirstFormat(session.Kept());
  WriteKeptFile(earlier);

  StateKeeper keeper(Folder(), err_);
  Session restored(kWalze, PuzzleChoice::Cylinder, 53);
  const auto kept = keeper.LoadAtStart(false);
  ASSERT_TRUE(kept) << ErrText();
  EXPECT_EQ(*kept, session.Kept());
  RestoreInto(*kept, *restored.rig.state);
  keeper.Adopt(*restored.rig.state);
  restored.Turn(Axis::Y, 2);
  keeper.KeepInBackground(*restored.rig.state, PuzzleChoice::Cylinder);
  keeper.Flush();

  EXPECT_EQ(ReadKeptFile(), earlier);
  StateKeeper next(Folder(), err_);
  EXPECT_EQ(next.LoadAtStart(false), restored.Kept());
  EXPECT_EQ(ErrText(), "");
}

}  // namespace
