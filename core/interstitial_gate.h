// The one thing the transition screen needs from the advertising layer: "show
// an interstitial if one is loaded, and tell me when it showed and when it
// closed". The advertising layer builds on core, so it installs an
// implementation here at boot; core never names it.
// Limits: one gate per process; without one, transitions run on their timer.
#pragma once
#include "engine/core/events.h"

namespace bs {

class InterstitialGate {
 public:
  virtual ~InterstitialGate() = default;
  /// Shows an interstitial when one is loaded; otherwise nothing happens and
  /// neither notification comes.
  virtual void ShowInterstitial() = 0;

  /// Raised when an interstitial covers the screen.
  Event<> OnInterstitialShowed;
  /// Raised when it is gone again.
  Event<> OnInterstitialClosed;
};

/// Installs the gate (null removes it). The caller keeps it alive.
void SetInterstitialGate(InterstitialGate* gate);
/// The installed gate, or null.
InterstitialGate* GetInterstitialGate();

}  // namespace bs
