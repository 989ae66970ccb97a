/*
 * Reads advert identifiers from the native plug-in object: each getter names a plug-in method, and
 * Ask passes that name to the adapter singleton's CallText.
 */
#include "platform/ads_interface.h"

#include "platform/desktop_plugin.h"

namespace bs {

// The plug-in object is looked up once, here, and nothing fetches it again; if it is missing,
// every identifier reads as "" for the adapter's whole life.
AdsInterfaceAdapter::AdsInterfaceAdapter()
    : internal_(NativeBridge::Get().GetStaticObject(kInternalInterfaceClass, "instance")) {}

std::string AdsInterfaceAdapter::CallText(const char* method) const {
  return internal_ ? internal_->CallText(method) : std::string();
}

namespace {
std::string Ask(const char* method) { return AdsInterfaceAdapter::Instance().CallText(method); }
}  // namespace

std::string AdsInterface::GetGoogleAppID() const { return Ask("GetGoogleAppId"); }
std::string AdsInterface::GetGoogleBannerID() const { return Ask("GetGoogleBannerId"); }
std::string AdsInterface::GetGoogleInterstitialID() const { return Ask("GetGoogleInterstitialId"); }
std::string AdsInterface::GetGoogleRewardID() const { return Ask("GetGoogleRewardId"); }
std::string AdsInterface::GetGoogleRewardInterstitialAdID() const { return Ask("GetGoogleRewardId"); }
std::string AdsInterface::GetVungleAdAppID() const { return Ask("GetVungleAppId"); }
std::string AdsInterface::GetVungleAdInterstitialID() const { return Ask("GetVungleInterstitialId"); }
std::string AdsInterface::GetVungleAdRewardID() const { return Ask("GetVungleRewardId"); }

}  // namespace bs
