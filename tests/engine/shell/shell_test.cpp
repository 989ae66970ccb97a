// Opening addresses and reading the desktop locale.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/shell/shell.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

/// Sets environment variables for one test and puts them back after.
class EnvGuard {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Shell, SystemLocaleTakesTheFirstMeaningfulVariable) {
  using O = std::optional<std::string>;
  struct Case {
    const char* name;
    O lcAll, lcMessages, lang;
    std::string want;
  };
  const Case cases[] = {
      {"LC_ALL wins", O("fr_FR.UTF-8"), O("de_DE.UTF-8"), O("en_US.UTF-8"), "fr_FR.UTF-8"},
      {"then LC_MESSAGES", std::nullopt, O("de_DE.UTF-8"), O("en_US.UTF-8"), "de_DE.UTF-8"},
      {"then LANG", std::nullopt, std::nullopt, O("zh_TW.UTF-8"), "zh_TW.UTF-8"},
      {"empty counts as unset", O(""), O(""), O("ko_KR.UTF-8"), "ko_KR.UTF-8"},
      {"C is no language", O("C"), O("ru_RU.UTF-8"), O("en_US.UTF-8"), "ru_RU.UTF-8"},
      {"POSIX is no language", O("POSIX"), std::nullopt, O("pt_BR"), "pt_BR"},
      {"C.UTF-8 is still C", O("C.UTF-8"), std::nullopt, O("ja_JP.UTF-8"), "ja_JP.UTF-8"},
      {"a locale that merely starts with C is kept", O("ca_ES.UTF-8"), std::nullopt, std::nullopt, "ca_ES.UTF-8"},
      {"modifier kept raw", std::nullopt, std::nullopt, O("sr_RS@latin"), "sr_RS@latin"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, ""},
      {"only C everywhere", O("C"), O("POSIX"), O("C"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvGuard env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(SystemLocale(), c.want);
  }
}

TEST(Shell, OnlyWebMailAndStoreAddressesAreOpened) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"mailto:help@example.com", true},
      {"market://details?id=com.example.game", true},
      {"https://example.com/a;b$(touch%20x)", true},  // odd but harmless: never read by a shell
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/x", false},
      {"https://", false},
      {"https:example.com", false},
      {"mailto:", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nfoo", false},
      {"https://example.com/\xC3\xA9", false},
      {"https://example.com/" + std::string(2100, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableAddress(c.url), c.ok) << c.url;
}

TEST(Shell, LogShowsOnlySchemeAndHost) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.com/store/apps/details?id=secret123", "https://example.com"},
      {"https://user:pass@example.com:8443/x", "https://example.com:8443"},
      {"market://details?id=com.example", "market://details"},
      {"mailto:parent@example.com?subject=hi", "mailto:"},
      {"not an address", "(not an address)"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(AddressForLog(url), shown) << url;
}

TEST(Shell, RecordingKeepsAddressesInsteadOfOpeningThem) {
  SetRecordAddresses(true);
  EXPECT_TRUE(RecordingAddresses());
  ClearOpenedAddresses();
  LogCapture log;
  EXPECT_EQ(OpenAddress("https://example.com/terms?user=abc123"), OpenResult::Recorded);
  EXPECT_EQ(OpenAddress("file:///etc/passwd"), OpenResult::Refused);
  EXPECT_EQ(OpenAddress("mailto:someone@example.com"), OpenResult::Recorded);
  EXPECT_EQ(OpenedAddresses(),
            (std::vector<std::string>{"https://example.com/terms?user=abc123", "mailto:someone@example.com"}));
  EXPECT_TRUE(log.Contains("https://example.com"));
  EXPECT_FALSE(log.Contains("abc123"));
  EXPECT_FALSE(log.Contains("someone@"));
  ClearOpenedAddresses();
  EXPECT_TRUE(OpenedAddresses().empty());
}

class ShellOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bs_shell_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetRecordAddresses(false);
  }
  void TearDown() override {
    SetRecordAddresses(true);
    fs::remove_all(dir_);
  }
  /// A stand-in xdg-open that writes each argument on its own line.
  void InstallFakeHandler() {
    const fs::path p = dir_ / "xdg-open";
    std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir_ / "args.part").string()
                     << "\"\nmv \"" << (dir_ / "args.part").string() << "\" \"" << (dir_ / "args").string() << "\"\n";
    fs::permissions(p, fs::perms::owner_all);
  }
  /// Waits for the handler to finish (a real child process, so real time).
  std::string WaitForArgs() {
    const fs::path p = dir_ / "args";
    for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
  EnvGuard env_;
};

TEST_F(ShellOpen, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  InstallFakeHandler();
  env_.Set("PATH", dir_.string() + ":/usr/bin:/bin");
  const fs::path marker = dir_ / "pwned";
  const std::string url = "https://example.com/a;touch${IFS}" + marker.string() + "&b=$(id)|'x'";
  ASSERT_EQ(OpenAddress(url), OpenResult::Opened);
  EXPECT_EQ(WaitForArgs(), url + "\n");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(OpenedAddresses().empty()) << "opening for real records nothing";
}

TEST_F(ShellOpen, MissingHandlerIsReportedAsFailure) {
  env_.Set("PATH", dir_.string());  // empty folder: no xdg-open anywhere
  LogCapture log;
  EXPECT_EQ(OpenAddress("https://example.com/x"), OpenResult::Failed);
  EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

TEST_F(ShellOpen, RefusedAddressNeverReachesTheHandler) {
  InstallFakeHandler();
  env_.Set("PATH", dir_.string() + ":/usr/bin:/bin");
  EXPECT_EQ(OpenAddress("file:///etc/shadow"), OpenResult::Refused);
  EXPECT_EQ(OpenAddress("--help"), OpenResult::Refused);
  // Give a wrongly started handler every chance to show up.
  ASSERT_EQ(OpenAddress("https://example.com/after"), OpenResult::Opened);
  EXPECT_EQ(WaitForArgs(), "https://example.com/after\n");
}

}  // namespace
}  // namespace bs
