// The dress-up and makeup screens built from their own content templates:
// the game side with the boy and the UI side with its pickers, linked as the
// game links them, over the real pages, counter bar and advert façade.
#pragma once
#include <filesystem>
#include <string>

#include "core/game_data.h"
#include "engine/render/sprite_renderer.h"
#include "tests/wardrobe/screen_fixture.h"
#include "wardrobe/avatar/avatar_parts.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/dressup/dressup.h"
#include "wardrobe/makeup/makeup.h"

namespace bs {
void RegisterWardrobeAvatarComponents();
}

namespace bs::test {

class WardrobeScreensFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    RegisterWardrobeAvatarComponents();
    RegisterDressupComponents();
    RegisterMakeupComponents();
    // Cell icons, as the wardrobe atlas serves them (item 0 too: the pickers start at 1).
    for (const char* cat : {"top", "pants", "shoes", "hat", "glasses", "hair", "eyes", "eyebrow", "nose", "lip",
                            "face", "facedecor", "earrings", "necklace", "haircolor"})
      pw->AddItemSprites(std::string("icon_") + cat + "_", 40);
    // The avatar's sprites, small: what matters is which one a holder shows.
    TextureRef px = Solid(4, 4, 200, 150, 120);
    for (const avatar::Part& part : avatar::kParts)
      for (int n = 0; n <= 40; ++n)
        for (int c = 1; c <= (std::string(part.sprite).find("{c}") != std::string::npos ? 12 : 1); ++c)
          pw->AddSprite(Sprite::Whole(px, avatar::SpriteName(part, n, c)));
    record = GameData::Instance().currentDress;
  }
  void TearDown() override {
    Close();
    ScreenFixture::TearDown();
  }

  /// Opens `scene` ("dressup" or "makeup") from its templates and runs it briefly.
  void Open(const std::string& scene) {
    Close();
    const std::string dir = std::string(BS_SOURCE_DIR) + "/content/templates/" + scene + "/";
    gameTemplate = Template::Load(dir + "Game.json");
    uiTemplate = Template::Load(dir + "UI.json");
    ASSERT_TRUE(gameTemplate && uiTemplate);
    game = Instantiate(h.world(), gameTemplate, nullptr);
    ui = Instantiate(h.world(), uiTemplate, &pw->canvasGo->transform());
    ASSERT_TRUE(game && ui);
    auto* gc = game->GetComponent<GameContainer>();
    auto* uc = ui->GetComponent<UIContainer>();
    ASSERT_TRUE(gc && uc);
    gc->setUiContainer(&ui->transform());
    uc->setGameContainer(&game->transform());
    screen = ui->GetComponent<WardrobeScreen>();
    ASSERT_NE(screen, nullptr);
    h.Run(0.3);
  }
  void Close() {
    if (GameObject* g = game.get()) h.world().DestroyImmediate(g);
    if (GameObject* u = ui.get()) h.world().DestroyImmediate(u);
    screen = nullptr;
  }

  ScrollView* Picker(const std::string& name) { return screen->Picker(name); }
  ScrollView* HairColours() { return ui->Find("haircolor")->GetComponent<ScrollView>(); }
  /// Taps cell n of `picker` as a finger would.
  void TapCell(ScrollView& picker, int n) {
    // A cell below the window: scroll the list to its end first, as a child would.
    const Rect window = picker.gameObject().GetComponent<RectTransform>()->ScreenRect();
    if (!window.Contains(PickerWorld::CellCentre(picker, n))) {
      picker.setNormalizedPosition({0, 0});
      h.Run(0.1);
    }
    h.Tap(PickerWorld::CellCentre(picker, n));
    h.Run(0.1);
  }
  /// Opens category `name` with its toggle.
  void OpenCategory(const std::string& name) {
    GameObject* t = ui->Find("mainToggle/" + name);
    ASSERT_NE(t, nullptr) << name;
    Rect r = t->GetComponent<RectTransform>()->ScreenRect();
    h.Tap({r.x + r.width / 2, r.y + r.height / 2});
    h.Run(0.3);
  }
  void TapButton(const std::string& name) {
    GameObject* b = ui->Find(name);
    ASSERT_TRUE(b && b->activeInHierarchy()) << name;
    Rect r = b->GetComponent<RectTransform>()->ScreenRect();
    h.Tap({r.x + r.width / 2, r.y + r.height / 2});
    h.Run(0.1);
  }
  /// Taps the close button of the advert on screen, if one shows.
  void CloseAdvert() {
    for (int i = 0; i < 3; ++i) {
      GameObject* close = nullptr;
      for (GameObject* go : h.world().AllObjects(false))
        if (!close && go->name() == "Close" && go->transform().parent() &&
            go->transform().parent()->gameObject()->name() == "Page")
          close = go;
      if (!close) return;
      Rect r = close->GetComponent<RectTransform>()->ScreenRect();
      h.Tap({r.x + r.width / 2, r.y + r.height / 2});
      h.Run(0.3);
    }
  }
  bool Active(const std::string& path) {
    GameObject* go = ui->Find(path);
    return go && go->activeInHierarchy();
  }
  /// Active selection markers anywhere under `picker`'s cells.
  static int MarkersOn(ScrollView& picker) {
    int n = 0;
    for (int i = 1; i <= picker.itemCount; ++i)
      if (GameObject* tip = picker.GetItem(i)->gameObject().Find("tip"); tip && tip->activeSelf()) ++n;
    return n;
  }
  BoyDress* Boy() { return game->Find("boy")->GetComponent<BoyDress>(); }
  std::string SpriteOn(const std::string& holder) {
    GameObject* go = game->Find("boy/" + holder);
    auto* r = go ? go->GetComponent<SpriteRenderer>() : nullptr;
    return r ? r->spriteName : "";
  }
  std::string NextScene() const { return ResourcesManager::Instance()->nextSceneName; }

  DressData* record = nullptr;
  TemplateRef gameTemplate, uiTemplate;
  Ref<GameObject> game, ui;
  WardrobeScreen* screen = nullptr;
};

}  // namespace bs::test
