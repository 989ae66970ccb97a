// A world with the avatar components registered, the real avatar templates
// from content/, and every sprite name the rig may ask for served as a tiny
// placeholder (so a test sees which name was chosen, not what it looks like).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/game_world.h"
#include "core/resources_manager.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/paths.h"
#include "engine/tween/tween.h"
#include "tests/support/harness.h"
#include "wardrobe/avatar/avatar_components.h"

namespace bs::test {

inline std::string N(int n) { return std::to_string(n); }

/// Every sprite name of the avatar art, items as the catalogue has them.
inline std::vector<std::string> AvatarSpriteNames() {
  std::vector<std::string> out = {"body", "top_1000", "top_1000_b", "pants_1000"};
  struct Range {
    const char* stem;
    int count;
  };
  for (Range r : {Range{"eyebrow_", 24}, {"lip_", 20}, {"nose", 17}, {"face_", 9}, {"facedecor_", 24},
                  {"earrings_", 35}, {"necklace_", 30}, {"hat_", 25}, {"glasses_", 18}, {"pants_", 25},
                  {"shoes_", 33}})
    for (int n = 1; n <= r.count; ++n) out.push_back(r.stem + N(n));
  for (int n = 1; n <= 27; ++n) {
    out.push_back("top_" + N(n));
    out.push_back("top_" + N(n) + "_b");
  }
  for (int n = 1; n <= 15; ++n)
    for (const char* p : {"_1", "_2", "_3", "_4", "_close", "_close1"}) out.push_back("eye" + N(n) + p);
  for (int h = 1; h <= 18; ++h)
    for (int c = 1; c <= 12; ++c) {
      out.push_back("hair" + N(h) + "_" + N(c));
      out.push_back("hair" + N(h) + "_" + N(c) + "_f");
    }
  return out;
}

/// Name of the sprite a holder shows; "" when empty or missing.
inline std::string SpriteOf(const Ref<GameObject>& go) {
  if (!go) return "<no holder>";
  auto* r = go->GetComponent<SpriteRenderer>();
  return r && r->sprite ? r->sprite->name : "";
}

class AvatarWorld {
 public:
  AvatarWorld() {
    Paths::SetPersistentData(std::string(BS_TEST_OUTPUT_DIR) + "/avatar_data");
    RegisterWardrobeAvatarComponents();
    SetGameWorld(&world());
    world().Service<TweenManager>();
    GameObject* resGo = world().CreateObject("Resources");
    resources = resGo->AddComponent<ResourcesManager>();
    resources->setEnabled(false);  // no catalogue: sprites are added by hand
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    TextureRef tex = Texture::FromPixels(px.data(), 4, 4);
    for (const std::string& name : AvatarSpriteNames()) AddSprite(Sprite::Whole(tex, name));
    GameData& gd = GameData::Instance();
    savedCurrent_ = gd.currentDress;
    gd.currentDress = &record;
  }
  ~AvatarWorld() {
    GameData::Instance().currentDress = savedCurrent_;
    world().Clear();
    SetGameWorld(nullptr);
    Paths::ResetOverrides();
  }
  AvatarWorld(const AvatarWorld&) = delete;

  World& world() { return h.world(); }
  void AddSprite(SpriteRef s) {
    world().Service<SpriteLibrary>().Register(s);
    resources->commonSpritesMap.Add("Common/" + s->name, s);
  }

  /// Builds one of the avatar templates of content/templates/common.
  GameObject* Make(const std::string& name) {
    auto t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/" + name + ".json");
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    GameObject* go = Instantiate(world(), t);
    h.Frame();
    return go;
  }
  template <class T>
  T* MakeRig(const std::string& name) {
    GameObject* go = Make(name);
    T* rig = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(rig, nullptr) << name;
    return rig;
  }

  Harness h;
  ResourcesManager* resources = nullptr;
  /// GameData's current record while the fixture lives.
  DressData record;

 private:
  DressData* savedCurrent_ = nullptr;
};

/// An iris colour as a comparable value.
inline bool SameColor(Color a, Color b) {
  auto near = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

}  // namespace bs::test
