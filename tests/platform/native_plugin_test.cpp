// The desktop plug-in behind the bridge: identifiers, permission answers
// delivered later to the named object, the desktop album copy and its
// refusals, and the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/registry.h"
#include "engine/render/png.h"
#include "engine/storage/paths.h"
#include "platform/desktop_plugin.h"
#include "tests/platform/platform_fixture.h"

namespace bs::test {
namespace {

namespace fs = std::filesystem;

// Takes the plug-in's answers like the game's "[PluginManager]" does.
class AnswerTaker final : public Component {
  BS_COMPONENT(AnswerTaker)
 public:
  std::vector<std::string> heard;
  // Runs parallel to heard: frames[i] is the frame in which heard[i] arrived, to be compared with
  // the frame of the request.
  std::vector<std::uint64_t> frames;
  void onPermissionGranted(std::string code) { Note("granted " + code); }
  void onPermissionDenied(std::string code) { Note("denied " + code); }
  static void Register() {
    // Lives as long as the process, so each test can call Register first without registering the
    // two handlers again.
    static bool done = false;
    if (done) return;
    done = true;
    BS_HANDLER(AnswerTaker, onPermissionGranted);
    BS_HANDLER(AnswerTaker, onPermissionDenied);
  }

 private:
  void Note(std::string s) {
    heard.push_back(std::move(s));
    frames.push_back(world().time().frameCount);
  }
};

// Asks for the permission from inside a frame's updates, as a screen would.
class AskingScreen final : public Component {
  BS_COMPONENT(AskingScreen)
 public:
  // Zero doubles as "not asked yet", which is why the test insists on a non-zero value after the
  // first frame.
  std::uint64_t askedAt = 0;

 protected:
  void Update() override {
    // Without this return the screen would ask again every frame, and the check for exactly one
    // answer would mean nothing.
    if (askedAt) return;
    askedAt = world().time().frameCount;
    // The kinds of the arguments matter as well as their values: the code is a 32-bit integer and
    // comes first, the 64-bit one second. The code returns in the answer, as in "granted 100".
    NativeBridge::Get().GetStaticObject(kPermissionHelperClass)->Call(
        "requestRuntimePermissionsForKestrel", {std::int32_t{100}, std::int64_t{8388608}});
  }
};

NativeObjectRef Helper() { return NativeBridge::Get().GetStaticObject(kPermissionHelperClass, "instance"); }
NativeObjectRef Internal() { return NativeBridge::Get().GetStaticObject(kInternalInterfaceClass, "instance"); }

TEST(DesktopPlugin, PermissionAnswerArrivesOnALaterFrameAtTheNamedObject) {
  AnswerTaker::Register();
  for (bool grant : {true, false}) {
    SCOPED_TRACE(grant ? "granted" : "denied");
    PlatformWorld w;
    Settings().grantPermissions = grant;
    // Has the same component and is created first, so an answer sent by component type, or to the
    // first object found, would land here instead of at the named one.
    auto* decoy = w.world().CreateObject("Someone else")->AddComponent<AnswerTaker>();
    auto* taker = w.world().CreateObject("[PluginManager]")->AddComponent<AnswerTaker>();
    // Names the object that answers go to, so it has to come before the screen asks.
    Helper()->Call("setVorbelName", {std::string("[PluginManager]")});
    auto* screen = w.world().CreateObject("screen")->AddComponent<AskingScreen>();
    w.h.Frame();  // the screen asks during this frame's updates
    ASSERT_NE(screen->askedAt, 0u);
    EXPECT_TRUE(taker->heard.empty()) << "answered inside the request's own frame";
    w.h.Frame();
    EXPECT_EQ(taker->heard, std::vector<std::string>{grant ? "granted 100" : "denied 100"});
    ASSERT_EQ(taker->frames.size(), 1u);
    EXPECT_GT(taker->frames[0], screen->askedAt);
    // The answer is already in by now; the extra second is there to catch a second one.
    w.h.Run(1);
    EXPECT_EQ(taker->heard.size(), 1u) << "exactly one answer per request";
    EXPECT_TRUE(decoy->heard.empty());
  }
}

// The taker exists from the start and a receiver is named after the first call, so the silence
// comes from how each request was made and not from a lack of anyone to hear it.
TEST(DesktopPlugin, RequestsWithTheWrongShapeOrNoReceiverGoUnanswered) {
  AnswerTaker::Register();
  PlatformWorld w;
  auto* taker = w.world().CreateObject("[PluginManager]")->AddComponent<AnswerTaker>();
  LogCapture log;
  // Before setVorbelName nobody is there to answer.
  Helper()->Call("requestRuntimePermissionsForKestrel", {std::int32_t{100}, std::int64_t{8388608}});
  Helper()->Call("setVorbelName", {std::string("[PluginManager]")});
  // Arguments in the wrong order or of the wrong kinds are refused.
  Helper()->Call("requestRuntimePermissionsForKestrel", {std::int64_t{8388608}, std::int32_t{100}});
  Helper()->Call("requestRuntimePermissionsForKestrel", {std::int32_t{100}});
  // The method name lacks the word "Permissions", so the lookup by name fails although the
  // arguments are the right ones.
  Helper()->Call("requestRuntimeForKestrel", {std::int32_t{100}, std::int64_t{8388608}});
  // Answers come on a later frame, so checking at once would pass even with one still on its way.
  w.h.Run(0.5);
  EXPECT_TRUE(taker->heard.empty());
  EXPECT_TRUE(log.Contains("does not take (long, int)"));
  EXPECT_TRUE(log.Contains("has no method requestRuntimeForKestrel"));
  EXPECT_EQ(NativeBridge::Get().GetStaticObject("com.common.android.ext.Missing"), nullptr);
}

TEST(DesktopPlugin, IdentifiersComeFromTheSettings) {
  PlatformWorld w;
  // Sets three identifiers only. It must run before the table below, whose first column is read
  // from the interface while the table is built.
  ASSERT_TRUE(LoadPlatformSettingsText(R"({"ids": {"googleAppId": "app-123", "googleRewardId": "rw-9",
                                          "vungleInterstitialId": "vi-2"}})",
                                       "test"));
  const AdsInterface& ai = AdsInterface::Instance();
  const AdUnitIds& ids = Settings().ids;
  const std::pair<std::string, std::string> cases[] = {
      {ai.GetGoogleAppID(), "app-123"},
      {ai.GetGoogleBannerID(), ids.googleBannerId},
      {ai.GetGoogleInterstitialID(), ids.googleInterstitialId},
      {ai.GetGoogleRewardID(), "rw-9"},
      {ai.GetGoogleRewardInterstitialAdID(), "rw-9"},
      {ai.GetVungleAdAppID(), ids.vungleAppId},
      {ai.GetVungleAdInterstitialID(), "vi-2"},
      {ai.GetVungleAdRewardID(), ids.vungleRewardId},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // Asks the plug-in through the bridge instead of through AdsInterface; both ways must give the
  // same banner identifier.
  EXPECT_EQ(Internal()->CallText("GetGoogleBannerId"), ids.googleBannerId);
}

TEST(PlatformSettings, BrokenFilesChangeNothingAndUnsafeFolderNamesAreRefused) {
  PlatformWorld w;
  const std::string before = Settings().ids.googleAppId;
  // A good identifier stands beside an "admob" of the wrong type. As googleAppId keeps its old
  // value afterwards, a refused file is not applied even in part.
  EXPECT_FALSE(LoadPlatformSettingsText(R"({"ids": {"googleAppId": "new"}, "admob": "yes"})", "test"));
  EXPECT_FALSE(LoadPlatformSettingsText("{not json", "test"));
  EXPECT_EQ(Settings().ids.googleAppId, before);
  for (const char* bad : {"../Desktop", "a/b", "..", ""}) {
    // A bad folder name does not refuse the file: loading succeeds and the folder stays "Band
    // Stars". The name becomes a folder under the pictures folder, so a slash or ".." could put
    // the album somewhere else.
    EXPECT_TRUE(LoadPlatformSettingsText(std::string(R"({"albumFolder": ")") + bad + "\"}", "test"));
    EXPECT_EQ(Settings().albumFolder, "Band Stars") << bad;
  }
  EXPECT_TRUE(LoadPlatformSettingsText(
      R"({"grantPermissions": false, "adverts": {"loadDelay": 2, "fill": {"rewarded": false}, "failLoads": {"banner": 3}}})",
      "test"));
  EXPECT_FALSE(Settings().grantPermissions);
  EXPECT_EQ(Settings().adverts.loadDelay, 2);
  EXPECT_FALSE(Settings().adverts.fill[static_cast<std::size_t>(adsim::AdKind::Rewarded)]);
  // The file names only "rewarded" under "fill", so the other kinds of advert keep their setting.
  EXPECT_TRUE(Settings().adverts.fill[static_cast<std::size_t>(adsim::AdKind::Banner)]);
  EXPECT_EQ(Settings().adverts.failLoads[static_cast<std::size_t>(adsim::AdKind::Banner)], 3);
}

TEST(PlatformSettings, NumbersOutsideTheirFieldsRangeAreRefusedByFileAndField) {
  PlatformWorld w;
  // Once converted to int unchecked: undefined behaviour.
  const std::string repro = std::string(BS_SOURCE_DIR) + "/tests/fuzz/repro/platform_settings/platform-huge-int.json";
  {
    LogCapture log;
    // Loading succeeds although the number is refused: the field keeps its value of 2, and the log
    // names the file, the field, the value and the allowed range.
    EXPECT_TRUE(LoadPlatformSettings(repro));
    EXPECT_EQ(Settings().bannerPos, 2);
    EXPECT_TRUE(log.Contains(repro + ": bannerPos 3e+59 is not a whole number in 1..2"));
  }
  const auto kBanner = static_cast<std::size_t>(adsim::AdKind::Banner);
  // Each row breaks one field: below the range, above it, or a fraction where a whole number is
  // needed. -2147483649 is one less than the smallest 32-bit integer and 18446744073709551615 is
  // the largest unsigned 64-bit one, so a narrowing conversion before the range check could turn
  // them into something else. 3601 is one past the 3600 accepted for rewardedSeconds further down.
  const struct {
    const char* json;
    const char* field;
  } refused[] = {
      {R"({"bannerPos": 0})", "bannerPos"},
      {R"({"bannerPos": 1.5})", "bannerPos"},
      {R"({"bannerPos": -2147483649})", "bannerPos"},
      {R"({"bannerPos": 18446744073709551615})", "bannerPos"},
      {R"({"adverts": {"loadDelay": -1}})", "adverts.loadDelay"},
      {R"({"adverts": {"rewardedSeconds": 1e300}})", "adverts.rewardedSeconds"},
      {R"({"adverts": {"interstitialSeconds": 3601}})", "adverts.interstitialSeconds"},
      {R"({"adverts": {"rewardAmount": -5}})", "adverts.rewardAmount"},
      {R"({"adverts": {"failLoads": {"banner": 1e10}}})", "adverts.failLoads.banner"},
      {R"({"adverts": {"failLoads": {"banner": 0.5}}})", "adverts.failLoads.banner"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.json);
    // Each row starts from the defaults, so a value let through by one row cannot affect the
    // checks of the next.
    ResetPlatformSettings();
    LogCapture log;
    EXPECT_TRUE(LoadPlatformSettingsText(c.json, "platform.json"));
    EXPECT_TRUE(log.Contains(std::string("platform.json: ") + c.field + " "));
    EXPECT_EQ(Settings().bannerPos, 2);
    EXPECT_EQ(Settings().adverts.loadDelay, 1.0);
    EXPECT_EQ(Settings().adverts.rewardedSeconds, 10.0);
    EXPECT_EQ(Settings().adverts.interstitialSeconds, 5.0);
    EXPECT_EQ(Settings().adverts.rewardAmount, 1.0);
    EXPECT_EQ(Settings().adverts.failLoads[kBanner], 0);
  }
  // The other fields of the file are still read; the ends of a range are in it.
  ResetPlatformSettings();
  // bannerPos 7 is dropped alone, while "admob" and the advert numbers from the same text take
  // effect. 0, 3600 and 1000 are ends of their ranges and must be accepted.
  EXPECT_TRUE(LoadPlatformSettingsText(
      R"({"bannerPos": 7, "admob": false, "adverts": {"loadDelay": 0, "rewardedSeconds": 3600, "failLoads": {"banner": 1000}}})",
      "platform.json"));
  EXPECT_FALSE(Settings().admob);
  EXPECT_EQ(Settings().bannerPos, 2);
  EXPECT_EQ(Settings().adverts.loadDelay, 0);
  EXPECT_EQ(Settings().adverts.rewardedSeconds, 3600);
  EXPECT_EQ(Settings().adverts.failLoads[kBanner], 1000);
  EXPECT_TRUE(LoadPlatformSettingsText(R"({"bannerPos": 1})", "platform.json"));
  EXPECT_EQ(Settings().bannerPos, 1);
  // A wrong type refuses the whole text, unlike a number out of range, which costs only its own
  // field.
  EXPECT_FALSE(LoadPlatformSettingsText(R"({"bannerPos": "top"})", "platform.json")) << "not a number at all";
  // The settings are shared by the whole process, so the changed values are put back before
  // another test runs.
  ResetPlatformSettings();
}

TEST(PlatformSettings, MaskedIdentifiersKeepOnlyTheirEnds) {
  // The long identifier keeps its first four and last four characters, "band" and "-app", with
  // three dots between whatever the length. "short" would be almost fully shown that way, so each
  // of its five characters becomes a star.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"short", "*****"}, {"bandstars-desktop-admob-app", "band...-app"}};
  for (auto [id, want] : cases) EXPECT_EQ(MaskIdentifier(id), want);
}

// A data folder and a pictures folder of our own for each test.
struct AlbumDirs {
  fs::path root, data, pictures, outside;
  AlbumDirs() {
    // The process id and the test name keep test programs running side by side, and tests within
    // one program, out of each other's folders.
    root = fs::temp_directory_path() / ("bs_album_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    data = root / "data";
    pictures = root / "pictures";
    // Stands for the rest of the disk: it lies beside the data folder, so files here are ones the
    // game did not write.
    outside = root / "outside";
    fs::create_directories(data / "GamePicture");
    fs::create_directories(outside);
    Paths::SetPersistentData(data.string());
    Paths::SetPictures(pictures.string());
  }
  ~AlbumDirs() {
    Paths::ResetOverrides();
    std::error_code ec;
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
  }
};

// A real encoded picture is needed because the album copy looks at the content and not just the
// file name. The buffer holds 4 x 3 pixels of four bytes, 48 in all.
std::vector<std::uint8_t> SomePng() {
  Image img;
  img.width = 4;
  img.height = 3;
  img.rgba.assign(4 * 3 * 4, 200);
  return EncodePng(img);
}

void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, so a missing copy shows up as a failed comparison.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DesktopAlbum, RefreshCopiesASavedPictureIntoTheDesktopAlbum) {
  PlatformWorld w;
  AlbumDirs dirs;
  const auto png = SomePng();
  const fs::path albumPic = dirs.data / "GamePicture" / "20240305140709.png";
  const fs::path savedPic = dirs.data / "20240305140710.png";  // "save to album" writes beside the data
  WriteBytes(albumPic, png);
  WriteBytes(savedPic, png);
  Internal()->Call("refreshDCIM", {albumPic.string()});
  Internal()->Call("refreshDCIM", {savedPic.string()});
  const fs::path album = dirs.pictures / "Band Stars";
  EXPECT_EQ(ReadBytes(album / "20240305140709.png"), png);
  EXPECT_EQ(ReadBytes(album / "20240305140710.png"), png);
  EXPECT_TRUE(fs::exists(albumPic)) << "the game's own copy stays";
  EXPECT_EQ(Internal()->CallText("getSdCardPath"), album.string());

  // The same name again replaces the album copy (two saves in one second).
  auto other = SomePng();
  // One byte after the end of the picture makes the content differ while the file still passes as
  // a PNG.
  other.push_back(0);
  WriteBytes(albumPic, other);
  Internal()->Call("refreshDCIM", {albumPic.string()});
  EXPECT_EQ(ReadBytes(album / "20240305140709.png"), other);

  // Odd characters never reach the album's file name.
  const fs::path odd = dirs.data / "GamePicture" / "my pic;rm -rf.png";
  WriteBytes(odd, png);
  auto copied = CopyIntoDesktopAlbum(odd.string());
  ASSERT_TRUE(copied);
  // The two spaces and the semicolon each become an underscore, while letters, the dash and the
  // dot before "png" stay.
  EXPECT_EQ(fs::path(*copied).filename(), "my_pic_rm_-rf.png");
  const fs::path hidden = dirs.data / "GamePicture" / "..secret.png";
  WriteBytes(hidden, png);
  copied = CopyIntoDesktopAlbum(hidden.string());
  ASSERT_TRUE(copied);
  // The leading dots are dropped, so the copy is neither a hidden file nor a name that starts like
  // a step to the parent folder.
  EXPECT_EQ(fs::path(*copied).filename(), "secret.png");
}

TEST(DesktopAlbum, RefreshRefusesFilesTheGameDidNotWrite) {
  PlatformWorld w;
  AlbumDirs dirs;
  const auto png = SomePng();
  WriteBytes(dirs.outside / "private.png", png);
  WriteBytes(dirs.data / "GamePicture" / "notes.txt", {'h', 'i'});
  // Nine bytes, one more than the eight of a PNG signature, so the file has to fail on its content
  // and not for being too short.
  WriteBytes(dirs.data / "GamePicture" / "fake.png", {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', '!'});
  // The link has a good name in the right folder, but its target lies outside, so a check of the
  // path's text alone would let it through.
  fs::create_symlink(dirs.outside / "private.png", dirs.data / "GamePicture" / "link.png");
  const std::string cases[] = {
      (dirs.outside / "private.png").string(),
      (dirs.data / "GamePicture" / ".." / ".." / "outside" / "private.png").string(),
      (dirs.data / "GamePicture" / "link.png").string(),
      (dirs.data / "GamePicture" / "notes.txt").string(),
      (dirs.data / "GamePicture" / "fake.png").string(),
      (dirs.data / "GamePicture" / "missing.png").string(),
      (dirs.data / "GamePicture").string(),
      "",
  };
  for (const std::string& src : cases) {
    SCOPED_TRACE(src);
    LogCapture log;
    EXPECT_FALSE(CopyIntoDesktopAlbum(src));
    EXPECT_TRUE(log.Contains("desktop album: "));
    // The same request by way of the bridge, which gives no result to check here; the empty album
    // at the end shows that it copied nothing.
    Internal()->Call("refreshDCIM", {src});
  }
  const fs::path album = dirs.pictures / "Band Stars";
  // Both outcomes are fine: the folder was never made, or it was made and nothing was put in it.
  EXPECT_TRUE(!fs::exists(album) || fs::is_empty(album));
}

}  // namespace
}  // namespace bs::test
