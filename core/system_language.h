// The starting language from the desktop's locale (engine/shell's
// SystemLocale), mapped to one of the game's eleven language names. A language the game lacks, and a
// Chinese marked neither simplified nor traditional, gives "English".
#pragma once
#include <string>
#include <string_view>

namespace bs {

/// The game's language name for a locale ("zh_TW.UTF-8" → "ChineseTraditional").
std::string LanguageNameForLocale(std::string_view locale);
/// The supported language name `name` stands for (any letter case), or "".
std::string SupportedLanguageName(std::string_view name);
/// The starting language: `override` when it names a supported language
/// (otherwise logged and ignored), else the one of `locale`.
std::string ChooseStartLanguage(std::string_view override, std::string_view locale);

}  // namespace bs
