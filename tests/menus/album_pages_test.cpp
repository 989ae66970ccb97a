// The photo page over the game's album, and the storage permission with its
// one-time tip page.
#include <filesystem>

#include "core/game_data.h"
#include "engine/storage/prefs.h"
#include "menus/photo_page.h"
#include "menus/ui_tip_page.h"
#include "tests/menus/pages_fixture.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using test::PagesFixture;

class AlbumPagesTest : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterPlatformComponents();
  }
  // Pictures told apart by their red value; saved one second apart.
  void SavePictures(int n) {
    // Picture i is 64 * (i + 1) wide with a first red byte of 10 * (i + 1), so three pictures give
    // 10, 20 and 30. This tells up to 25 pictures apart by a plain multiple of ten; the 26th would
    // wrap from 260 to 4.
    for (int i = 0; i < n; ++i) {
      Image img;
      img.width = 64 * (i + 1);
      img.height = 48;
      img.rgba.assign(std::size_t(img.width) * img.height * 4, 255);
      img.rgba[0] = std::uint8_t(10 * (i + 1));
      WallClock::SetFixed({2024, 3, 5, 14, 7, 9 + i});
      PictureManager::Instance().Save(img, SaveType::SaveToManagePath);
    }
    // Saves may still be pending here, so they are finished before a test reads the album back.
    PictureManager::Instance().FinishPendingSaves();
  }
  // Keeps the album's own order, newest first: three saved pictures come back as 30, 20, 10.
  std::vector<int> AlbumReds() {
    std::vector<int> out;
    for (auto& t : PictureManager::Instance().GetAllTetures(768, 1024)) out.push_back(t->ReadPixels().rgba[0]);
    return out;
  }
  // Runs one frame after showing the page, so that tests see it set up. Returns null when no
  // PhotoPage was put on the canvas.
  PhotoPageUI* OpenPhotoPage() {
    ui().ShowPhotoPage(canvas);
    Transform* t = canvas->Find("PhotoPage");
    h.Frame();
    return t ? t->gameObject()->GetComponent<PhotoPageUI>() : nullptr;
  }
};

TEST_F(AlbumPagesTest, PhotoPageSizesItsContentByRowsOfTwo) {
  // Each row of two adds 520, and an empty album still gets one row: 3 pictures need 2 rows, so
  // 1040.
  const std::pair<int, float> cases[] = {{0, 520}, {1, 520}, {2, 1040}, {3, 1040}, {4, 1560}};
  for (const auto& [n, height] : cases) EXPECT_EQ(PhotoPageUI::ContentHeight(n), height) << n;

  // Marks the storage tip as already shown, so that no permission request opens it and stops the
  // time.
  Prefs::Shared().SetInt("StorageTip", 1);
  PhotoPageUI* empty = OpenPhotoPage();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->ContentTrans->sizeDelta, Vec2(768, 520));
  EXPECT_TRUE(Active(&empty->gameObject(), "empty")) << "an empty album says so";
  // Removed at once, because OpenPhotoPage looks the page up by name and must not find this old
  // one.
  h.world().DestroyImmediate(&empty->gameObject());

  SavePictures(3);
  PhotoPageUI* page = OpenPhotoPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ContentTrans->sizeDelta, Vec2(768, 1040));
  EXPECT_FALSE(Active(&page->gameObject(), "empty"));
  GameObject* content = &page->ContentTrans->gameObject();
  ASSERT_EQ(content->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* cell = content->transform().GetChild(i)->gameObject();
    EXPECT_EQ(cell->name(), std::to_string(i));
    EXPECT_TRUE(cell->activeSelf());
    // Every picture is shown 300 units wide, whatever its own size.
    GameObject* main = cell->Find("main");
    // The shown width is size times scale, so both count; the sources are 64, 128 and 192 wide.
    const float shown = main->GetComponent<RectTransform>()->sizeDelta.x * main->transform().localScale().x;
    EXPECT_NEAR(shown, 300, 0.01) << i;
  }
}

TEST_F(AlbumPagesTest, DeletingCellsRemovesExactlyTheirOwnPictures) {
  Prefs::Shared().SetInt("StorageTip", 1);
  SavePictures(3);
  EXPECT_EQ(AlbumReds(), (std::vector<int>{30, 20, 10}));
  PhotoPageUI* page = OpenPhotoPage();
  ASSERT_NE(page, nullptr);
  Transform& content = page->ContentTrans->gameObject().transform();
  // Both cells are fetched before anything is deleted, since positions shift: after the first
  // deletion two children are left and index 2 is gone. The second press then shows that a cell
  // removes its own picture and not whatever now stands at its old index.
  GameObject* first = content.GetChild(0)->gameObject();
  GameObject* third = content.GetChild(2)->gameObject();
  // Through the cells' own buttons, as the player presses them.
  first->Find("delete")->GetComponent<Button>()->onClick();
  h.Frame();
  third->Find("delete")->GetComponent<Button>()->onClick();
  h.Frame();
  EXPECT_EQ(AlbumReds(), std::vector<int>{20});
  EXPECT_EQ(content.childCount(), 1);
}

TEST_F(AlbumPagesTest, FirstSaveShowsTheTipWithTimeStoppedAndAsksOnlyAfterIt) {
  std::vector<bool> answers;
  PluginManager* pm = PluginManager::Instance();
  ASSERT_NE(pm, nullptr);
  pm->OnPermissionAction = [&](bool granted) { answers.push_back(granted); };
  pm->RequestPermission();
  // The request stops the time and records the tip as shown straight away, before the player has
  // pressed anything.
  EXPECT_EQ(h.world().time().timeScale, 0.f);
  EXPECT_EQ(Prefs::Shared().GetInt("StorageTip"), 1);
  Transform* tip = canvas->Find("TipPage");
  ASSERT_NE(tip, nullptr);
  h.Run(0.5);
  EXPECT_TRUE(answers.empty()) << "nothing is asked while the tip shows";
  EXPECT_NE(TextAt(tip->gameObject(), "tiptxt"), "");
  // The button restores the time scale and lets the real request go out. The answer comes in a
  // later frame, hence the short run before it is checked.
  tip->gameObject()->GetComponent<UI_TipPage>()->NextBtnClick();
  EXPECT_EQ(h.world().time().timeScale, 1.f);
  h.Run(0.1);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(canvas->Find("TipPage"), nullptr);

  // The second request asks at once.
  pm->RequestPermission();
  EXPECT_EQ(canvas->Find("TipPage"), nullptr);
  EXPECT_EQ(h.world().time().timeScale, 1.f);
  h.Run(0.1);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(AlbumPagesTest, ADeniedPermissionKeepsThePictureInTheGameOnly) {
  Prefs::Shared().SetInt("StorageTip", 1);
  Settings().grantPermissions = false;
  std::vector<bool> answers;
  // The save triggers the request, but no frame runs in SavePictures, so the answer is still to
  // come when the handler is wrapped below.
  SavePictures(1);
  // The capture copies the present handler into prev before the assignment replaces it, so the
  // refusal is recorded here and still reaches the code that was waiting for it.
  PluginManager::Instance()->OnPermissionAction = [&, prev = PluginManager::Instance()->OnPermissionAction](bool g) {
    answers.push_back(g);
    prev(g);
  };
  h.Run(0.1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(AlbumReds(), std::vector<int>{10});
  EXPECT_FALSE(fs::exists(dir / "Pictures" / "Band Stars")) << "nothing outside the game's folder";
}

TEST_F(AlbumPagesTest, WithoutATipPageTheGameIsNotLeftFrozen) {
  // An empty opener means no tip can appear, and so no button that would restart the time.
  // StorageTip is not set in this test, so the request does take the first-time path; it must
  // leave the scale at 1 and ask directly.
  PluginManager::SetTipPageOpener({});
  std::vector<bool> answers;
  PluginManager* pm = PluginManager::Instance();
  pm->OnPermissionAction = [&](bool granted) { answers.push_back(granted); };
  pm->RequestPermission();
  EXPECT_EQ(h.world().time().timeScale, 1.f);
  h.Run(0.1);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace bs
