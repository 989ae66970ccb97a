/*
 * Loads the interface text table and serves the texts, font and voice folder of the current
 * language. The first instance() call builds the manager, which reads the JSON and then switches
 * to the system language, or to English when that one is not in kLanguages. setLangeuage() copies
 * the language's block into currentUILanguage, resolves the font through FontFileOf() and then
 * raises onLanguageChanged. SetSystemLanguageName() influences the starting language just when it
 * is called before that first instance().
 */
#include "core/language_manager.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/text.h"
#include "engine/storage/paths.h"

namespace bs {
namespace {
struct LanguageFont {
  const char* name;
  const char* font;
};
// The names double as keys of the JSON table, so the spelling must match it exactly. The first
// seven rows share one font.
constexpr LanguageFont kLanguages[] = {
    {"English", "Font/English"},       {"German", "Font/English"},
    {"French", "Font/English"},        {"Dutch", "Font/English"},
    {"Spanish", "Font/English"},       {"Portuguese", "Font/English"},
    {"Italian", "Font/English"},       {"Russian", "Font/Russian"},
    {"ChineseSimplified", "Font/ChineseSimplified"}, {"ChineseTraditional", "Font/ChineseTraditional"},
    {"Korean", "Font/Korean"},
};

std::unique_ptr<LanguageManager>& Slot() {
  static std::unique_ptr<LanguageManager> s;
  return s;
}
std::string& SystemName() {
  static std::string s = "English";
  return s;
}

// Built-in resources are named without extension; the files may carry one.
std::string FindResource(const std::string& name, std::initializer_list<const char*> exts) {
  namespace fs = std::filesystem;
  const std::string base = Paths::Resources() + "/" + name;
  std::error_code ec;
  // The exact name wins, then the extensions in the order given: "Font/Korean" is tried bare, then
  // with .ttf, .ttc and .otf. The error_code overload turns a file system error into "not found"
  // instead of an exception.
  if (fs::is_regular_file(base, ec)) return base;
  for (const char* e : exts)
    if (fs::is_regular_file(base + e, ec)) return base + e;
  return {};
}

// The build's manifest entry of a resource (an empty object when there is none).
nlohmann::json ManifestEntry(const std::string& name) {
  std::ifstream in(Paths::Resources() + "/manifest.json", std::ios::binary);
  // With exceptions off, bad JSON parses to a discarded value, which is not an object, so a
  // missing and a broken manifest both end in the empty object.
  const nlohmann::json m = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  auto it = m.is_object() ? m.find(name) : m.end();
  return m.is_object() && it != m.end() && it->is_object() ? *it : nlohmann::json::object();
}
}  // namespace

LanguageManager& LanguageManager::instance() {
  // The slot is filled after the constructor returns, so nothing the constructor calls may go
  // through instance(): that would start another construction.
  if (!Slot()) Slot() = std::make_unique<LanguageManager>();
  return *Slot();
}

void LanguageManager::ResetForTests() { Slot().reset(); }
void LanguageManager::SetSystemLanguageName(std::string platformName) { SystemName() = std::move(platformName); }
const std::string& LanguageManager::SystemLanguageName() { return SystemName(); }

bool LanguageManager::IsSupported(const std::string& name) {
  for (auto& l : kLanguages)
    if (name == l.name) return true;
  return false;
}

std::string LanguageManager::FontResource(const std::string& name) {
  for (auto& l : kLanguages)
    if (name == l.name) return l.font;
  return {};
}

// When the table is missing or invalid, UIjd stays null; at() on it throws inside setLangeuage(),
// which then settles for an empty set of texts.
LanguageManager::LanguageManager() {
  const std::string path = FindResource("Language/UI_Language", {".json", ".txt"});
  if (path.empty()) {
    LogError("language table Language/UI_Language not found under " + Paths::Resources());
  } else {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
      UIjd = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::exception& e) {
      LogError("language table " + path + " is not valid JSON: " + e.what());
    }
  }
  const std::string& sys = SystemLanguageName();
  setLangeuage(IsSupported(sys) ? sys : "English");
}

void LanguageManager::setLangeuage(const std::string& country) {
  CurrentLanguageName = country;
  if (!IsSupported(country)) return;
  try {
    // The table nests as Language[0][language][0][key].
    const auto& table = UIjd.at("Language").at(0);
    if (table.contains(country)) {
      currentUILanguage = table.at(country).at(0);
    } else {
      LogError("language table has no " + country + "; using English texts");
      currentUILanguage = table.at("English").at(0);
    }
  } catch (const nlohmann::json::exception&) {
    currentUILanguage = nlohmann::json::object();
  }
  // Set before the event, so that listeners calling GetFont() get the new font.
  CurrentFont = FontFileOf(country);
  onLanguageChanged();
}

std::string LanguageManager::FontFileOf(const std::string& language) {
  const std::string res = FontResource(language);
  const std::string path = res.empty() ? std::string() : FindResource(res, {".ttf", ".ttc", ".otf"});
  FontLibrary& lib = FontLibrary::Get();
  // The path is also the font's name in the library, so languages sharing a file find it already
  // registered and skip the manifest.
  if (path.empty() || lib.HasFont(path)) return path;
  // A collection holds several faces and the bold weight is a file of its
  // own: the manifest says which face and which bold file go with the font.
  const nlohmann::json entry = ManifestEntry(res);
  int face = 0, boldFromPx = 0;
  std::string bold;
  // value() throws when a field has the wrong type; fields read before it keep their values and
  // the rest stay at their defaults.
  try {
    face = entry.value("faceIndex", 0);
    bold = entry.value("bold", std::string());
    boldFromPx = entry.value("boldFromPx", 0);
  } catch (const nlohmann::json::exception& e) {
    LogWarning("manifest entry of " + res + " is malformed: " + e.what());
  }
  if (!lib.AddFont(path, path, face, bold.empty() ? std::string() : Paths::Resources() + "/" + bold, boldFromPx))
    return {};
  return path;
}

std::string LanguageManager::TextIn(const std::string& language, const std::string& key) const {
  try {
    // There is no fallback to English here, unlike in setLangeuage(): an absent language or key
    // throws and ends as an empty string.
    const auto& entry = UIjd.at("Language").at(0).at(language).at(0).at(key);
    if (entry.is_string()) return entry.get<std::string>();
  } catch (const nlohmann::json::exception&) {
  }
  return {};
}

std::string LanguageManager::GetTargetStr(const std::string& keys) const {
  auto it = currentUILanguage.find(keys);
  if (it == currentUILanguage.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::string LanguageManager::GetVoiceFolder() const {
  if (CurrentLanguageName == "ChineseSimplified" || CurrentLanguageName == "ChineseTraditional") return "Chinese/";
  return "English/";
}

}  // namespace bs
