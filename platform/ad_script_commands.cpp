/*
 * Lets play scripts and plain callers steer the simulated ad network. Both routes end in the same
 * SimNetwork calls: the script commands take the network from the world the runner hands them,
 * while the free functions go through GameNetwork and answer false when it gives none.
 */
#include "platform/ad_script_commands.h"

#include <optional>

#include "platform/adsim/sim_network.h"

namespace bs {
namespace {

// Compares the word with KindName of each kind in turn, so the accepted spellings are exactly
// those names; a word that matches none gives nullopt.
std::optional<adsim::AdKind> KindFrom(const std::string& word) {
  for (std::size_t k = 0; k < adsim::kAdKinds; ++k)
    if (adsim::KindName(static_cast<adsim::AdKind>(k)) == word) return static_cast<adsim::AdKind>(k);
  return std::nullopt;
}

// Serves as the command's check and runs again at the start of its run, so the dereference of
// KindFrom(a[0]) there cannot meet an empty optional. The count is tested first because a[0] and
// a[1] are read next.
std::string CheckAds(const std::vector<std::string>& a) {
  if (a.size() != 2) return "usage: ads KIND on|off";
  if (!KindFrom(a[0])) return "unknown advert kind '" + a[0] + "' (rewarded, interstitial, banner, rewardedinterstitial, placement)";
  if (a[1] != "on" && a[1] != "off") return "expected on or off, not '" + a[1] + "'";
  return {};
}

std::string CheckAd(const std::vector<std::string>& a) {
  if (a.size() != 1 || (a[0] != "finish" && a[0] != "close")) return "usage: ad finish|close";
  return {};
}

}  // namespace

bool SetFill(adsim::AdKind kind, bool on) {
  adsim::SimNetwork* n = adsim::GameNetwork();
  if (!n) return false;
  n->SetFill(kind, on);
  return true;
}

bool FinishShowingAdvert() {
  adsim::SimNetwork* n = adsim::GameNetwork();
  return n && n->FinishShowingAdvert();
}

bool CloseShowingAdvert() {
  adsim::SimNetwork* n = adsim::GameNetwork();
  return n && n->CloseShowingAdvert();
}

bool AdvertOnScreen() {
  adsim::SimNetwork* n = adsim::GameNetwork();
  return n && n->AdvertOnScreen();
}

std::vector<AdScriptCommand> AdScriptCommands() {
  std::vector<AdScriptCommand> out;
  out.push_back({"ads", 2, 2, "ads rewarded|interstitial|banner on|off",
                 [](World& w, const std::vector<std::string>& a) -> std::string {
                   if (std::string e = CheckAds(a); !e.empty()) return e;
                   w.Service<adsim::SimNetwork>().SetFill(*KindFrom(a[0]), a[1] == "on");
                   return {};
                 },
                 CheckAds});
  out.push_back({"ad", 1, 1, "ad finish|close",
                 [](World& w, const std::vector<std::string>& a) -> std::string {
                   if (std::string e = CheckAd(a); !e.empty()) return e;
                   auto& n = w.Service<adsim::SimNetwork>();
                   // Both calls answer false on an empty page queue, which becomes the script
                   // error below.
                   const bool done = a[0] == "finish" ? n.FinishShowingAdvert() : n.CloseShowingAdvert();
                   return done ? std::string() : "no advert on screen";
                 },
                 CheckAd});
  return out;
}

}  // namespace bs
