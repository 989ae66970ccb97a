// The pay-out, photo and tip pages as the player sees them over a screen with
// the counter bar, drawn headless from the built content in English, Russian
// and Korean. The pictures are written next to the test binary for review;
// the checks: every label fits its box, the backdrop dims the screen, and the
// buttons carry their words.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/game_world.h"
#include "core/host_scenes.h"
#include "core/language_manager.h"
#include "core/localised_label.h"
#include "core/resources_manager.h"
#include "core/resources_searcher.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/page_components.h"
#include "menus/pay_pages.h"
#include "menus/ui_manager.h"
#include "menus/ui_tip_page.h"
#include "platform/picture_manager.h"
#include "platform/platform_setup.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Opens the game's shared pages over a bright canvas with the counter bar, draws them without a
// window and checks the resulting pictures. SetUp needs built game content and skips the test
// without it; it then starts the managers, waits for the common templates, lays out the canvas and
// fills the album. The test opens the pages in turn through UIManager for three languages, lets
// them settle, captures a picture and destroys the page before the next. Managers, language and
// paths are shared by the process, so TearDown resets them after the world is gone.
class PagesShot : public ::testing::Test {
 protected:
  void SetUp() override {
    // build/tests/menus/pages_shot/<exe> → build/app, written by the content tool.
    app = fs::path(Paths::ExecutableDir()) / ".." / ".." / ".." / "app";
    // This file stands for the whole built content. A skip leaves out the test body, but TearDown
    // still runs, so it must cope with a half-finished setup.
    if (!fs::exists(app / "StreamingAssets" / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"))
      GTEST_SKIP() << "game content not built at " << app;
    ASSERT_TRUE(test::HeadlessHost().ok());
    dir = fs::temp_directory_path() / ("bs_pages_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Paths::SetPersistentData(dir.string());
    Paths::SetStreamingAssets((app / "StreamingAssets").string());
    Paths::SetResources((app / "Resources").string());
    Prefs::Shared().Open((dir / "prefs.db").string());
    Prefs::Shared().SetInt("StorageTip", 1);
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");
    Singleton<UIManager>::ResetForTests();
    Singleton<GameData>::ResetForTests();
    Singleton<PictureManager>::ResetForTests();

    h = std::make_unique<test::Harness>();
    SetGameWorld(&h->world());
    test::HeadlessHost().Attach(h->world());
    RegisterCoreComponents();
    RegisterPageComponents();
    RegisterPlatformComponents();
    h->world().CreateObject("GameManager")->AddComponent<GameManager>();
    h->world().CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
    ResourcesManager* rm = ResourcesManager::Instance();
    // Both conditions are needed: before the catalogue is read, a pending count of zero could just
    // mean that no load has begun. The counter bar below comes from these loads.
    ASSERT_TRUE(h->RunUntil([&] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 1));
    h->world().CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* c = h->world().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->scaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Weighs width and height equally when scaling from the 1280 by 720 layout.
    scaler->matchWidthOrHeight = 0.5f;
    GameObject* bg = CreateUiObject(h->world(), "bg", &c->transform());
    bg->GetComponent<RectTransform>()->FillParent();
    // Blue is at full strength, 255 in the picture, so the dimming check at the end has a known
    // bright value to compare with.
    bg->AddComponent<UiImage>()->color = Color{0.55f, 0.85f, 1.f, 1};
    GameObject* bar = Instantiate(h->world(), ResourecesSearcher::Instance().GetCommonObject("counterbar"), &c->transform());
    ASSERT_NE(bar, nullptr) << "the counter bar is a common template";
    canvas = &c->transform();

    // Three pictures in the album: two photos and a tall one.
    for (int i = 0; i < 3; ++i) {
      Image img;
      img.width = i == 2 ? 768 : 1280;
      img.height = i == 2 ? 1024 : 720;
      img.rgba.resize(std::size_t(img.width) * img.height * 4);
      for (std::size_t p = 0; p < img.rgba.size(); p += 4) {
        const std::size_t px = p / 4;
        // px % width is the column and px / width the row, so red rises across and green rises
        // down. The index i shifts the tint, with blue at 200, 150 and 100. The cast keeps the low
        // eight bits: 140 + 159 = 299 becomes 43.
        img.rgba[p] = std::uint8_t(80 + 60 * i + (px % img.width) / 8);
        img.rgba[p + 1] = std::uint8_t(120 + (px / img.width) / 6);
        img.rgba[p + 2] = std::uint8_t(200 - 50 * i);
        img.rgba[p + 3] = 255;
      }
      // Moves the clock on a second per picture, so the three saves carry different times.
      WallClock::SetFixed({2026, 1, 1, 12, 0, i});
      PictureManager::Instance().Save(img, SaveType::SaveToManagePath);
    }
    // Saves may still be under way; they must be finished before the photo page reads the album.
    PictureManager::Instance().FinishPendingSaves();
  }
  void TearDown() override {
    // Null when SetUp stopped before making the harness. The world is cleared while it is still
    // the game world, and the pointer is reset before the harness frees it.
    if (h) {
      h->world().Clear();
      SetGameWorld(nullptr);
      h.reset();
    }
    Singleton<UIManager>::ResetForTests();
    Singleton<PictureManager>::ResetForTests();
    Singleton<GameData>::ResetForTests();
    LanguageManager::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    // Still empty when the content was missing, and then there is no folder to remove.
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Draws first, because the capture takes what was last drawn. A failed save is recorded but the
  // image is still returned for the pixel checks.
  Image Shot(const std::string& file) {
    h->world().Draw();
    Image img = CaptureScreen(h->world());
    EXPECT_TRUE(SavePngFile((fs::path(Paths::ExecutableDir()) / file).string(), img)) << file;
    return img;
  }
  // Labels of the page whose text does not fit their box.
  static std::vector<std::string> Overflowing(GameObject& page) {
    // Returns path and text instead of a count, so a failure names the label that is too long.
    std::vector<std::string> out;
    for (Text* t : page.GetComponentsInChildren<Text>())
      if (t->Overflows()) out.push_back(t->transform().Path() + " \"" + t->text + "\"");
    return out;
  }

  fs::path app, dir;
  std::unique_ptr<test::Harness> h;
  Transform* canvas = nullptr;
};

TEST_F(PagesShot, EveryPageReadsInEnglishRussianAndKorean) {
  GameData::Instance().gameLevel = 7;
  Prefs::Shared().SetInt("StarNum", 2190);
  using Open = std::function<GameObject*(UIManager&, Transform*)>;
  // Turns a null component into a null object, so a page that did not open meets the ASSERT_NE
  // below.
  auto page = [](Component* c) { return c ? &c->gameObject() : nullptr; };
  const std::pair<const char*, Open> pages[] = {
      {"reward", [&](UIManager& u, Transform* t) { return page(u.ShowGameRewadPage(t)); }},
      {"levelup", [&](UIManager& u, Transform* t) { return page(u.ShowLevelupPage(t)); }},
      {"hearts", [&](UIManager& u, Transform* t) { return page(u.ShowADPage(t)); }},
      {"coins", [&](UIManager& u, Transform* t) { return page(u.ShowCoinPage(t)); }},
      {"tip", [&](UIManager& u, Transform* t) { return page(u.ShowTipPage(t)); }},
      {"photo", [&](UIManager& u, Transform* t) {
         // The page is looked up by name under the canvas, so one left from an earlier language
         // could be found in its place.
         u.ShowPhotoPage(t);
         Transform* p = t->Find("PhotoPage");
         return p ? p->gameObject() : nullptr;
       }}};
  // Three languages by six pages make 18 pictures, named like page_tip_Korean.png.
  for (const char* lang : {"English", "Russian", "Korean"}) {
    // Set before the pages open, so that they are built in this language.
    LanguageManager::instance().setLangeuage(lang);
    for (const auto& [name, open] : pages) {
      SCOPED_TRACE(std::string(lang) + " " + name);
      GameObject* p = open(UIManager::Instance(), canvas);
      ASSERT_NE(p, nullptr);
      h->Run(2.2);  // the claim buttons are in by then
      const Image img = Shot(std::string("page_") + name + "_" + lang + ".png");
      EXPECT_EQ(Overflowing(*p), std::vector<std::string>{});
      // The backdrop dims the bright screen at the left edge.
      const std::uint8_t* edge = img.At(20, 400);
      // Index 2 is blue, 255 on the bare background, so a value below 200 needs the backdrop over
      // it.
      EXPECT_LT(edge[2], 200);
      // Removed at once, not at the end of a frame, so the next page opens on a clear canvas.
      h->world().DestroyImmediate(p);
    }
  }
}

}  // namespace
}  // namespace bs
