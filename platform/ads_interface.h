// Advert unit identifiers, read at run time from the native plug-in.
// AdsInterfaceAdapter keeps the plug-in's "InternalInterfaceManager"
// singleton; AdsInterface asks it for each identifier. The identifiers are
// never logged in full.
#pragma once
#include <string>

#include "core/singleton.h"
#include "platform/native_bridge.h"

namespace bs {

class AdsInterfaceAdapter {
 public:
  static AdsInterfaceAdapter& Instance() { return Singleton<AdsInterfaceAdapter>::Instance(); }
  /// Takes the plug-in singleton of "com.common.android.ext.InternalInterfaceManager".
  AdsInterfaceAdapter();

  /// Calls a method of the plug-in object that takes nothing and returns
  /// text; "" when the plug-in is missing.
  std::string CallText(const char* method) const;

 private:
  NativeObjectRef internal_;
};

class AdsInterface {
 public:
  static AdsInterface& Instance() { return Singleton<AdsInterface>::Instance(); }

  std::string GetGoogleAppID() const;
  std::string GetGoogleBannerID() const;
  std::string GetGoogleInterstitialID() const;
  std::string GetGoogleRewardID() const;
  /// The rewarded unit serves the rewarded interstitial too.
  std::string GetGoogleRewardInterstitialAdID() const;
  std::string GetVungleAdAppID() const;
  std::string GetVungleAdInterstitialID() const;
  std::string GetVungleAdRewardID() const;
};

}  // namespace bs
