// The starting language from the desktop's locale: LC_ALL, then LC_MESSAGES,
// then LANG (first non-empty; "C" and "POSIX" count as unset), mapped to one
// of the game's eleven language names. A language the game lacks, and a
// Chinese marked neither simplified nor traditional, gives "English".
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace bs {

/// The raw locale ("fr_FR.UTF-8") from an environment lookup; "" when unset.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenvFn);
/// The locale of this process's environment.
std::string EnvironmentLocale();
/// The game's language name for a locale ("zh_TW.UTF-8" → "ChineseTraditional").
std::string LanguageNameForLocale(std::string_view locale);
/// The supported language name `name` stands for (any letter case), or "".
std::string SupportedLanguageName(std::string_view name);
/// The starting language: `override` when it names a supported language
/// (otherwise logged and ignored), else the one of `locale`.
std::string ChooseStartLanguage(std::string_view override, std::string_view locale);

}  // namespace bs
