// The shipped UI kit drawn by the engine on a headless screen: a locked item
// cell with its gold badge and price label, a pop-up frame stretched far past
// its native size, a wide button and a half-full loading bar. Pixel probes
// check what a player sees; BS_REVIEW_DIR=<dir> also writes the frame as
// ui_kit_mock.png for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/core/registry.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {
namespace fs = std::filesystem;

std::unique_ptr<Bundle> OpenShipped(const std::string& name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  const fs::path p = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / name;
  return Bundle::Open(p.string(), BundlePrefixLength(file));
}

// The atlas's sprites into the world's library, as the game's loader does.
void LoadAtlas(World& world, Bundle& b) {
  std::unordered_map<std::string, TextureRef> textures;
  for (const auto& name : b.Names(AssetKind::Texture))
    if (auto bytes = b.Bytes(AssetKind::Texture, name)) textures[name] = Texture::FromPngBytes(*bytes, name);
  for (const auto& row : b.SpriteRows()) {
    auto s = std::make_shared<Sprite>();
    s->name = row.name;
    s->texture = textures[row.texture];
    s->rect = Rect{row.x, row.y, row.width, row.height};
    s->pivot = {row.pivotX, row.pivotY};
    s->pixelsPerUnit = row.pixelsPerUnit;
    s->border = {row.border[0], row.border[1], row.border[2], row.border[3]};
    world.Service<SpriteLibrary>().Register(std::move(s));
  }
}

struct Probe {
  int r, g, b;
};
Probe At(const Image& img, Vec2 p) {
  const std::uint8_t* q = img.At(int(p.x), int(p.y));
  return {q[0], q[1], q[2]};
}
int Luma(Probe p) { return (p.r + p.g + p.b) / 3; }

TEST(UiKitDrawn, LockedCellPopupButtonAndBarReadOnScreen) {
  auto atlas = OpenShipped("Atlas/uiatlas.ab");
  auto prefabs = OpenShipped("Prefabs/commonprefabs.ab");
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(prefabs, nullptr);
  const auto txt = prefabs->Template("txt");
  ASSERT_TRUE(txt.has_value());

  RegisterUiComponents();
  test::Harness h;
  World& world = h.world();
  bs::test::HeadlessHost().Attach(world);
  world.setDrawing(true);
  world.setScreenSize({1280, 720});
  world.CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(120, 200, 240);
  LoadAtlas(world, *atlas);

  // A screen built the way the templates build it.
  const auto screen = nlohmann::json::parse(R"({"name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}],
    "children": [
      {"name": "popup", "components": [
        {"type": "RectTransform", "anchoredPosition": [-250, 60], "sizeDelta": [620, 420]},
        {"type": "Image", "sprite": "popup_frame", "imageType": "Sliced"}]},
      {"name": "cell", "components": [
        {"type": "RectTransform", "anchoredPosition": [330, 120], "sizeDelta": [200, 200]},
        {"type": "Image", "sprite": "panel_slot", "imageType": "Sliced"}],
       "children": [{"name": "lock", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -50]},
          {"type": "Image", "sprite": "lock_gold", "setNativeSize": true}]}]},
      {"name": "claimBtn", "components": [
        {"type": "RectTransform", "anchoredPosition": [330, -110], "sizeDelta": [380, 96]},
        {"type": "Image", "sprite": "btn_green", "imageType": "Sliced"}]},
      {"name": "progress", "components": [{"type": "RectTransform", "anchoredPosition": [0, -260], "sizeDelta": [700, 32]}],
       "children": [{"name": "fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "sprite": "progress_fill", "imageType": "Filled",
           "fillMethod": "Horizontal", "fillAmount": 0.5}]}]}]})");
  GameObject* canvas = InstantiateJson(world, screen, nullptr, "mock");
  ASSERT_NE(canvas, nullptr);
  Transform* lock = &canvas->Find("cell/lock")->transform();
  GameObject* label = Instantiate(world, Template("txt", *txt), lock);
  ASSERT_NE(label, nullptr);
  label->transform().setLocalScale({1, 1, 1});
  label->GetComponent<RectTransform>()->anchoredPosition = {40, 0};
  label->GetComponent<Text>()->SetText("1200");
  label->SetActive(true);
  h.Frame();
  h.Frame();
  const Image shot = CaptureScreen(world);
  ASSERT_FALSE(shot.empty());
  if (const char* dir = std::getenv("BS_REVIEW_DIR")) SavePngFile((fs::path(dir) / "ui_kit_mock.png").string(), shot);

  auto rectOf = [&](const char* path) { return canvas->Find(path)->GetComponent<RectTransform>()->ScreenRect(); };

  {  // The price: dark digits on the cream tag, inside the label's box (its
     // edges left out: the tag's outline runs there).
    const Rect r = label->GetComponent<RectTransform>()->ScreenRect();
    int dark = 0, cream = 0;
    for (int y = int(r.y) + 8; y < int(r.y + r.height) - 8; ++y)
      for (int x = int(r.x) + 4; x < int(r.x + r.width) - 4; ++x) {
        const Probe p = At(shot, {float(x), float(y)});
        if (Luma(p) < 110) ++dark;
        if (p.r > 235 && p.g > 225 && p.b > 200) ++cream;
      }
    EXPECT_GT(dark, 60) << "no digits drawn";
    EXPECT_GT(cream, 300) << "the digits are not on the tag";
  }
  {  // The stretched frame: cream middle, a solid rim all the way along each
     // edge (a badly sliced sprite smears or breaks the rim), sky outside.
    const Rect r = rectOf("popup");
    const Probe mid = At(shot, {r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_GT(Luma(mid), 220);
    for (float t : {0.3f, 0.5f, 0.7f}) {
      const Probe left = At(shot, {r.x + 12, r.y + r.height * t});
      const Probe right = At(shot, {r.x + r.width - 12, r.y + r.height * t});
      EXPECT_GT(left.r, 200) << "left rim at " << t;  // the pink rim
      EXPECT_LT(left.g, 180) << "left rim at " << t;
      EXPECT_GT(right.r, 200) << "right rim at " << t;
      EXPECT_LT(right.g, 180) << "right rim at " << t;
    }
    const Probe outside = At(shot, {r.x - 6, r.y + r.height / 2});
    EXPECT_TRUE(outside.b > 220 && outside.r < 140) << "frame spills outside its rect";
  }
  {  // The wide button keeps its rounded ends at 380 wide: the corner is sky,
     // the middle of the face green.
    const Rect r = rectOf("claimBtn");
    const Probe corner = At(shot, {r.x + 3, r.y + 3});
    EXPECT_TRUE(corner.b > 220 && corner.r < 140) << "square corner";
    const Probe face = At(shot, {r.x + r.width / 2, r.y + r.height * 0.55f});
    EXPECT_GT(face.g, 180);
    EXPECT_LT(face.r, 150);
  }
  {  // Half a loading bar: pink on the left half, sky on the right.
    const Rect r = rectOf("progress");
    const Probe filled = At(shot, {r.x + r.width * 0.25f, r.y + r.height * 0.45f});
    const Probe empty = At(shot, {r.x + r.width * 0.75f, r.y + r.height * 0.45f});
    EXPECT_GT(filled.r, 220);
    EXPECT_LT(filled.g, 180);
    EXPECT_TRUE(empty.b > 220 && empty.r < 140);
  }
}

}  // namespace
}  // namespace bs
