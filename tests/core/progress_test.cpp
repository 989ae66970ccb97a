// Counters, level, the wardrobe file and the hand-over between screens.
#include <fstream>
#include <sstream>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "tests/core/game_fixture.h"

namespace bs {
namespace {

using test::GameFixture;

// Reads in binary so that byte comparisons see exactly what was written. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ProgressTest : public GameFixture {};

// Nothing here calls SaveData, so the file read back must have been written while GameData was
// being created.
TEST_F(ProgressTest, FirstLaunchSeedsSevenRecordsAndZeroCounters) {
  GameData& gd = GameData::Instance();
  EXPECT_EQ(gd.GetGoldNum(), 0);
  EXPECT_EQ(gd.GetHeartNum(), 0);
  EXPECT_EQ(gd.GetStarNum(), 0);
  EXPECT_EQ(gd.GetLevelNum(), 1);
  DressPerson onDisk;
  ASSERT_TRUE(onDisk.ParseFromString(ReadFile(SavePath())));
  ASSERT_EQ(onDisk.person_size(), 7);
  // Protobuf leaves out a number field that holds its default, so a record whose dressnum is 0
  // takes no bytes at all.
  EXPECT_EQ(onDisk.person(0).ByteSizeLong(), 0u) << "record 0 is an empty entry";
  for (int i = 1; i < 7; ++i) {
    DressData only;
    only.set_dressnum(i);
    // Comparing whole serialized records also proves that no field besides dressnum was seeded.
    EXPECT_EQ(onDisk.person(i).SerializeAsString(), only.SerializeAsString()) << "record " << i;
  }
}

// Rows sit on both sides of a step where the exact limit matters: 5999 stars is still level 4 and
// 6000 is level 5. The last row shows that the level stops at 10.
TEST_F(ProgressTest, LevelFollowsTheStarThresholds) {
  const std::pair<int, int> cases[] = {{0, 1},     {599, 1},   {600, 2},   {1999, 2},  {2000, 3},
                                       {5999, 4},  {6000, 5},  {13999, 6}, {14000, 7}, {23999, 8},
                                       {24000, 9}, {27999, 9}, {28000, 10}, {900000, 10}};
  GameData& gd = GameData::Instance();
  for (auto [stars, level] : cases) {
    // The preference is written behind the back of GameData, and one instance serves all rows, so
    // GetLevelNum has to work from the stored value each time and not from a copy taken at start.
    Prefs::Shared().SetInt("StarNum", stars);
    EXPECT_EQ(gd.GetLevelNum(), level) << stars << " stars";
  }
}

// Gold ends at 120 - 20 = 100. Hearts end at 5 - 8 = -3, so there is no clamp at zero. 700 stars
// lie between 600 and 1999, which is level 2.
TEST_F(ProgressTest, CountersPersistAndAllowNegativeBalances) {
  GameData& gd = GameData::Instance();
  gd.ChangeGoldNum(120);
  gd.ChangeGoldNum(-20);
  gd.ChangeHeartNum(5);
  gd.ChangeHeartNum(-8);
  gd.ChangeStarNum(700);
  // Reads the preference directly to show that the change reached the store and not just the
  // GameData object.
  EXPECT_EQ(Prefs::Shared().GetInt("GoldNum"), 100);
  EXPECT_EQ(gd.GetHeartNum(), -3);
  EXPECT_EQ(gd.GetLevelNum(), 2);
}

TEST_F(ProgressTest, NamedDressedBoySurvivesSaveAndReloadAndZeroedFieldsVanish) {
  {
    GameData& gd = GameData::Instance();
    // Despite its name this call selects: it points currentDress at record 3, and the setters
    // below then edit that record in place.
    gd.GetCurrentDressNum(3);
    gd.currentDress->set_boyname("Léo");
    gd.currentDress->set_hasdressed(true);
    // A first save with 7 puts the field on disk, so the second save has to make it disappear.
    // Saving 0 alone would not show that an old value is dropped.
    gd.currentDress->set_hairnum(7);
    gd.playerData.SaveData();
    gd.currentDress->set_hairnum(0);
    gd.playerData.SaveData();
  }
  // Dropping the instance forces the next Instance call to read the file. The block above ends
  // first because its reference must not be used after this point.
  Singleton<GameData>::ResetForTests();
  GameData& again = GameData::Instance();
  EXPECT_TRUE(again.playerData.HaveDatas);
  const DressData& r = again.playerData.data().person(3);
  EXPECT_EQ(r.boyname(), "Léo");
  EXPECT_TRUE(r.hasdressed());
  DressData expect;
  expect.set_dressnum(3);
  expect.set_hasdressed(true);
  expect.set_boyname("Léo");
  EXPECT_EQ(r.SerializeAsString(), expect.SerializeAsString()) << "hairNum 0 is not written";
}

TEST_F(ProgressTest, UnknownFieldsOfANewerVersionAreWrittenBack) {
  DressPerson band;
  for (int i = 0; i < 7; ++i) band.add_person()->set_dressnum(i);
  std::string bytes = band.SerializeAsString();
  // Record 2 gains field 40 (varint 9) from a later version: re-encode it by hand.
  DressPerson withExtra;
  for (int i = 0; i < 7; ++i) {
    std::string rec = band.person(i).SerializeAsString();
    if (i == 2) rec += std::string("\xC0\x02\x09", 3);  // tag (40 << 3 | 0) = 320 = C0 02
    DressData d;
    // Parsing keeps field 40 as an unknown field of the message, so copying the message into the
    // band carries the field along.
    ASSERT_TRUE(d.ParseFromString(rec));
    *withExtra.add_person() = d;
  }
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // first Instance call loads them.
  std::ofstream(SavePath(), std::ios::binary) << withExtra.SerializeAsString();
  GameData& gd = GameData::Instance();
  gd.playerData.SaveData();
  const std::string written = ReadFile(SavePath());
  EXPECT_NE(written.find(std::string("\xC0\x02\x09", 3)), std::string::npos);
  // Full equality can hold because the extra bytes were appended behind the known fields, which is
  // also where protobuf writes unknown ones.
  EXPECT_EQ(written, withExtra.SerializeAsString());
}

TEST_F(ProgressTest, DamagedFileIsKeptAsideAndReadableRecordsAreKept) {
  // Seven records, the boy in slot 1 named; then the tail of the file is cut off.
  DressPerson band;
  for (int i = 0; i < 7; ++i) band.add_person()->set_dressnum(i);
  band.mutable_person(1)->set_boyname("Max");
  band.mutable_person(1)->set_hasdressed(true);
  std::string bytes = band.SerializeAsString();
  // The payload of record 6 is at least one tag byte and one value byte, so cutting two bytes
  // damages that record alone. Records 0 to 5 stay complete and readable.
  bytes.resize(bytes.size() - 2);
  std::ofstream(SavePath(), std::ios::binary) << bytes;
  // The capture has to exist before Instance, since the message is logged during the load.
  LogCapture log;
  GameData& gd = GameData::Instance();
  EXPECT_TRUE(log.Contains("kept aside"));
  ASSERT_EQ(gd.playerData.data().person_size(), 7);
  EXPECT_EQ(gd.playerData.data().person(1).boyname(), "Max");
  // Record 6 lost its number in the cut, so for i = 6 the value must come from the repair and not
  // from the file.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(gd.playerData.data().person(i).dressnum(), i);
  bool asideFound = false;
  for (auto& e : std::filesystem::directory_iterator(dir / "data"))
    if (e.path().filename().string().find("GameProto.txt.damaged-") == 0) {
      asideFound = true;
      EXPECT_EQ(ReadFile(e.path().string()), bytes) << "the damaged file is kept byte for byte";
    }
  EXPECT_TRUE(asideFound);
  // No save was asked for, so a complete file here shows that loading itself wrote the repaired
  // band back.
  DressPerson onDisk;
  ASSERT_TRUE(onDisk.ParseFromString(ReadFile(SavePath())));
  EXPECT_EQ(onDisk.person_size(), 7);
}

// The order under test is that the repaired band must be on disk before the damaged file is
// treated as a spare copy. While writing fails, the damaged file is the sole record on disk and
// must stay untouched.
TEST_F(ProgressTest, RepairedBandThatCannotBeWrittenLeavesTheDamagedFileAndPlaysFromMemory) {
  DressPerson band;
  for (int i = 0; i < 7; ++i) band.add_person()->set_dressnum(i);
  band.mutable_person(3)->set_boyname("Leo");
  band.mutable_person(3)->set_hasdressed(true);
  std::string bytes = band.SerializeAsString();
  bytes.resize(bytes.size() - 2);
  std::ofstream(SavePath(), std::ios::binary) << bytes;
  // Every write of the wardrobe fails, as on a full disk: its temp file cannot be made.
  std::filesystem::create_directory(SavePath() + ".tmp");
  // A directory under the temp file's name cannot be opened for writing, and the file inside keeps
  // a plain remove from clearing it away.
  std::ofstream(SavePath() + ".tmp/blocker") << "x";
  auto asides = [&] {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir / "data"))
      if (e.path().filename().string().find("GameProto.txt.damaged-") == 0) out.push_back(e.path().string());
    return out;
  };

  // The second launch must find the same damaged bytes as the first and repair them again, which
  // shows that a failed repair costs nothing however often it is repeated.
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    Singleton<GameData>::ResetForTests();
    LogCapture log;
    GameData& gd = GameData::Instance();
    EXPECT_TRUE(log.Contains("plays from memory"));
    ASSERT_EQ(gd.playerData.data().person_size(), 7);
    EXPECT_EQ(gd.playerData.data().person(3).boyname(), "Leo");
    EXPECT_TRUE(gd.GetFirstDress());
    EXPECT_EQ(ReadFile(SavePath()), bytes) << "the damaged file stays in its place";
    // A copy made before the write succeeded would pile up, one more for each launch.
    EXPECT_TRUE(asides().empty());
  }

  // Space again: the next save writes the repaired band, then keeps the damaged copy.
  std::filesystem::remove_all(SavePath() + ".tmp");
  // This is still the instance of the second launch, so the repaired band it saves comes from
  // memory.
  GameData& gd = GameData::Instance();
  LogCapture log;
  ASSERT_TRUE(gd.playerData.SaveData());
  EXPECT_TRUE(log.Contains("kept aside"));
  DressPerson onDisk;
  ASSERT_TRUE(onDisk.ParseFromString(ReadFile(SavePath())));
  ASSERT_EQ(onDisk.person_size(), 7);
  EXPECT_EQ(onDisk.person(3).boyname(), "Leo");
  const auto kept = asides();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept[0]), bytes);
  // After the first good save the file in place is healthy, so there is nothing left to put aside.
  ASSERT_TRUE(gd.playerData.SaveData());
  EXPECT_EQ(asides().size(), 1u) << "one copy, not one per save";
}

// Unlike the file with a cut tail, this one yields no readable record, so the band is seeded again
// and HaveDatas stays false.
TEST_F(ProgressTest, GarbageFileStartsAsAFirstLaunch) {
  std::ofstream(SavePath(), std::ios::binary) << std::string("\xFF\xFF\xFF\xFF not a band", 15);
  GameData& gd = GameData::Instance();
  ASSERT_EQ(gd.playerData.data().person_size(), 7);
  EXPECT_FALSE(gd.playerData.HaveDatas);
  EXPECT_FALSE(gd.GetFirstDress());
}

TEST_F(ProgressTest, SavingReplacesTheFileAtomically) {
  GameData& gd = GameData::Instance();
  const std::string before = ReadFile(SavePath());
  // A save that cannot write its temp file must leave the old band alone.
  std::filesystem::create_directory(SavePath() + ".tmp");
  std::ofstream(SavePath() + ".tmp/blocker") << "x";
  gd.currentDress = gd.playerData.data().mutable_person(2);
  // The edit changes memory alone, and makes the band differ from the file so that the later
  // comparison with the old bytes means something.
  gd.currentDress->set_hatnum(4);
  LogCapture log;
  EXPECT_FALSE(gd.playerData.SaveData());
  EXPECT_TRUE(log.Contains("cannot write"));
  EXPECT_EQ(ReadFile(SavePath()), before);
  std::filesystem::remove_all(SavePath() + ".tmp");
  // The failed save left the edit in memory, so simply saving again is enough to get it to disk.
  EXPECT_TRUE(gd.playerData.SaveData());
  EXPECT_NE(ReadFile(SavePath()), before);
}

// Record pointers are compared, not contents. That works because no record is added to the list
// after it is fetched, so the addresses stay the same.
TEST_F(ProgressTest, NextAndFirstDressedBoy) {
  GameData& gd = GameData::Instance();
  auto& list = *gd.playerData.data().mutable_person();
  EXPECT_FALSE(gd.GetFirstDress());
  // An index outside the list selects record 0 instead of leaving currentDress unset.
  gd.GetCurrentDressNum(-1);
  EXPECT_EQ(gd.currentDress, &list[0]);

  list[5].set_hasdressed(true);
  gd.GetCurrentDressNum(5);
  gd.GetNextDressData();
  EXPECT_EQ(gd.currentDress, &list[5]) << "only the current boy dressed: unchanged";

  list[2].set_hasdressed(true);
  // From 5 the search passes the undressed record 6, goes round to 0 and stops at 2.
  gd.GetNextDressData();
  EXPECT_EQ(gd.currentDress, &list[2]) << "wraps from 5 to 2";
  gd.GetNextDressData();
  EXPECT_EQ(gd.currentDress, &list[5]);

  // Record 0 is not dressed, so GetFirstDress has to move the selection.
  gd.GetCurrentDressNum(0);
  EXPECT_TRUE(gd.GetFirstDress());
  EXPECT_EQ(gd.currentDress, &list[2]) << "an undressed current boy moves to the first dressed one";
}

// The four combinations give true just once, for a request of true with the switch on.
TEST_F(ProgressTest, AdvertsOnSceneChangeNeedBothTheRequestAndTheSwitch) {
  GameData& gd = GameData::Instance();
  auto* gm = h.world().CreateObject("GameManager")->AddComponent<GameManager>();
  for (bool sw : {true, false}) {
    gm->isshowCSJ = sw;
    EXPECT_FALSE(gd.isshowADs(false));
    EXPECT_EQ(gd.isshowADs(true), sw);
  }
}

// SetisShowEvalute arms the check, and gaining focus later decides by the time that has passed. 5
// seconds are too few, 12 are enough, and losing focus does not count even after 600.
TEST_F(ProgressTest, ReturningFromTheRatingPageCountsAfterElevenSeconds) {
  auto* gm = h.world().CreateObject("GameManager")->AddComponent<GameManager>();
  struct Case {
    int awaySeconds;
    bool focusGained;
    int evalute;
  };
  const Case cases[] = {{5, true, 0}, {12, true, 1}, {600, true, 1}, {600, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awaySeconds);
    // A row that counted leaves 1 behind, which would make a later row pass or fail for the wrong
    // reason.
    Prefs::Shared().DeleteKey("Evalute");
    gm->SetisShowEvalute();
    // Moves the clock by hand, so the test covers ten minutes without waiting.
    WallClock::Advance(c.awaySeconds);
    h.world().NotifyFocus(c.focusGained);
    EXPECT_EQ(Prefs::Shared().GetInt("Evalute"), c.evalute);
    // The flag drops when the visit is counted and otherwise stays up, so a return that was too
    // early does not use up the request.
    EXPECT_EQ(gm->isshowEvalute, c.evalute == 0);
    gm->isshowEvalute = false;
  }
}

// The object is built on its own, without a world, so the values seen are the ones it is
// constructed with. The expected ones come from the build as macros.
TEST_F(ProgressTest, GameManagerStartsWithTheBuildsSwitches) {
  GameManager gm;
  EXPECT_EQ(gm.isChild, BS_WANT_IS_CHILD != 0);
  EXPECT_EQ(gm.bundleID, BS_WANT_BUNDLE_ID);
  EXPECT_EQ(gm.isshowCSJ, BS_WANT_SHOW_INTERSTITIALS != 0);
}

TEST_F(ProgressTest, GameManagerSavesTheWardrobeWhenDestroyed) {
  GameData& gd = GameData::Instance();
  auto* go = h.world().CreateObject("GameManager");
  go->AddComponent<GameManager>();
  // Changed in memory and not saved, so the name can reach the disk only through the destruction
  // below.
  gd.playerData.data().mutable_person(6)->set_boyname("Zed");
  LogCapture log;
  h.world().Destroy(go);
  // The frame gives the world its chance to carry out the destruction that was requested.
  h.Frame();
  EXPECT_TRUE(log.Contains("Ondestroy================"));
  DressPerson onDisk;
  ASSERT_TRUE(onDisk.ParseFromString(ReadFile(SavePath())));
  EXPECT_EQ(onDisk.person(6).boyname(), "Zed");
}

}  // namespace
}  // namespace bs
