// The interface texts of the eleven languages, the starting language from the
// system language, switching on request, and the font of each language.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"

namespace bs {

class LanguageManager {
 public:
  /// The manager; the first read loads the table and sets the starting language.
  static LanguageManager& instance();
  /// Forgets the instance (tests).
  static void ResetForTests();
  /// The system language by its platform name ("French", "ChineseSimplified",
  /// "Japanese", ...), set by the app from the desktop locale or --lang before
  /// the first read of instance().
  static void SetSystemLanguageName(std::string platformName);
  static const std::string& SystemLanguageName();

  /// Switches to the language named `country` (unknown names change nothing
  /// but the name).
  void setLangeuage(const std::string& country);
  /// Text of `keys` in the current language, or empty.
  std::string GetTargetStr(const std::string& keys) const;
  /// Text of `key` in `language` whatever the current one is, or empty.
  std::string TextIn(const std::string& language, const std::string& key) const;
  /// Raised after every switch of language, so labels can follow it.
  Event<> onLanguageChanged;
  /// Font file of the current language (empty when it has none).
  const std::string& GetFont() const { return CurrentFont; }
  const std::string& GetLanguageName() const { return CurrentLanguageName; }
  const nlohmann::json& GetUILanguage() const { return currentUILanguage; }
  /// "Chinese/" for the two Chinese languages, else "English/".
  std::string GetVoiceFolder() const;

  /// Whether `name` is one of the eleven languages.
  static bool IsSupported(const std::string& name);
  /// Font resource of a language ("Font/English", ...), empty for others.
  static std::string FontResource(const std::string& name);
  /// Path of a language's font file, registered with the text renderer with
  /// its face and bold file (empty when the language or the file is missing).
  static std::string FontFileOf(const std::string& language);

  nlohmann::json UIjd;
  nlohmann::json currentUILanguage = nlohmann::json::object();
  std::string CurrentFont;
  std::string CurrentLanguageName;

  LanguageManager();
};

}  // namespace bs
