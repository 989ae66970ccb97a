// A fresh game process in a temp folder: data dir, preferences, singletons and
// the game's world, all reset for each test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/game_world.h"
#include "core/language_manager.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "tests/support/harness.h"

namespace bs::test {

// SetUp and TearDown mirror each other, so a test that derives from this and overrides SetUp has
// to call this one first.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id make the folder unique, so tests running in parallel processes
    // do not delete each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("bs_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    Paths::SetPersistentData((dir / "data").string());
    // The database lies inside the data folder, which therefore has to be created first.
    Prefs::Shared().Open((dir / "data" / "prefs.db").string());
    SetGameWorld(&h.world());
    Singleton<GameData>::ResetForTests();
    AudioPlayer::ResetForTests();
    LanguageManager::ResetForTests();
  }
  void TearDown() override {
    // The world is emptied while wardrobe, preferences and folder still exist, because a
    // GameManager saves the wardrobe when it is destroyed.
    h.world().Clear();
    SetGameWorld(nullptr);
    Singleton<GameData>::ResetForTests();
    AudioPlayer::ResetForTests();
    LanguageManager::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    std::filesystem::remove_all(dir);
  }
  std::string SavePath() const { return (dir / "data" / "GameProto.txt").string(); }

  std::filesystem::path dir;
  Harness h;
};

}  // namespace bs::test
