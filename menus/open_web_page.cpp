/*
 * Builds outgoing addresses and hands them to the shell. The rating link runs from
 * OpenEvaluationAppstore through EvaluationAddress, which encodes the id, to OpenPage, where ready
 * addresses enter directly.
 */
#include "menus/open_web_page.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/shell/shell.h"

namespace bs {

std::string UrlEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    // With a signed char, bytes above 127 would be negative and index outside kHex. As unsigned,
    // the two UTF-8 bytes of "é" become "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

OpenWebPage& OpenWebPage::instance() {
  static OpenWebPage page;
  return page;
}

// Hands out the one shared object by reference, so a change shows in each later read.
LinkSettings& OpenWebPage::Settings() {
  static LinkSettings s;
  return s;
}

void OpenWebPage::OpenPage(const std::string& url) {
  if (url.empty()) return;
  // The shell logs refusals and failures itself (scheme and host only).
  OpenAddress(url);
}

std::string OpenWebPage::EvaluationAddress() {
  const LinkSettings& s = Settings();
  std::string id;
  if (GameManager* gm = GameManager::Instance()) id = gm->bundleID;
  // An empty id would open the store's error page instead of our listing.
  if (id.empty()) id = s.bundleID;
  // A listing address that already has a query gets "&id=", a plain one "?id=".
  const char joiner = s.storeListing.find('?') == std::string::npos ? '?' : '&';
  return s.storeListing + joiner + "id=" + UrlEncode(id);
}

void OpenWebPage::OpenEvaluationAppstore() { OpenPage(EvaluationAddress()); }

void OpenWebPage::ShareToAll(const std::string&, const std::vector<std::uint8_t>&) {}

}  // namespace bs
