// The shared file writer: a replaced file holds the new bytes or, when any
// step fails, exactly the old ones, with nothing left beside it and the
// failure reported with the file's name.
#include "engine/storage/file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bs {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bs-writer-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  fs::path dir_;
};

TEST_F(FileWriterTest, WritesNewAndReplacesOldFilesWhole) {
  struct Case {
    const char* what;
    const char* old;  // nullptr: no file before
    std::initializer_list<std::string_view> parts;
    std::string expected;
  };
  const std::string big(1 << 20, 'x');
  const Case cases[] = {
      {"new file", nullptr, {"hello"}, "hello"},
      {"replaces a longer file", "a much longer old text", {"short"}, "short"},
      {"parts one after another", "old", {"pre", "", "body"}, "prebody"},
      {"empty", "old", {""}, ""},
      {"a megabyte", "old", {big}, big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = dir_ / "file.bin";
    fs::remove(p);
    if (c.old) Write(p, c.old);
    std::string why;
    ASSERT_TRUE(ReplaceFile(p.string(), c.parts, &why)) << why;
    EXPECT_EQ(Read(p), c.expected);
    EXPECT_FALSE(fs::exists(p.string() + ".tmp")) << "nothing left beside it";
  }
}

TEST_F(FileWriterTest, AFailedWriteLeavesTheOldFileAndSaysWhich) {
  const fs::path p = dir_ / "GameProto.txt";
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& p);
    void (*undo)(const fs::path& p);
  };
  const Case cases[] = {
      // The temporary cannot be created where it must go.
      {"temporary blocked", [](const fs::path& q) { fs::create_directories(q.string() + ".tmp/blocker"); },
       [](const fs::path& q) { fs::remove_all(q.string() + ".tmp"); }},
      // The disk fills up part-way through the write.
      {"file size limit reached mid-write",
       [](const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit lim{4096, RLIM_INFINITY};
         getrlimit(RLIMIT_FSIZE, &lim);
         lim.rlim_cur = 4096;
         setrlimit(RLIMIT_FSIZE, &lim);
       },
       [](const fs::path&) {
         rlimit lim{};
         getrlimit(RLIMIT_FSIZE, &lim);
         lim.rlim_cur = lim.rlim_max;
         setrlimit(RLIMIT_FSIZE, &lim);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(p, "the old band");
    c.prepare(p);
    std::string why;
    const bool ok = ReplaceFile(p.string(), std::string(64 * 1024, 'n'), &why);
    c.undo(p);
    EXPECT_FALSE(ok) << "a failure is never reported as success";
    EXPECT_NE(why.find(p.string()), std::string::npos) << why;
    EXPECT_EQ(Read(p), "the old band");
    if (std::string(c.what) != "temporary blocked")
      EXPECT_FALSE(fs::exists(p.string() + ".tmp")) << "the half-written temporary is gone";
  }
}

TEST_F(FileWriterTest, FolderMissingOrTargetAFolderIsReported) {
  std::string why;
  EXPECT_FALSE(ReplaceFile((dir_ / "missing" / "f").string(), "x", &why));
  EXPECT_NE(why.find("missing"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  const fs::path d = dir_ / "taken";
  fs::create_directories(d / "inside");
  why.clear();
  EXPECT_FALSE(ReplaceFile(d.string(), "x", &why)) << "a folder is not replaced by a file";
  EXPECT_NE(why.find("taken"), std::string::npos) << why;
  EXPECT_TRUE(fs::is_directory(d / "inside"));
  EXPECT_FALSE(fs::exists(d.string() + ".tmp"));
}

}  // namespace
}  // namespace bs
