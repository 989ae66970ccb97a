// Platform settings: any text is read or refused, and what is read keeps every
// number inside its field's range.
#include <cstdint>
#include <string_view>

#include "platform/platform_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Settings are global, so without the reset values from the previous input would show through.
  bs::ResetPlatformSettings();
  bs::LoadPlatformSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), "platform.json");
  const bs::PlatformSettings& s = bs::Settings();
  BS_FUZZ_CHECK(s.bannerPos == 1 || s.bannerPos == 2);
  // Written as two comparisons that must hold, the check also catches NaN, which fails both.
  for (double seconds : {s.adverts.loadDelay, s.adverts.interstitialSeconds, s.adverts.rewardedSeconds})
    BS_FUZZ_CHECK(seconds >= 0 && seconds <= 3600);
  BS_FUZZ_CHECK(s.adverts.rewardAmount >= 0 && s.adverts.rewardAmount <= 1e6);
  for (int n : s.adverts.failLoads) BS_FUZZ_CHECK(n >= 0 && n <= 1000);
  // The folder must be one plain path component: "a/b" or ".." would lead somewhere else.
  BS_FUZZ_CHECK(!s.albumFolder.empty() && s.albumFolder.find('/') == std::string::npos && s.albumFolder != "..");
  return 0;
}
