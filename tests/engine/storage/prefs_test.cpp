/*
 * Checks Prefs, a store of int and text values by key, from the caller's side. Tests write through
 * one object and read back through it, then often through a second object on the same file, which
 * separates what the session remembers from what reached the disk. Later tests kill a writing
 * process, damage the file or pass an unusable path, then look at the log and at the files left
 * beside the store. The fixture gives each test a fresh temporary folder.
 */
#include "engine/storage/prefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir_ may take
    // its copy only after the call.
    std::string tmpl = (fs::temp_directory_path() / "bs-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (fs::path(dir_) / "prefs.db").string();
  }
  void TearDown() override {
    // With an error_code, filesystem errors are reported instead of thrown, so failed cleanup does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Files beside the store whose names start with `prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can match only at position 0, which makes rfind a prefix
    // test.
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

  std::string dir_;
  std::string path_;
};

TEST_F(PrefsTest, AbsentKeyReadsZeroEmptyOrFallback) {
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  EXPECT_EQ(p.GetInt("GoldNum"), 0);
  EXPECT_EQ(p.GetString("gameLock1"), "");
  EXPECT_EQ(p.GetInt("GoldNum", 7), 7);
  EXPECT_EQ(p.GetString("gameLock1", "none"), "none");
  EXPECT_FALSE(p.HasKey("GoldNum"));
  EXPECT_TRUE(p.AllEntries().empty());
}

TEST_F(PrefsTest, IntsRoundTripInSessionAndAfterReopen) {
  // The two limits would expose a value narrowed on its way to the file. The fallback 99 used
  // below equals none of these, so a lost key cannot pass as a stored one.
  const struct {
    const char* key;
    int value;
  } cases[] = {{"zero", 0}, {"one", 1}, {"negative", -250}, {"max", INT_MAX}, {"min", INT_MIN}};
  {
    Prefs p;
    ASSERT_TRUE(p.Open(path_));
    for (const auto& c : cases) {
      ASSERT_TRUE(p.SetInt(c.key, c.value)) << c.key;
      EXPECT_EQ(p.GetInt(c.key, 99), c.value) << c.key;
      EXPECT_TRUE(p.HasKey(c.key)) << c.key;
    }
  }
  Prefs reopened;
  ASSERT_TRUE(reopened.Open(path_));
  for (const auto& c : cases) EXPECT_EQ(reopened.GetInt(c.key, 99), c.value) << c.key;
}

TEST_F(PrefsTest, TextsRoundTripInSessionAndAfterReopen) {
  // The nul row needs its explicit length 3, because a string built from the bare literal would
  // end after the first letter.
  const struct {
    const char* key;
    std::string value;
  } cases[] = {
      {"empty", ""},
      {"plain", "hello"},
      {"date", "2026/01/01 12:00:00"},
      {"unicode", "Grüße, 日本語, музыка 🎸"},
      {"lines", "one\ntwo\tthree"},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
  };
  {
    Prefs p;
    ASSERT_TRUE(p.Open(path_));
    for (const auto& c : cases) {
      ASSERT_TRUE(p.SetString(c.key, c.value)) << c.key;
      EXPECT_EQ(p.GetString(c.key, "fallback"), c.value) << c.key;
    }
  }
  Prefs reopened;
  ASSERT_TRUE(reopened.Open(path_));
  for (const auto& c : cases) {
    EXPECT_TRUE(reopened.HasKey(c.key)) << c.key;  // empty text is a value, not absence
    EXPECT_EQ(reopened.GetString(c.key, "fallback"), c.value) << c.key;
  }
}

// Kinds are not converted: the text "12" is not parsed and the number 12 is not printed. A read of
// the wrong kind acts as if the key were absent.
TEST_F(PrefsTest, ReadingTheOtherKindGivesTheFallback) {
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  p.SetString("text", "12");
  p.SetInt("number", 12);
  EXPECT_EQ(p.GetInt("text", -1), -1);
  EXPECT_EQ(p.GetInt("text"), 0);
  EXPECT_EQ(p.GetString("number", "fb"), "fb");
  EXPECT_EQ(p.GetString("number"), "");
}

TEST_F(PrefsTest, OverwriteReplacesValueAndKind) {
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  // A key holds one value of one kind. After int, text and int again, a single entry must be left,
  // with the int 3.
  p.SetInt("k", 1);
  p.SetInt("k", 2);
  EXPECT_EQ(p.GetInt("k"), 2);
  p.SetString("k", "now text");
  EXPECT_EQ(p.GetString("k"), "now text");
  EXPECT_EQ(p.GetInt("k", -5), -5);
  p.SetInt("k", 3);
  EXPECT_EQ(p.GetInt("k"), 3);
  EXPECT_EQ(p.GetString("k", "fb"), "fb");
  const auto all = p.AllEntries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].isInt);
  EXPECT_EQ(all[0].intValue, 3);
}

TEST_F(PrefsTest, DeletesPersist) {
  {
    Prefs p;
    ASSERT_TRUE(p.Open(path_));
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetString("c", "x");
    ASSERT_TRUE(p.DeleteKey("b"));
    // Deleting a key that does not exist counts as success, so callers need no HasKey check first.
    EXPECT_TRUE(p.DeleteKey("never-there"));
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_EQ(p.GetInt("b", 9), 9);
  }
  {
    Prefs p;
    ASSERT_TRUE(p.Open(path_));
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_FALSE(p.HasKey("b"));
    ASSERT_TRUE(p.DeleteAll());
    EXPECT_TRUE(p.AllEntries().empty());
  }
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  EXPECT_TRUE(p.AllEntries().empty());
}

TEST_F(PrefsTest, AllEntriesListsKindsSortedByKey) {
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  // Written in the order b, c, a, so a list in insertion order would fail the checks below.
  p.SetString("b", "");
  p.SetInt("c", -3);
  p.SetString("a", "text");
  const auto all = p.AllEntries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_FALSE(all[0].isInt);
  EXPECT_EQ(all[0].textValue, "text");
  EXPECT_EQ(all[1].key, "b");
  EXPECT_FALSE(all[1].isInt);
  EXPECT_EQ(all[1].textValue, "");
  EXPECT_EQ(all[2].key, "c");
  EXPECT_TRUE(all[2].isInt);
  EXPECT_EQ(all[2].intValue, -3);
}

TEST_F(PrefsTest, KeysWithSqlCharactersAreJustKeys) {
  const std::vector<std::string> keys = {
      "it's",  "\"quoted\"", "semi;colon", "'; DROP TABLE prefs; --", "x' OR '1'='1",
      "Robert'); DELETE FROM prefs; --", "%_wild*", "",
  };
  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  p.SetInt("sentinel", 42);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(p.SetInt(keys[i], static_cast<int>(i) + 100)) << keys[i];
    // The suffix gives each key a text twin. The 8 keys make 16 entries, 17 with the sentinel, so
    // keys that merge or remove rows change the count checked below.
    ASSERT_TRUE(p.SetString(keys[i] + "#t", keys[i])) << keys[i];
  }
  p.Close();
  ASSERT_TRUE(p.Open(path_));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(p.GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_EQ(p.GetString(keys[i] + "#t"), keys[i]) << keys[i];
  }
  EXPECT_EQ(p.GetInt("sentinel"), 42);
  EXPECT_EQ(p.AllEntries().size(), 2 * keys.size() + 1);
  EXPECT_FALSE(p.HasKey("x"));  // a LIKE-style or injected match would find it
}

TEST_F(PrefsTest, WriteSurvivesProcessKilledRightAfter) {
  // The child leaves through _exit or a signal, so it does not run the test program's exit
  // handlers or the fixture's cleanup, which belong to the parent. Codes 2 to 4 tell which step
  // failed.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs p;
    if (!p.Open(path_)) _exit(2);
    if (!p.SetInt("GoldNum", 1234)) _exit(3);
    if (!p.SetString("dailybonusTime", "2026/05/04 10:11:12")) _exit(4);
    // SIGKILL cannot be caught, so p gets neither Close nor its destructor. Whatever the two
    // writes stored must have left the process by the time they returned.
    raise(SIGKILL);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  Prefs p;
  ASSERT_TRUE(p.Open(path_));
  EXPECT_EQ(p.GetInt("GoldNum"), 1234);
  EXPECT_EQ(p.GetString("dailybonusTime"), "2026/05/04 10:11:12");
}

TEST_F(PrefsTest, FileThatIsNotADatabaseIsSetAside) {
  const std::string junk(5000, 'J');
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Open reads it.
  std::ofstream(path_, std::ios::binary) << junk;
  LogCapture log;
  Prefs p;
  EXPECT_TRUE(p.Open(path_));
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_TRUE(p.SetInt("GoldNum", 5));
  EXPECT_EQ(p.GetInt("GoldNum"), 5);
  const auto aside = FilesStartingWith("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream in(aside[0], std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, junk);  // kept for inspection, not deleted
  p.Close();
  Prefs again;
  ASSERT_TRUE(again.Open(path_));
  EXPECT_EQ(again.GetInt("GoldNum"), 5);
}

TEST_F(PrefsTest, DatabaseWithDamagedPagesIsSetAside) {
  {
    Prefs p;
    ASSERT_TRUE(p.Open(path_));
    // 400 values of 64 bytes are 25600 bytes, so the file reaches well past the range overwritten
    // below, bytes 4104 to 7103.
    for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(64, 'v'));
  }
  // A leftover write-ahead log could still hold good copies of the pages damaged next, and the
  // damage might then go unseen.
  ASSERT_TRUE(FilesStartingWith("prefs.db-wal").empty()) << "close should checkpoint";
  {
    std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 8);  // inside the second page, past its header byte
    const std::string garbage(3000, '\xA5');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  LogCapture log;
  Prefs p;
  EXPECT_TRUE(p.Open(path_));
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 1u);
  EXPECT_TRUE(p.AllEntries().empty());
  EXPECT_TRUE(p.SetInt("fresh", 1));
  EXPECT_EQ(p.GetInt("fresh"), 1);
}

TEST_F(PrefsTest, OpenCreatesMissingFolders) {
  const std::string nested = dir_ + "/a/b/c/prefs.db";
  Prefs p;
  ASSERT_TRUE(p.Open(nested));
  p.SetInt("x", 1);
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_EQ(p.Path(), nested);
}

TEST_F(PrefsTest, UnusablePathReportsFailureButKeepsWorking) {
  // A folder stands where the file should be. Open returns false, yet the object carries on in
  // memory, so a caller may go on using it after the failure.
  const std::string blocked = dir_ + "/is-a-folder";
  fs::create_directories(blocked);
  LogCapture log;
  Prefs p;
  EXPECT_FALSE(p.Open(blocked));
  EXPECT_TRUE(log.Contains("memory"));
  EXPECT_TRUE(fs::is_directory(blocked));  // nothing was moved or replaced
  EXPECT_TRUE(p.SetInt("x", 4));
  EXPECT_EQ(p.GetInt("x"), 4);
}

TEST_F(PrefsTest, UseBeforeOpenWorksInMemoryWithOneWarning) {
  LogCapture log;
  Prefs p;
  EXPECT_TRUE(p.SetInt("x", 3));
  EXPECT_EQ(p.GetInt("x"), 3);
  p.SetString("y", "z");
  EXPECT_EQ(p.GetString("y"), "z");
  int warnings = 0;
  // The comparison yields 0 or 1, so this counts matching lines. The four calls above must share
  // one warning.
  for (const auto& line : log.lines()) warnings += line.find("before Open") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // Opening a file afterwards switches to it; memory values do not leak in.
  ASSERT_TRUE(p.Open(path_));
  EXPECT_FALSE(p.HasKey("x"));
}

TEST_F(PrefsTest, SharedIsOneStoreAcrossCalls) {
  // The shared store outlives this test, so it has to be closed before TearDown removes the folder
  // that holds its file.
  Prefs& a = Prefs::Shared();
  ASSERT_EQ(&a, &Prefs::Shared());
  ASSERT_TRUE(a.Open(path_));
  Prefs::Shared().SetInt("StarNum", 8);
  a.Close();
  Prefs check;
  ASSERT_TRUE(check.Open(path_));
  EXPECT_EQ(check.GetInt("StarNum"), 8);
}

}  // namespace
}  // namespace bs
