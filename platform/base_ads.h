// Contract of the ad-network adapters: whether the network is ready, the six
// callbacks the advertising façade sets, and Init(), run when the adapter is
// created. A destroyed adapter forgets its callbacks.
#pragma once
#include <functional>

#include "engine/core/object.h"

namespace bs {

class BaseAds : public Component {
 public:
  /// The network's SDK is ready.
  bool IsInited = false;

  std::function<void()> OnRewardClosed;
  std::function<void()> OnRewardRewarded;
  std::function<void()> OnInterstitialClosed;
  std::function<void()> OnInterstitialShowed;
  std::function<void()> OnRewardShowed;
  std::function<void()> OnRewardInterstitialClosed;

  /// Sets up the network (each adapter its own).
  virtual void Init() = 0;

 protected:
  void OnCreate() override { Init(); }
  void OnDestroy() override;
  /// Calls a callback when one is set; the callback may replace itself.
  static void Raise(const std::function<void()>& cb) {
    if (cb) {
      auto copy = cb;
      copy();
    }
  }
};

}  // namespace bs
