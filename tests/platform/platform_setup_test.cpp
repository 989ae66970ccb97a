// The platform services put into the booted game: the loading scene's
// façade takes its switches from the settings and survives scene changes.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "core/boot.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/paths.h"
#include "platform/google_mobile_ads_script.h"
#include "platform/platform_setup.h"
#include "tests/platform/platform_fixture.h"

namespace bs::test {
namespace {

namespace fs = std::filesystem;

TEST(PlatformSetup, LoadingSceneFacadeFollowsTheSettings) {
  const fs::path data = fs::temp_directory_path() / ("bs_platform_boot_" + std::to_string(::getpid()));
  for (bool admob : {true, false}) {
    SCOPED_TRACE(admob ? "admob on" : "admob off");
    // Emptied before each pass as well as at the end, so the second boot cannot find data the
    // first one saved. The process id in the name keeps parallel runs apart.
    fs::remove_all(data);
    Paths::SetPersistentData(data.string());
    {
      // Scoped inside the pass, so the world is torn down before the path override is reset.
      PlatformWorld w;
      // These settings come after the PlatformWorld constructor, which resets them, and before the
      // boot, whose façade must pick them up.
      Settings().admob = admob;
      Settings().bannerPos = 1;
      Settings().adverts.fill[static_cast<std::size_t>(adsim::AdKind::Interstitial)] = false;
      InstallPlatform();
      game::BootGame(w.world(), {});
      PluginManagerAD* pm = PluginManagerAD::Instance();
      ASSERT_NE(pm, nullptr);
      EXPECT_EQ(pm->gameObject().name(), "PluginManagerAD");
      EXPECT_TRUE(pm->gameObject().persistent());
      EXPECT_EQ(pm->admob, admob);
      EXPECT_EQ(bool(pm->googleads), admob);
      EXPECT_FALSE(w.net().fill(adsim::AdKind::Interstitial)) << "the network starts from the settings";
      // googleads is empty when admob is off, so it may only be followed in this branch.
      if (admob) {
        EXPECT_EQ(pm->googleads->bannerPos, adsim::BannerEdge::Top);
      }
      // Six frames at 1/60 s: enough for an enabled façade to ask for its first adverts, though
      // shorter than the 0.5 s load delay.
      w.h.Run(0.1);
      EXPECT_EQ(w.net().loads().empty(), !admob);
    }
    Paths::ResetOverrides();
  }
  fs::remove_all(data);
}

TEST(PlatformSetup, AdvertPageUsesTheUiKitSpritesWhenLoaded) {
  PlatformWorld w;
  auto& lib = w.world().Service<SpriteLibrary>();
  Image px;
  px.width = px.height = 8;
  px.rgba.assign(8 * 8 * 4, 255);
  TextureRef tex = Texture::FromImage(px, "kit");
  for (const char* name : {"panel", "icon_star", "btn_close"}) {
    auto s = Sprite::Whole(tex, name);
    lib.Register(s);
  }
  PluginManagerAD* pm = w.MakeFacade();
  // One second outlasts the 0.5 s load delay, so an interstitial is ready when the next line asks
  // for it.
  w.h.Run(1);
  pm->ShowInterstitial();
  for (const char* path : {"Page/Card", "Page/Card/Star", "Page/Close"}) {
    auto* img = w.Overlay(path)->GetComponent<UiImage>();
    ASSERT_NE(img, nullptr) << path;
    ASSERT_TRUE(img->sprite) << path;
  }
  EXPECT_EQ(w.Overlay("Page/Card")->GetComponent<UiImage>()->sprite->name, "panel");
  EXPECT_FALSE(w.Overlay("Page/Close/X")->activeSelf()) << "the kit's close sprite carries its own mark";
}

}  // namespace
}  // namespace bs::test
