// The photo album: names from the local time, newest first, deleting by
// position or by file, files that are not ours skipped, and saves written by
// the background worker in the order asked.
#include "platform/picture_manager.h"

#include <filesystem>
#include <fstream>

#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "platform/platform_setup.h"
#include "tests/platform/platform_fixture.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder, pictures folder, preferences and PictureManager. The world
// is a member, so it already exists when SetUp runs. The manager is reset after the paths and
// preferences are in place, so the one a test gets starts out with them.
class PictureManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bs_album_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Paths::SetPersistentData((dir / "data").string());
    Paths::SetPictures((dir / "Pictures").string());
    Prefs::Shared().Open((dir / "data" / "prefs.db").string());
    // The permission flow is its own test; here every save asks at once.
    Prefs::Shared().SetInt("StorageTip", 1);
    Singleton<PictureManager>::ResetForTests();
    RegisterPlatformComponents();
  }
  void TearDown() override {
    // The manager goes first, while its folder and preferences still exist; the folder is deleted
    // last.
    Singleton<PictureManager>::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    fs::remove_all(dir);
  }
  // Only red varies and every other byte is 255, so the red of the first pixel, rgba[0], tells the
  // tests which save they are looking at. PNG is lossless, so the value comes back exactly.
  static Image Solid(int w, int h, std::uint8_t red) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * h * 4, 255);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
    return img;
  }
  void SaveAt(DateTime t, std::uint8_t red, SaveType type = SaveType::SaveToManagePath) {
    // The clock stays at this time until the next call. The name is settled when Save is called,
    // not when the file is written: several saves can be queued at different times and each still
    // gets its own name. Call FinishPendingSaves before looking for the files.
    WallClock::SetFixed(t);
    pm().Save(Solid(8, 6, red), type);
  }
  PictureManager& pm() { return PictureManager::Instance(); }
  std::string Album() const { return (dir / "data" / "GamePicture").string(); }

  test::PlatformWorld platform;
  fs::path dir;
};

TEST_F(PictureManagerTest, PicturesAreNamedByTheLocalTimeOfSaving) {
  const std::pair<DateTime, const char*> cases[] = {{{2024, 3, 5, 14, 7, 9}, "20240305140709.png"},
                                                    {{2026, 12, 31, 23, 59, 58}, "20261231235958.png"},
                                                    {{2025, 1, 1, 0, 0, 0}, "20250101000000.png"}};
  for (const auto& [t, name] : cases) {
    EXPECT_EQ(PictureManager::PictureName(t), name);
    SaveAt(t, 10);
  }
  pm().FinishPendingSaves();
  for (const auto& [t, name] : cases) EXPECT_TRUE(fs::exists(fs::path(Album()) / name)) << name;
}

TEST_F(PictureManagerTest, TwoSavesInOneSecondKeepTheLaterPicture) {
  SaveAt({2024, 3, 5, 14, 7, 9}, 10);
  SaveAt({2024, 3, 5, 14, 7, 9}, 200);
  pm().FinishPendingSaves();
  // Both saves have the same name, so the second replaces the first. Red 200 survives only if the
  // worker writes in the order asked.
  EXPECT_EQ(pm().PictureFiles().size(), 1u);
  auto album = pm().GetAlbum();
  ASSERT_EQ(album.size(), 1u);
  EXPECT_EQ(album[0].texture->ReadPixels().rgba[0], 200);
}

TEST_F(PictureManagerTest, AlbumReadsNewestFirstAndDeletesByPosition) {
  SaveAt({2024, 3, 5, 14, 7, 9}, 1);
  SaveAt({2024, 3, 5, 14, 7, 10}, 2);
  SaveAt({2024, 3, 6, 9, 0, 0}, 3);
  pm().FinishPendingSaves();
  auto reds = [&] {
    std::vector<int> out;
    for (auto& t : pm().GetAllTetures(768, 1024)) out.push_back(t->ReadPixels().rgba[0]);
    return out;
  };
  // Red 3 was saved on 6 March, 2 and 1 a second apart on 5 March. DeletePic counts in this same
  // order, so position 0 removes the 3.
  EXPECT_EQ(reds(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(pm().GetLastestTexture(768, 1024)->ReadPixels().rgba[0], 3);
  auto sprites = pm().GetAllSprites(768, 1024);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0]->pivot, Vec2(0, 0));
  // The picture keeps its own width of 8 although 768 by 1024 was passed in.
  EXPECT_EQ(sprites[0]->rect.width, 8);
  pm().DeletePic(0);
  EXPECT_EQ(reds(), (std::vector<int>{2, 1}));
  pm().DeletePic(5);  // out of range: nothing
  pm().DeletePic(-1);
  EXPECT_EQ(reds(), (std::vector<int>{2, 1}));
}

TEST_F(PictureManagerTest, FilesThatAreNotOurPicturesAreSkippedWithALogLine) {
  SaveAt({2024, 3, 5, 14, 7, 9}, 7);
  pm().FinishPendingSaves();
  const fs::path album(Album());
  std::ofstream(album / "20240101000000.png") << "not a picture";
  {
    // A real picture cut short.
    std::ifstream in(album / "20240305140709.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first half still begins like a PNG, so only decoding it can show that it is broken.
    std::ofstream(album / "20240202000000.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  std::ofstream(album / "holiday.png") << "x";
  fs::create_directories(album / "old");
  SaveAt({2023, 1, 1, 1, 1, 1}, 9);
  pm().FinishPendingSaves();
  // Saved the normal way and then moved, so the subfolder holds a valid picture. Its 2023 name
  // makes it the oldest, which is why it is expected at index 1.
  fs::rename(album / "20230101010101.png", album / "old" / "20230101010101.png");

  LogCapture log;
  auto album_ = pm().GetAlbum();
  ASSERT_EQ(album_.size(), 2u) << "the saved picture and the one in a subfolder";
  EXPECT_EQ(album_[0].texture->ReadPixels().rgba[0], 7);
  EXPECT_EQ(album_[1].path, (album / "old" / "20230101010101.png").string());
  EXPECT_TRUE(log.Contains("skipped 20240101000000.png"));
  EXPECT_TRUE(log.Contains("skipped 20240202000000.png"));
  EXPECT_TRUE(log.Contains("skipped holiday.png"));
}

TEST_F(PictureManagerTest, DeletingRefusesFilesOutsideTheAlbum) {
  const fs::path outside = dir / "data" / "20240101000000.png";
  std::ofstream(outside) << "x";
  EXPECT_FALSE(pm().DeletePicture(outside.string()));
  // This path starts with the album's own but leads back to the data folder, so comparing the
  // beginning of the text is not enough.
  EXPECT_FALSE(pm().DeletePicture(Album() + "/../20240101000000.png"));
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(PictureManagerTest, EverySaveIsHandedToTheDeviceAlbumOnceWritten) {
  std::vector<std::string> saved;
  pm().onSaved = [&](const std::string& path, bool ok) {
    if (ok) saved.push_back(fs::path(path).filename().string());
  };
  SaveAt({2024, 3, 5, 14, 7, 9}, 1, SaveType::SaveToAlbum);
  SaveAt({2024, 3, 5, 14, 7, 11}, 2, SaveType::SaveToManagePath);
  // Waits for the writing only. Reporting through onSaved happens in the next frame on the main
  // thread, so nothing has been heard yet.
  pm().WaitForWorker();
  EXPECT_TRUE(saved.empty()) << "the main-thread part waits for a frame";
  platform.h.Frame();
  EXPECT_EQ(pm().PendingSaves(), 0);
  EXPECT_EQ(saved, (std::vector<std::string>{"20240305140709.png", "20240305140711.png"}));
  // The device album is filled once the permission answer came (a frame later).
  platform.h.Run(0.1);
  const fs::path device = dir / "Pictures" / "Band Stars";
  EXPECT_TRUE(fs::exists(device / "20240305140709.png"));
  EXPECT_TRUE(fs::exists(device / "20240305140711.png"));
  EXPECT_TRUE(fs::exists(dir / "data" / "20240305140709.png")) << "to the device album: beside the data";
  // The SaveToAlbum picture was written beside the data and does not count here, although both
  // pictures reached the device album.
  EXPECT_EQ(pm().PictureFiles().size(), 1u) << "only the kept one is in the game's album";
}

}  // namespace
}  // namespace bs
