// The avatars drawn with the shipped art on a headless screen: seven boys
// dressed from random records (full figure), seven extras, and the list
// image of one boy. Pixel probes check that each figure stands whole where
// it was put (head, clothes and feet drawn, nothing floating above); the
// frames are also written to the test's build folder for a look by eye.
#include <filesystem>
#include <unordered_map>

#include "core/resources_manager.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/ui/ui.h"
#include "tests/support/headless_host.h"
#include "tests/wardrobe/avatar/avatar_fixture.h"
#include "tests/wardrobe/avatar/random_record.h"

namespace bs::test {
namespace {
namespace fs = std::filesystem;

std::unique_ptr<Bundle> OpenShipped(const std::string& name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  const fs::path p = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / name;
  return Bundle::Open(p.string(), BundlePrefixLength(file));
}

// The avatar atlas served the way the game's loader serves a common atlas.
void LoadAvatarAtlas(AvatarWorld& w, Bundle& b) {
  w.resources->commonSpritesMap.Clear();
  for (SpriteRef& s : AtlasSprites(b)) w.AddSprite(std::move(s));
}

const Color kSky = Color::Bytes(120, 200, 240);

bool Drawn(const Image& img, Vec2 p) {
  if (p.x < 0 || p.y < 0 || p.x >= float(img.width) || p.y >= float(img.height)) return false;
  const std::uint8_t* q = img.At(int(p.x), int(p.y));
  auto off = [](int a, float b) { return std::abs(a - int(b * 255.f + 0.5f)) > 12; };
  return off(q[0], kSky.r) || off(q[1], kSky.g) || off(q[2], kSky.b);
}

// Share of drawn pixels in a box of figure pixels (y down from the ground
// point, as the art is laid out) around a figure standing at `ground`.
float Coverage(const Image& img, const Camera& cam, Vec3 ground, float scale, Rect figureBox) {
  int drawn = 0, all = 0;
  for (float y = figureBox.y; y < figureBox.y + figureBox.height; y += 3)
    for (float x = figureBox.x; x < figureBox.x + figureBox.width; x += 3) {
      const Vec3 world{ground.x + x / 100.f * scale, ground.y - y / 100.f * scale, 0};
      ++all;
      drawn += Drawn(img, cam.WorldToScreen(world)) ? 1 : 0;
    }
  return all ? float(drawn) / float(all) : 0.f;
}

struct Stage {
  AvatarWorld w;
  Camera* cam = nullptr;
  Stage() {
    bs::test::HeadlessHost().Attach(w.world());
    w.world().setDrawing(true);
    w.world().setScreenSize({1280, 720});
    cam = w.world().CreateObject("Main Camera")->AddComponent<Camera>();
    cam->background = kSky;
  }
  Image Shot(const std::string& file) {
    w.h.Frame();
    w.h.Frame();
    Image img = CaptureScreen(w.world());
    if (!img.empty()) SavePngFile((fs::path(BS_TEST_OUTPUT_DIR) / file).string(), img);
    return img;
  }
};

// Figure boxes in art pixels relative to the ground point (x from the centre
// line, y down from the ground): the face, the shirt, the feet, and the air
// above the tallest hat.
constexpr Rect kHead{-40, -330, 80, 60};
constexpr Rect kShirt{-30, -200, 60, 50};
constexpr Rect kFeet{-40, -22, 80, 14};
constexpr Rect kAbove{-120, -560, 240, 70};

TEST(AvatarCapture, SevenBoysAndSevenExtrasStandWhole) {
  Stage s;
  auto atlas = OpenShipped("Atlas/avataratlas.ab");
  ASSERT_NE(atlas, nullptr) << "the content build did not run";
  LoadAvatarAtlas(s.w, *atlas);
  Random::Seed(2024);
  const float scale = 0.5f;
  std::vector<Vec3> grounds;
  std::vector<GameObject*> figures;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 7; ++i) {
      GameObject* go = s.w.Make(row == 0 ? "small" : "npcboy");
      ASSERT_NE(go, nullptr);
      const Vec3 ground{-5.4f + 1.8f * float(i), row == 0 ? 0.8f : -3.0f, 0};
      go->transform().setLocalPosition(ground);
      go->transform().setLocalScale({scale, scale, 1});
      if (row == 0) {
        BoyDress* boy = go->GetComponent<BoyDress>();
        ASSERT_NE(boy, nullptr);
        boy->ChangeDress(RandomRecord(), true);
      }
      grounds.push_back(ground);
      figures.push_back(go);
    }
  const Image img = s.Shot("avatar_capture.png");
  ASSERT_FALSE(img.empty());
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    SCOPED_TRACE(i < 7 ? "boy " + N(int(i)) : "extra " + N(int(i) - 7));
    EXPECT_GT(Coverage(img, *s.cam, grounds[i], scale, kHead), 0.95f) << "face not drawn";
    EXPECT_GT(Coverage(img, *s.cam, grounds[i], scale, kShirt), 0.95f) << "top not drawn";
    EXPECT_GT(Coverage(img, *s.cam, grounds[i], scale, kFeet), 0.3f) << "no shoes";
    EXPECT_LT(Coverage(img, *s.cam, grounds[i], scale, kAbove), 0.02f) << "something floats above the figure";
  }
}

TEST(AvatarCapture, ListImageMatchesTheSpriteBoy) {
  Stage s;
  auto atlas = OpenShipped("Atlas/avataratlas.ab");
  ASSERT_NE(atlas, nullptr);
  LoadAvatarAtlas(s.w, *atlas);
  Random::Seed(77);
  const DressData d = RandomRecord();
  // The sprite boy on the left half, the list image of the same record on the right.
  GameObject* boy = s.w.Make("small");
  ASSERT_NE(boy, nullptr);
  const Vec3 ground{-3.2f, -2.8f, 0};
  boy->transform().setLocalPosition(ground);
  boy->GetComponent<BoyDress>()->ChangeDress(d, false);

  GameObject* canvas = s.w.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();  // 1280 x 720 reference: one pixel per unit here
  auto t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/boyui.json");
  ASSERT_NE(t, nullptr);
  GameObject* ui = Instantiate(s.w.world(), t, &canvas->transform());
  ui->GetComponent<RectTransform>()->anchoredPosition = {320, -280};
  ui->GetComponent<BoyDressUI>()->ChangeDress(d);
  const Image img = s.Shot("avatar_list_image.png");
  ASSERT_FALSE(img.empty());

  // Both faces drawn at the same size: compare the head boxes pixel by pixel
  // (sprites and images round differently at edges, so allow a little).
  int same = 0, all = 0;
  for (float y = -360; y < -230; y += 2)
    for (float x = -100; x < 100; x += 2) {
      const Vec2 left = s.cam->WorldToScreen({ground.x + x / 100.f, ground.y - y / 100.f, 0});
      const Vec2 right{640 + 320 + x, 360 + 280 + y};
      ++all;
      same += Drawn(img, left) == Drawn(img, right) ? 1 : 0;
    }
  EXPECT_GT(float(same) / float(all), 0.97f) << "the list image's parts do not line up like the sprite boy's";
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST(AvatarCapture, FaceAnimationsCoverTheOpenEyes) {
  Stage s;
  auto atlas = OpenShipped("Atlas/avataratlas.ab");
  ASSERT_NE(atlas, nullptr);
  LoadAvatarAtlas(s.w, *atlas);
  DressData d;
  d.set_eyenum(7);
  d.set_eyecolor(6);
  d.set_hairnum(3);
  d.set_haircolor(2);
  d.set_topnum(4);
  // Open, blink, wink, laugh, side by side at twice the size.
  void (BoyDress::*plays[])() = {nullptr, &BoyDress::BlinkEyes, &BoyDress::BlinksingleEye, &BoyDress::ShowLaughfacial};
  std::vector<Vec3> grounds;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = s.w.Make("boyhead");
    ASSERT_NE(go, nullptr);
    const Vec3 ground{-4.8f + 3.2f * float(i), -6.f, 0};
    go->transform().setLocalPosition(ground);
    go->transform().setLocalScale({2, 2, 1});
    auto* boy = go->GetComponent<BoyDress>();
    boy->ChangeHead(d);
    if (plays[i]) (boy->*plays[i])();
    grounds.push_back(ground);
  }
  s.w.h.Run(0.08);
  const Image img = s.Shot("avatar_faces.png");
  ASSERT_FALSE(img.empty());
  // Iris centres of the viewer's left and right eye, in art pixels from the ground point.
  auto shows = [&](int i, float x) {
    const Vec2 p = s.cam->WorldToScreen({grounds[i].x + x / 100.f * 2, grounds[i].y + 288.f / 100.f * 2, 0});
    const std::uint8_t* q = img.At(int(p.x), int(p.y));
    // Skin is light and warm; the iris of colour 6 is not.
    return !(q[0] > 230 && q[1] > 190 && q[2] > 160);
  };
  struct Case {
    const char* what;
    bool left, right;
  };
  const Case cases[] = {{"open", true, true}, {"blink", false, false}, {"wink", false, true}, {"laugh", false, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(shows(i, -33), cases[i].left);
    EXPECT_EQ(shows(i, 35), cases[i].right);
  }
}

}  // namespace
}  // namespace bs::test
