#include "platform/platform_settings.h"

#include <fstream>
#include <sstream>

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
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
  return true;
}

void ReadKinds(const nlohmann::json& j, auto& into, const char* what, const std::string& source) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::size_t k = 0; k < adsim::kAdKinds; ++k) {
      if (it.key() == adsim::KindName(static_cast<adsim::AdKind>(k))) {
        into[k] = it.value().template get<std::decay_t<decltype(into[0])>>();
        known = true;
      }
    }
    if (!known) LogWarning(source + ": unknown advert kind '" + it.key() + "' in " + what);
  }
}

}  // namespace

PlatformSettings& Settings() { return Slot(); }
void ResetPlatformSettings() { Slot() = PlatformSettings{}; }

bool LoadPlatformSettingsText(std::string_view text, const std::string& source) {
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
    if (server.empty() || IsHttpsAddress(server))
      s.moreGamesServer = server;
    else
      LogWarning(source + ": moreGamesServer must be an https address; keeping the built-in list only");
    ReadIf(j, "admob", s.admob);
    ReadIf(j, "bannerPos", s.bannerPos);
    if (auto a = j.find("adverts"); a != j.end()) {
      ReadIf(*a, "loadDelay", s.adverts.loadDelay);
      ReadIf(*a, "interstitialSeconds", s.adverts.interstitialSeconds);
      ReadIf(*a, "rewardedSeconds", s.adverts.rewardedSeconds);
      ReadIf(*a, "rewardType", s.adverts.rewardType);
      ReadIf(*a, "rewardAmount", s.adverts.rewardAmount);
      if (auto f = a->find("fill"); f != a->end()) ReadKinds(*f, s.adverts.fill, "fill", source);
      if (auto f = a->find("failLoads"); f != a->end()) ReadKinds(*f, s.adverts.failLoads, "failLoads", source);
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
