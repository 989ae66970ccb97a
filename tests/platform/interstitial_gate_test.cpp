// The transition screen reaches adverts only through the interstitial gate:
// asking through it shows the façade's interstitial, and the screen hears when
// it covers the screen and when it is gone — once each, and nothing when none
// was loaded.
#include "core/interstitial_gate.h"
#include "tests/platform/platform_fixture.h"

namespace bs {
namespace {

using test::PlatformWorld;

TEST(InterstitialGate, ShowsTheFacadesInterstitialAndPassesItsEventsOn) {
  struct Case {
    const char* name;
    bool filled;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"loaded: shown, then closed", true, {"showed", "closed"}},
      {"nothing loaded: no notification", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformWorld w;
    w.net().settings.fill[static_cast<std::size_t>(adsim::AdKind::Interstitial)] = c.filled;
    AdsInterstitialGate gate;
    SetInterstitialGate(&gate);
    std::vector<std::string> heard;
    gate.OnInterstitialShowed.Add([&] { heard.push_back("showed"); });
    gate.OnInterstitialClosed.Add([&] { heard.push_back("closed"); });
    w.MakeFacade();
    w.h.Run(1);  // the façade's first interstitial loads

    GetInterstitialGate()->ShowInterstitial();
    w.h.Run(0.5);
    EXPECT_EQ(w.net().CloseShowingAdvert(), c.filled);
    w.h.Run(0.5);
    EXPECT_EQ(heard, c.heard);
    SetInterstitialGate(nullptr);
  }
}

TEST(InterstitialGate, WithoutAFacadeAskingDoesNothing) {
  PlatformWorld w;
  AdsInterstitialGate gate;
  int heard = 0;
  gate.OnInterstitialShowed.Add([&] { ++heard; });
  gate.ShowInterstitial();
  w.h.Run(1);
  EXPECT_FALSE(w.net().CloseShowingAdvert());
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace bs
