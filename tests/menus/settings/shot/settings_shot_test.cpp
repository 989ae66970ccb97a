// The settings page and the parental gate as the player sees them, drawn
// headless from the built content. The pictures are written next to the test
// binary for review; the probes check what each must show.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_manager.h"
#include "core/game_world.h"
#include "core/host_scenes.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/game_setting_con.h"
#include "menus/menus_setup.h"
#include "menus/parental_gate.h"
#include "menus/settings_components.h"
#include "menus/start_components.h"
#include "menus/ui_manager.h"
#include "platform/adsim/advert_overlay.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

struct Px {
  int r, g, b;
};
Px At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
// Centres of the settings card and the gate's pad in the templates (reference y).
constexpr float kCardY = 12, kGateY = 12;

// Screen point of a reference-canvas point (1280 x 720, y up from the middle).
Px AtRef(const Image& img, float x, float y) { return At(img, int(640 + x), int(360 - y)); }

// Pixels inside a screen rectangle close to `c` (text strokes on a button).
int CountNear(const Image& img, Rect r, Px c, int tolerance) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      const Px p = At(img, x, y);
      n += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
    }
  return n;
}

class SettingsShot : public ::testing::Test {
 protected:
  void SetUp() override {
    // build/tests/menus/settings/shot/<exe> → build/app, written by the content tool.
    app = fs::path(Paths::ExecutableDir()) / ".." / ".." / ".." / ".." / "app";
    if (!fs::exists(app / "StreamingAssets" / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"))
      GTEST_SKIP() << "game content not built at " << app;
    ASSERT_TRUE(bs::test::HeadlessHost().ok());
    dir = fs::temp_directory_path() / ("bs_settings_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Paths::SetPersistentData(dir.string());
    Paths::SetStreamingAssets((app / "StreamingAssets").string());
    Paths::SetResources((app / "Resources").string());
    Prefs::Shared().Open((dir / "prefs.db").string());
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");
    Singleton<UIManager>::ResetForTests();

    h = std::make_unique<test::Harness>();
    SetGameWorld(&h->world());
    bs::test::HeadlessHost().Attach(h->world());
    RegisterCoreComponents();
    RegisterSettingsComponents();
    RegisterStartComponents();  // the rating prompt
    h->world().CreateObject("GameManager")->AddComponent<GameManager>();
    h->world().CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
    ResourcesManager* rm = ResourcesManager::Instance();
    ASSERT_TRUE(h->RunUntil([&] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 1));
    h->world().CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* c = h->world().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->scaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    // Something bright behind the page, as the start screen would be.
    GameObject* bg = CreateUiObject(h->world(), "bg", &c->transform());
    bg->GetComponent<RectTransform>()->FillParent();
    bg->AddComponent<UiImage>()->color = Color{0.55f, 0.85f, 1.f, 1};
    canvas = &c->transform();
  }
  void TearDown() override {
    if (h) {
      h->world().Clear();
      SetGameWorld(nullptr);
      h.reset();
    }
    Singleton<UIManager>::ResetForTests();
    LanguageManager::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    if (!dir.empty()) fs::remove_all(dir);
  }

  Image Shot(const std::string& file) {
    h->Run(0.2);
    h->world().Draw();
    Image img = CaptureScreen(h->world());
    const fs::path out = fs::path(Paths::ExecutableDir()) / file;
    EXPECT_TRUE(SavePngFile(out.string(), img)) << out;
    return img;
  }
  Rect ScreenRectOf(GameObject& root, const std::string& path) {
    GameObject* go = root.Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  }

  fs::path app, dir;
  std::unique_ptr<test::Harness> h;
  Transform* canvas = nullptr;
};

TEST_F(SettingsShot, SettingsPageInEnglishAndKoreanWithItsLanguageList) {
  GameObject* page = UIManager::Instance().ShowGameSetting(canvas);
  ASSERT_NE(page, nullptr);
  GameSettingCon* con = page->GetComponent<GameSettingCon>();
  const std::string controls = GameSettingCon::kControls;

  const Image en = Shot("settings_page.png");
  ASSERT_EQ(en.width, 1280);
  // Cream card between the language button and the link row.
  const Px card = AtRef(en, 0, kCardY - 65);
  EXPECT_GT(card.r, 240);
  EXPECT_GT(card.g, 235);
  EXPECT_GT(card.b, 215);
  // The dim backdrop darkens the bright screen behind.
  const Px dim = AtRef(en, -600, 330);
  EXPECT_LT(dim.b, 200);
  // The music toggle is on: pink; the language button is blue.
  const Px music = AtRef(en, -240, kCardY + 165);  // left of the note
  EXPECT_GT(music.r, 220);
  EXPECT_LT(music.g, 170);
  const Px lang = AtRef(en, -170, kCardY + 46);
  EXPECT_LT(lang.r, 130);
  EXPECT_GT(lang.b, 220);
  // White letters on the language button, dark ones on the rate-us button.
  EXPECT_GT(CountNear(en, ScreenRectOf(*page, controls + "btn_chooselanguage/txt_chooselanguage"), {255, 255, 255}, 12), 150);
  EXPECT_GT(CountNear(en, ScreenRectOf(*page, controls + "btn_evaluation/txt_evaluation"), {59, 42, 90}, 30), 100);

  con->chooseLanguageBtnClick();
  const Image list = Shot("settings_languages.png");
  // Each language button carries its name.
  for (const char* l : {"English", "Russian", "ChineseSimplified", "Korean"})
    EXPECT_GT(CountNear(list, ScreenRectOf(*page, controls + "chooseLanguage/" + l + "/txt"), {59, 42, 90}, 30), 60) << l;

  con->LanguageBtnClick("Korean");
  page->Find(controls + "toggle_music")->GetComponent<Toggle>()->SetIsOn(false);
  const Image ko = Shot("settings_page_korean.png");
  const Px off = AtRef(ko, -240, kCardY + 165);
  EXPECT_LT(std::abs(off.r - off.g), 40) << "a switched-off toggle is grey";
  EXPECT_GT(CountNear(ko, ScreenRectOf(*page, controls + "btn_chooselanguage/txt_chooselanguage"), {255, 255, 255}, 12), 150);
  EXPECT_GT(CountNear(ko, ScreenRectOf(*page, controls + "btn_privacypolicy/txt_privacypolicy"), {59, 42, 90}, 30), 100);
}

// Bright sparkle pixels (white to light yellow) inside a screen rectangle.
int SparklePixels(const Image& img, Rect r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      const Px p = At(img, x, y);
      n += p.r > 215 && p.g > 200 && p.b > 90;
    }
  return n;
}

TEST_F(SettingsShot, TouchSparkleShowsOverTheFullScreenPage) {
  InstallMenus();
  ASSERT_NE(UIManager::Instance().ShowGameSetting(canvas), nullptr);
  // On the dimmed backdrop left of the card, and on the blue language button.
  const Vec2 points[] = {{90, 300}, {470, 314}};
  const Image before = Shot("sparkle_before.png");
  for (Vec2 p : points)
    EXPECT_EQ(SparklePixels(before, {p.x - 25, p.y - 25, 50, 50}), 0) << "no sparkle colours there before the tap";

  for (Vec2 p : points) {
    SCOPED_TRACE(std::to_string(p.x));
    h->Press(p);
    h->Run(0.1);
    h->world().Draw();
    const Image img = CaptureScreen(h->world());
    const fs::path out = fs::path(Paths::ExecutableDir()) / ("sparkle_" + std::to_string(int(p.x)) + ".png");
    EXPECT_TRUE(SavePngFile(out.string(), img));
    h->Release();
    EXPECT_GT(SparklePixels(img, {p.x - 25, p.y - 25, 50, 50}), 40) << "the sparkle is drawn over the page";
    // Away from the touch the page is as it was.
    EXPECT_EQ(SparklePixels(img, {20, 600, 100, 100}), SparklePixels(before, {20, 600, 100, 100}));
    h->Run(2.5);  // the copy is gone before the next touch
  }
}

// Every visible piece of a page below its full-screen root, in screen pixels.
std::vector<std::pair<std::string, Rect>> PiecesOf(GameObject& page) {
  std::vector<std::pair<std::string, Rect>> out;
  for (Graphic* g : page.GetComponentsInChildren<Graphic>(false)) {
    const Rect r = g->rectTransform()->ScreenRect();
    // A dim backdrop covers everything on purpose.
    if (r.x <= 0 && r.y <= 0 && r.width >= 1280 && r.height >= 720) continue;
    out.push_back({g->transform().Path(), r});
  }
  return out;
}

TEST_F(SettingsShot, PagesKeepTheirFramesAndButtonsOutOfTheBannerStrip) {
  // The banner strip along the bottom edge (1280 x 720 screen, y down).
  const float bannerTop = 720 - adsim::AdvertOverlay::kBannerHeight;
  auto check = [&](GameObject& page, const char* what) {
    SCOPED_TRACE(what);
    h->Run(0.1);
    const auto pieces = PiecesOf(page);
    ASSERT_GE(pieces.size(), 8u);
    for (const auto& [path, r] : pieces) {
      EXPECT_LE(r.y + r.height, bannerTop) << path << " reaches into the banner";
      EXPECT_GE(r.y, 0) << path << " leaves the screen at the top";
      EXPECT_GE(r.x, 0) << path;
      EXPECT_LE(r.x + r.width, 1280) << path;
    }
  };
  GameObject* page = UIManager::Instance().ShowGameSetting(canvas);
  ASSERT_NE(page, nullptr);
  check(*page, "settings page");
  page->GetComponent<GameSettingCon>()->chooseLanguageBtnClick();
  check(*page, "settings page with its language list");
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(canvas);
  ASSERT_NE(gate, nullptr);
  check(gate->gameObject(), "parental gate");
  GameObject* prompt = UIManager::Instance().ShowEvalute(canvas);
  ASSERT_NE(prompt, nullptr);
  check(*prompt, "rating prompt");
}

TEST_F(SettingsShot, ParentalGateWithATypedYear) {
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(canvas);
  ASSERT_NE(gate, nullptr);
  h->Frame();
  for (int d : {1, 9, 8}) gate->NumberBtnClick(d);
  const Image img = Shot("parental_gate.png");
  ASSERT_EQ(img.width, 1280);
  // Pink number keys, a green check key, the cream card behind the texts.
  const Px key = AtRef(img, 232 - 32, kGateY + 55);  // left of the 5
  EXPECT_GT(key.r, 220);
  EXPECT_LT(key.g, 170);
  const Px check = AtRef(img, 354 + 26, kGateY - 175 - 22);  // below the tick
  EXPECT_GT(check.g, check.r + 40);
  EXPECT_GT(check.g, check.b + 40);
  GameObject& root = gate->gameObject();
  EXPECT_GT(CountNear(img, ScreenRectOf(root, "number/txt_date"), {255, 79, 150}, 40), 300) << "the typed digits";
  EXPECT_GT(CountNear(img, ScreenRectOf(root, "number/txt_msg1"), {59, 42, 90}, 30), 300);
  EXPECT_GT(CountNear(img, ScreenRectOf(root, "number/txt_msg2"), {106, 79, 143}, 30), 100);

  LanguageManager::instance().setLangeuage("ChineseSimplified");
  gate->RefreshText();
  const Image zh = Shot("parental_gate_chinese.png");
  EXPECT_GT(CountNear(zh, ScreenRectOf(root, "number/txt_msg1"), {59, 42, 90}, 30), 300);
  EXPECT_EQ(CountNear(zh, ScreenRectOf(root, "number/txt_date"), {255, 79, 150}, 40), 0) << "refreshing empties the entry";
}

}  // namespace
}  // namespace bs
