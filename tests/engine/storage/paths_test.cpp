#include "engine/storage/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEnvNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                                     "XDG_PICTURES_DIR"};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kEnvNames) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::string tmpl = (fs::temp_directory_path() / "bs-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    tmp_ = tmpl;
    Paths::ResetOverrides();
    Paths::SetAppFolder("bandstars");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    Paths::ResetOverrides();
    std::error_code ec;
    fs::remove_all(tmp_, ec);
  }

  // "{T}" in test data stands for this test's temporary folder.
  std::string Expand(std::string s) const {
    for (auto at = s.find("{T}"); at != std::string::npos; at = s.find("{T}")) s.replace(at, 3, tmp_);
    return s;
  }

  void WriteFile(const std::string& path, const std::string& text) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }

  std::map<std::string, std::optional<std::string>> saved_;
  std::string tmp_;
};

enum class Dir { Data, Cache, Pictures };

std::string Get(Dir d) {
  switch (d) {
    case Dir::Data: return Paths::PersistentData();
    case Dir::Cache: return Paths::TemporaryCache();
    case Dir::Pictures: return Paths::Pictures();
  }
  return {};
}

TEST_F(PathsTest, FoldersFollowTheEnvironment) {
  struct Case {
    const char* what;
    Dir dir;
    std::vector<std::pair<const char*, const char*>> env;  // nullptr value: unset
    const char* userDirsFile;                               // written when not null
    const char* userDirsText;
    const char* expected;
  };
  const Case cases[] = {
      {"data from XDG", Dir::Data, {{"XDG_DATA_HOME", "/x/data"}}, nullptr, nullptr, "/x/data/bandstars"},
      {"data fallback", Dir::Data, {{"XDG_DATA_HOME", nullptr}, {"HOME", "/home/kid"}}, nullptr, nullptr,
       "/home/kid/.local/share/bandstars"},
      {"data empty XDG", Dir::Data, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/kid"}}, nullptr, nullptr,
       "/home/kid/.local/share/bandstars"},
      {"data relative XDG ignored", Dir::Data, {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/kid"}}, nullptr,
       nullptr, "/home/kid/.local/share/bandstars"},
      {"cache from XDG", Dir::Cache, {{"XDG_CACHE_HOME", "/x/cache"}}, nullptr, nullptr, "/x/cache/bandstars"},
      {"cache fallback", Dir::Cache, {{"XDG_CACHE_HOME", nullptr}, {"HOME", "/home/kid"}}, nullptr, nullptr,
       "/home/kid/.cache/bandstars"},
      {"pictures from variable", Dir::Pictures, {{"XDG_PICTURES_DIR", "/p/pics"}}, nullptr, nullptr, "/p/pics"},
      {"pictures from config home, $HOME expanded", Dir::Pictures,
       {{"XDG_PICTURES_DIR", nullptr}, {"XDG_CONFIG_HOME", "{T}/cfg"}, {"HOME", "/home/kid"}},
       "{T}/cfg/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/kid/Bilder"},
      {"pictures absolute entry", Dir::Pictures,
       {{"XDG_PICTURES_DIR", nullptr}, {"XDG_CONFIG_HOME", "{T}/cfg"}, {"HOME", "/home/kid"}},
       "{T}/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
      {"pictures from ~/.config", Dir::Pictures,
       {{"XDG_PICTURES_DIR", nullptr}, {"XDG_CONFIG_HOME", nullptr}, {"HOME", "{T}/home"}},
       "{T}/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"${HOME}/Fotos\"\n", "{T}/home/Fotos"},
      {"pictures commented entry ignored", Dir::Pictures,
       {{"XDG_PICTURES_DIR", nullptr}, {"XDG_CONFIG_HOME", "{T}/cfg"}, {"HOME", "/home/kid"}},
       "{T}/cfg/user-dirs.dirs", "#XDG_PICTURES_DIR=\"$HOME/Hidden\"\n", "/home/kid/Pictures"},
      {"pictures without config", Dir::Pictures,
       {{"XDG_PICTURES_DIR", nullptr}, {"XDG_CONFIG_HOME", "{T}/none"}, {"HOME", "/home/kid"}}, nullptr, nullptr,
       "/home/kid/Pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, value] : c.env) {
      if (value) setenv(name, Expand(value).c_str(), 1);
      else unsetenv(name);
    }
    if (c.userDirsFile) WriteFile(Expand(c.userDirsFile), c.userDirsText);
    EXPECT_EQ(Get(c.dir), Expand(c.expected));
    if (c.userDirsFile) fs::remove(Expand(c.userDirsFile));
  }
}

TEST_F(PathsTest, TheProgramNamesItsOwnFolder) {
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  Paths::SetAppFolder("othergame");
  EXPECT_EQ(Paths::PersistentData(), "/x/data/othergame");
  EXPECT_EQ(Paths::TemporaryCache(), "/x/cache/othergame");
  for (const char* bad : {"", "..", "a/b", "/abs"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    Paths::SetAppFolder(bad);
    EXPECT_EQ(Paths::PersistentData(), "/x/data/othergame") << "a bad name never leaves the data home";
    EXPECT_TRUE(log.Contains("refused app folder"));
  }
}

TEST_F(PathsTest, OverridesWinAndEmptyRestoresDefault) {
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  Paths::SetPersistentData("/custom/data");
  Paths::SetTemporaryCache("/custom/cache");
  Paths::SetPictures("/custom/pics");
  Paths::SetStreamingAssets("/custom/stream");
  Paths::SetResources("/custom/res");
  EXPECT_EQ(Paths::PersistentData(), "/custom/data");
  EXPECT_EQ(Paths::TemporaryCache(), "/custom/cache");
  EXPECT_EQ(Paths::Pictures(), "/custom/pics");
  EXPECT_EQ(Paths::StreamingAssets(), "/custom/stream");
  EXPECT_EQ(Paths::Resources(), "/custom/res");
  Paths::SetPersistentData("");
  EXPECT_EQ(Paths::PersistentData(), "/x/data/bandstars");
  EXPECT_EQ(Paths::TemporaryCache(), "/custom/cache");
}

TEST_F(PathsTest, AssetFoldersAreFoundBesideOrAbove) {
  const std::string start = tmp_ + "/build/bin/tests";
  fs::create_directories(start);
  fs::create_directories(tmp_ + "/build/Resources");
  WriteFile(tmp_ + "/build/bin/StreamingAssets", "a file, not a folder");
  fs::create_directories(tmp_ + "/StreamingAssets");

  EXPECT_EQ(Paths::FindFolderUpwards(start, "Resources"), tmp_ + "/build/Resources");
  EXPECT_EQ(Paths::FindFolderUpwards(start, "StreamingAssets"), tmp_ + "/StreamingAssets");
  fs::create_directories(start + "/Resources");
  EXPECT_EQ(Paths::FindFolderUpwards(start, "Resources"), start + "/Resources");
  EXPECT_EQ(Paths::FindFolderUpwards(start, "NoSuchFolderAnywhere-7f3a"), start + "/NoSuchFolderAnywhere-7f3a");
}

TEST_F(PathsTest, ExecutableDirHoldsThisTest) {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(Paths::ExecutableDir(), exe.parent_path().string());
}

TEST(PathsSafety, IsSafeRelative) {
  const struct {
    std::string name;
    bool safe;
  } cases[] = {
      {"photo.png", true},
      {"Photos/band_1.png", true},
      {"./a.png", true},
      {"a/./b", true},
      {"..hidden", true},
      {"name..png", true},
      {"a/.../b", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../x", false},
      {"a/../b", false},
      {"a/..", false},
      {"a/b/../../..", false},
      {"a\\b", false},
      {"..\\x", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Paths::IsSafeRelative(c.name), c.safe) << "'" << c.name << "'";
}

TEST(PathsSafety, JoinSafe) {
  EXPECT_EQ(Paths::JoinSafe("/d", "x/y.png"), std::optional<std::string>("/d/x/y.png"));
  EXPECT_EQ(Paths::JoinSafe("/d/", "y.png"), std::optional<std::string>("/d/y.png"));
  LogCapture log;
  EXPECT_EQ(Paths::JoinSafe("/d", "../../etc/passwd"), std::nullopt);
  EXPECT_TRUE(log.Contains("../../etc/passwd"));
  EXPECT_EQ(Paths::JoinSafe("/d", "/abs"), std::nullopt);
}

TEST_F(PathsTest, EnsureDir) {
  const std::string nested = tmp_ + "/one/two/three";
  EXPECT_TRUE(Paths::EnsureDir(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(Paths::EnsureDir(nested));  // already there
  WriteFile(tmp_ + "/file", "x");
  LogCapture log;
  EXPECT_FALSE(Paths::EnsureDir(tmp_ + "/file/sub"));
  EXPECT_TRUE(log.Contains("cannot create"));
}

}  // namespace
}  // namespace bs
