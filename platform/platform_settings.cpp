/*
 * Keeps one process-wide settings value and lays JSON text over it. Loading fills a copy and
 * assigns it to the live value only after the whole text has been read, so an exception on the way
 * leaves the current settings untouched. A number out of range, an unusable folder name or a
 * server that is not https costs a warning and keeps that field, while unparsable text or a number
 * field holding another type rejects the whole text. The advert kind names at the end double as
 * JSON keys for the per-kind tables.
 */
#include "platform/platform_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/web/web_requests.h"

namespace bs {
namespace {

PlatformSettings& Slot() {
  static PlatformSettings s;
  return s;
}

// A folder name of our own under the pictures folder: one plain component.
bool IsPlainFolderName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  // Read as unsigned because a signed char would make UTF-8 bytes from 0x80 up negative, and the
  // control-character test would refuse them.
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
  return true;
}

// A number that must lie in [lo, hi] (and be whole for an integer field).
// Anything else keeps the current value, with a log line naming the file and
// the field; a value that is not a number at all makes the file unreadable.
template <class T>
void ReadNumber(const nlohmann::json& j, const char* key, T& into, double lo, double hi, const std::string& source,
                const std::string& field) {
  auto it = j.find(key);
  // On a value that is not an object, find also returns end, so that case counts as absent, just
  // like null.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number()) throw std::runtime_error(field + " is not a number");
  const double v = it->get<double>();
  // Tested before the cast, since converting a double that does not fit the target type is
  // undefined. For bannerPos with 1..2, a 2.0 is taken as 2, while 1.5 and 3 keep the old value.
  const bool whole = !std::is_integral_v<T> || v == std::floor(v);
  if (!std::isfinite(v) || v < lo || v > hi || !whole) {
    std::ostringstream range;
    range << lo << ".." << hi;
    LogWarning(source + ": " + field + " " + it->dump() + " is not " + (std::is_integral_v<T> ? "a whole number " : "") +
               "in " + range.str() + "; keeping " + nlohmann::json(into).dump());
    return;
  }
  into = static_cast<T>(v);
}

// Matches member names against the advert kinds and hands the reader the kind's number, which the
// callers use as array index. An unknown name only logs, so the remaining kinds are still read.
template <class Read>
void ReadKinds(const nlohmann::json& j, const char* what, const std::string& source, Read read) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::size_t k = 0; k < adsim::kAdKinds; ++k) {
      if (it.key() == adsim::KindName(static_cast<adsim::AdKind>(k))) {
        read(k, it.key());
        known = true;
      }
    }
    if (!known) LogWarning(source + ": unknown advert kind '" + it.key() + "' in " + what);
  }
}

}  // namespace

PlatformSettings& Settings() { return Slot(); }
// Assigns into the same object, so references obtained from Settings() stay valid and now show the
// defaults.
void ResetPlatformSettings() { Slot() = PlatformSettings{}; }

bool LoadPlatformSettingsText(std::string_view text, const std::string& source) {
  // Starts from the current values, not the defaults, so loading a second text adds to the first.
  PlatformSettings s = Slot();
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    if (auto ids = j.find("ids"); ids != j.end()) {
      ReadIf(*ids, "googleAppId", s.ids.googleAppId);
      ReadIf(*ids, "googleBannerId", s.ids.googleBannerId);
      ReadIf(*ids, "googleInterstitialId", s.ids.googleInterstitialId);
      ReadIf(*ids, "googleRewardId", s.ids.googleRewardId);
      ReadIf(*ids, "vungleAppId", s.ids.vungleAppId);
      ReadIf(*ids, "vungleInterstitialId", s.ids.vungleInterstitialId);
      ReadIf(*ids, "vungleRewardId", s.ids.vungleRewardId);
    }
    ReadIf(j, "grantPermissions", s.grantPermissions);
    std::string folder = s.albumFolder;
    ReadIf(j, "albumFolder", folder);
    if (IsPlainFolderName(folder))
      s.albumFolder = folder;
    else
      LogWarning(source + ": albumFolder must be one plain folder name; keeping '" + s.albumFolder + "'");
    std::string server = s.moreGamesServer;
    ReadIf(j, "moreGamesServer", server);
    while (!server.empty() && server.back() == '/') server.pop_back();
    // An empty address is accepted and turns the server off; a value of only slashes ends up here
    // too, because the loop has stripped them.
    if (server.empty() || IsHttpsAddress(server))
      s.moreGamesServer = server;
    else
      LogWarning(source + ": moreGamesServer must be an https address; keeping the built-in list only");
    ReadIf(j, "admob", s.admob);
    ReadNumber(j, "bannerPos", s.bannerPos, 1, 2, source, "bannerPos");
    if (auto a = j.find("adverts"); a != j.end()) {
      // Seconds up to an hour; no advert waits or plays longer.
      ReadNumber(*a, "loadDelay", s.adverts.loadDelay, 0, 3600, source, "adverts.loadDelay");
      ReadNumber(*a, "interstitialSeconds", s.adverts.interstitialSeconds, 0, 3600, source,
                 "adverts.interstitialSeconds");
      ReadNumber(*a, "rewardedSeconds", s.adverts.rewardedSeconds, 0, 3600, source, "adverts.rewardedSeconds");
      ReadIf(*a, "rewardType", s.adverts.rewardType);
      ReadNumber(*a, "rewardAmount", s.adverts.rewardAmount, 0, 1e6, source, "adverts.rewardAmount");
      // get<bool> throws on anything but true or false, which rejects the whole text; kinds not
      // listed keep their fill.
      if (auto f = a->find("fill"); f != a->end())
        ReadKinds(*f, "fill", source, [&](std::size_t k, const std::string& key) { s.adverts.fill[k] = (*f)[key].get<bool>(); });
      if (auto f = a->find("failLoads"); f != a->end())
        ReadKinds(*f, "failLoads", source, [&](std::size_t k, const std::string& key) {
          ReadNumber(*f, key.c_str(), s.adverts.failLoads[k], 0, 1000, source, "adverts.failLoads." + key);
        });
    }
  } catch (const std::exception& e) {
    LogError(source + ": platform settings not read (" + e.what() + ")");
    return false;
  }
  Slot() = std::move(s);
  return true;
}

bool LoadPlatformSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  return LoadPlatformSettingsText(ss.str(), path);
}

std::string MaskIdentifier(std::string_view id) {
  if (id.empty()) return {};
  // At ten characters the two visible ends would hide just two, so stars replace the whole. Eleven
  // is the first shortened length: "abcdefghijk" becomes "abcd...hijk".
  if (id.size() <= 10) return std::string(id.size(), '*');
  return std::string(id.substr(0, 4)) + "..." + std::string(id.substr(id.size() - 4));
}

}  // namespace bs

namespace bs::adsim {

std::string_view KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::RewardedInterstitial: return "rewardedinterstitial";
    case AdKind::Placement: return "placement";
  }
  return "?";
}

}  // namespace bs::adsim
