/*
 * Keeps one process-wide pointer to the installed gate, stored without taking ownership.
 */
#include "core/interstitial_gate.h"

namespace bs {
namespace {
InterstitialGate* g_gate = nullptr;
}  // namespace

void SetInterstitialGate(InterstitialGate* gate) { g_gate = gate; }
InterstitialGate* GetInterstitialGate() { return g_gate; }

}  // namespace bs
