// OpenWebPage: hands external addresses (store listing, privacy policy,
// service terms, other games) to the system's handler through engine/shell.
// Under tests and play scripts the shell records them instead of opening.
//
// The addresses are fixed settings (LinkSettings); a value from data that
// joins an address (the store identifier) is percent-encoded first, so it
// can never add a path, a query key or a second address.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// Where the grown-up links lead, and what the parental gate accepts.
struct LinkSettings {
  /// Store identifier used when the GameManager has none of its own.
  std::string bundleID = "com.bandstars.dressup";
  /// The store's listing page; the identifier joins it as the "id" query value.
  std::string storeListing = "https://store.bandstars.example/store/apps/details";
  std::string privacyPolicy = "https://www.bandstars.example/legal/privacy-policy.html";
  std::string serviceTerms = "https://www.bandstars.example/legal/terms-of-service.html";
  /// The start screen's "More" button: our page on the other platform's store.
  std::string moreGames = "https://apps.bandstars.example/developer/band-stars-studio";
  /// Ages (whole years, both included) the parental gate lets through.
  int minParentAge = 18;
  int maxParentAge = 100;
};

/// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string UrlEncode(std::string_view value);

class OpenWebPage {
 public:
  static OpenWebPage& instance();
  /// The settings every link reads (the app may change them before use).
  static LinkSettings& Settings();

  /// Opens `url` with the system's handler; nothing for an empty address.
  void OpenPage(const std::string& url);
  /// The game's listing on the store: storeListing + "?id=" + the encoded
  /// GameManager.bundleID (LinkSettings.bundleID when that is empty).
  void OpenEvaluationAppstore();
  /// The listing address OpenEvaluationAppstore opens.
  static std::string EvaluationAddress();
  /// Sharing has no handler on this platform: does nothing.
  void ShareToAll(const std::string& message, const std::vector<std::uint8_t>& picture);
};

}  // namespace bs
