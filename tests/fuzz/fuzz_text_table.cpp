// The text table: any file is read or refused, and every language can still
// be chosen and asked for texts.
#include <cstdint>
#include <filesystem>

#include "core/language_manager.h"
#include "engine/storage/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr const char* kLanguages[] = {"English", "German", "French", "Dutch", "Spanish", "Portuguese",
                                      "Italian", "Russian", "ChineseSimplified", "ChineseTraditional",
                                      "Korean", "Japanese"};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  // The folder has to exist first, as opening an output file does not create it.
  std::filesystem::create_directories(bs::fuzz::Scratch("text_table") / "Language");
  bs::Paths::SetResources(bs::fuzz::Scratch("text_table").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file is written, the manager reset and the system language set before instance() is asked
  // for, so each input starts afresh.
  bs::fuzz::WriteFile(bs::fuzz::Scratch("text_table") / "Language" / "UI_Language.json", data, size);
  bs::LanguageManager::ResetForTests();
  // The input's length picks the language, which keeps a run repeatable: 14 bytes give 14 % 12 =
  // 2, French.
  bs::LanguageManager::SetSystemLanguageName(kLanguages[size % std::size(kLanguages)]);
  bs::LanguageManager& lm = bs::LanguageManager::instance();
  for (const char* lang : kLanguages) {
    lm.setLangeuage(lang);
    (void)lm.GetTargetStr("rate");
    (void)lm.TextIn(lang, "rate1");
    (void)lm.GetVoiceFolder();
  }
  return 0;
}
