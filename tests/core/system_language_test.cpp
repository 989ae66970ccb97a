// The starting language from the desktop locale and --lang.
#include <map>

#include "core/system_language.h"
#include "engine/core/log.h"
#include "engine/shell/shell.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

// Checks the choice of the starting language step by step. SystemLocale takes a locale from the
// environment through a lookup function, LanguageNameForLocale turns such a string into a language
// name, and ChooseStartLanguage lets a flag win over the locale. Since everything comes in as
// arguments, no test touches the real environment. Input that matches no supported language ends
// in English.
TEST(SystemLanguage, LocalesMapToTheGameLanguages) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"en_GB", "English"},
      {"de_DE.UTF-8", "German"},
      {"de_AT@euro", "German"},
      {"fr_FR.UTF-8", "French"},
      {"fr_CA", "French"},
      {"nl_NL.UTF-8", "Dutch"},
      {"nl_BE", "Dutch"},
      {"es_ES.UTF-8", "Spanish"},
      {"es_MX", "Spanish"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"pt_PT", "Portuguese"},
      {"it_IT.UTF-8", "Italian"},
      {"ru_RU.UTF-8", "Russian"},
      {"ko_KR.UTF-8", "Korean"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_Hans", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},  // the script decides over the region
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK.Big5-HKSCS", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},
      {"ZH_tw.utf8", "ChineseTraditional"},
      {"zh", "English"},  // a Chinese marked neither way
      {"zh.UTF-8", "English"},
      {"ja_JP.UTF-8", "English"},
      {"sv_SE", "English"},
      {"tr_TR.UTF-8", "English"},
      {"", "English"},
      {"pt", "Portuguese"},
      {"ptx_XX", "English"},  // a prefix of a known code is not that code
      {"e", "English"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(LanguageNameForLocale(locale), name) << "'" << locale << "'";
}

TEST(SystemLanguage, TheFirstSetLocaleVariableCounts) {
  using Env = std::map<std::string, std::string>;
  // Empty, C and POSIX values count as not set, also with an encoding as in C.UTF-8, and the
  // search moves on to the next variable.
  const std::pair<Env, const char*> cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ko_KR"}}, "fr_FR.UTF-8"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ko_KR"}}, "de_DE"},
      {{{"LC_MESSAGES", "C"}, {"LANG", "ko_KR"}}, "ko_KR"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "ru_RU"}}, "ru_RU"},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "it_IT"}}, "it_IT"},
      {{{"LANG", "C"}}, ""},
      {{}, ""},
  };
  for (const auto& [env, want] : cases) {
    // Returns null for an unset variable, as getenv does. The pointer is into the case's own map
    // and stays valid for the call.
    auto get = [&env](const char* n) -> const char* {
      auto it = env.find(n);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SystemLocale(get), want);
  }
}

TEST(SystemLanguage, LangFlagOverridesOnlyWithASupportedName) {
  struct Case {
    const char* flag;
    const char* locale;
    const char* want;
    bool logged;
  };
  // A refused flag is logged and the locale decides: Japanese with de_DE gives German. The flag
  // takes language names in either case, not locale codes. An empty flag is no mistake and logs
  // nothing.
  const Case cases[] = {
      {"", "fr_FR.UTF-8", "French", false},
      {"Korean", "fr_FR.UTF-8", "Korean", false},
      {"chinesetraditional", "en_US", "ChineseTraditional", false},
      {"Japanese", "de_DE", "German", true},
      {"fr_FR", "es_ES", "Spanish", true},
      {"Klingon", "", "English", true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ChooseStartLanguage(c.flag, c.locale), c.want) << c.flag;
    EXPECT_EQ(log.Contains("is not a language of the game"), c.logged) << c.flag;
  }
}

}  // namespace
}  // namespace bs
