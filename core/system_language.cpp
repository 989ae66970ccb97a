/*
 * Turns a locale string or a language name into one of the game's language names.
 * ChooseStartLanguage tries the override through SupportedLanguageName first and otherwise uses
 * LanguageNameForLocale, which splits the lowercased locale and looks up its first part. Only
 * Chinese needs the later parts, because script or region picks between its two names.
 */
#include "core/system_language.h"

#include <vector>

#include "core/language_manager.h"
#include "engine/core/log.h"

namespace bs {
namespace {

// Folds ASCII letters only; the bytes of other characters pass through unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

struct LanguageCode {
  const char* code;
  const char* name;
};
constexpr LanguageCode kCodes[] = {
    {"en", "English"}, {"de", "German"},  {"fr", "French"},  {"nl", "Dutch"},  {"es", "Spanish"},
    {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"}, {"ko", "Korean"},
};

// The script outranks the region: zh-Hans-TW gives ChineseSimplified, although tw alone would give
// ChineseTraditional.
std::string ChineseFor(const std::string& script, const std::string& region) {
  if (script == "hans") return "ChineseSimplified";
  if (script == "hant") return "ChineseTraditional";
  if (region == "cn" || region == "sg") return "ChineseSimplified";
  if (region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
  return "English";  // a Chinese marked neither way
}

}  // namespace

std::string LanguageNameForLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 tags ("zh-Hant-TW") too.
  std::string s = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running once more when start equals the size makes an empty locale yield one empty part, so
  // parts[0] below exists.
  while (start <= s.size()) {
    std::size_t end = s.find_first_of("_-", start);
    if (end == std::string::npos) end = s.size();
    parts.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  const std::string& lang = parts[0];
  if (lang == "zh") {
    std::string script, region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      // A part of four characters is the script and the first other one the region: zh_TW.UTF-8
      // leaves region tw and no script.
      if (parts[i].size() == 4)
        script = parts[i];
      else if (region.empty())
        region = parts[i];
    }
    return ChineseFor(script, region);
  }
  for (const auto& c : kCodes)
    if (lang == c.code) return c.name;
  return "English";
}

std::string SupportedLanguageName(std::string_view name) {
  static const char* const kNames[] = {"English", "German",  "French",  "Dutch",
                                       "Spanish", "Portuguese", "Italian", "Russian",
                                       "ChineseSimplified", "ChineseTraditional", "Korean"};
  const std::string want = Lower(name);
  for (const char* n : kNames)
    if (Lower(n) == want && LanguageManager::IsSupported(n)) return n;
  return {};
}

std::string ChooseStartLanguage(std::string_view override, std::string_view locale) {
  if (!override.empty()) {
    // Matched as a name, not a code: "de" is logged and the locale decides.
    std::string named = SupportedLanguageName(override);
    if (!named.empty()) return named;
    LogWarning("--lang " + std::string(override) + " is not a language of the game; using the system language");
  }
  return LanguageNameForLocale(locale);
}

}  // namespace bs
