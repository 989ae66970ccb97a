/*
 * Clears the six callbacks on destruction, so a later Raise finds nothing to call.
 */
#include "platform/base_ads.h"

namespace bs {

void BaseAds::OnDestroy() {
  OnRewardClosed = nullptr;
  OnRewardRewarded = nullptr;
  OnInterstitialClosed = nullptr;
  OnInterstitialShowed = nullptr;
  OnRewardShowed = nullptr;
  OnRewardInterstitialClosed = nullptr;
}

}  // namespace bs
