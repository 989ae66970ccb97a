/*
 * Checks sprite components from two sides: built from JSON scene nodes, and built directly in
 * code. The JSON tests register the component types, create a harness world, instantiate a node
 * and then compare the component's fields, the captured log and the state dump. The others add
 * components by hand and look at the reported screen rectangle, the size of the renderer's draw
 * list and the ordering of sort keys. No test here attaches a GL host, so the draw list is only
 * built and counted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

// Sets just a name and a pixel rectangle and gives the sprite no texture; that is enough for
// library lookup, screen size and being counted in the draw list.
std::shared_ptr<Sprite> MakeSprite(const char* name, float w, float h) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->rect = {0, 0, w, h};
  return s;
}

TEST(SpriteTemplate, PropertiesResolveThroughTheLibrary) {
  // Precedes InstantiateJson in each test that loads JSON; the tests that use AddComponent
  // directly do without it. It runs once per such test, so repeated calls in one process have to
  // work.
  RegisterRenderComponents();
  test::Harness h;
  // The sprite and the sorting layer exist before the node is instantiated, because the JSON
  // refers to both by name.
  h.world().Service<SpriteLibrary>().Register(MakeSprite("star", 100, 50));
  h.world().Service<Renderer>().AddSortingLayer("Front");
  auto node = nlohmann::json::parse(R"({
    "name": "Stage", "children": [
      {"name": "Star", "position": [1, 2, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "star", "sortingLayer": "Front", "sortingOrder": 4,
         "color": [1, 0, 0, 0.5], "flipX": true, "material": "Customer/Gray", "gray": 0.25,
         "maskInteraction": "VisibleInside"}]},
      {"name": "Hole", "components": [
        {"type": "SpriteMask", "sprite": "star", "customRange": true, "frontSortingOrder": 3}]}
    ]})");
  GameObject* root = InstantiateJson(h.world(), node, nullptr, "stage.json");
  ASSERT_NE(root, nullptr);
  auto* sr = root->Find("Star")->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  // Compares pointers: the component must share the library's sprite, not hold an equal copy.
  EXPECT_EQ(sr->sprite, h.world().Service<SpriteLibrary>().Find("star"));
  EXPECT_EQ(sr->sortingLayer, "Front");
  EXPECT_EQ(sr->sortingOrder, 4);
  EXPECT_EQ(sr->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(sr->flipX);
  // Two JSON keys end up in one material: "material" picks the kind and "gray" sets its amount.
  EXPECT_EQ(sr->material.kind, MaterialKind::Gray);
  EXPECT_FLOAT_EQ(sr->material.gray, 0.25f);
  EXPECT_EQ(sr->maskInteraction, MaskMode::VisibleInside);
  auto* mask = root->Find("Hole")->GetComponent<SpriteMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->customRange);
  EXPECT_EQ(mask->frontSortingOrder, 3);
}

TEST(SpriteTemplate, MissingSpriteIsLoggedWithThePathAndDrawsNothing) {
  RegisterRenderComponents();
  test::Harness h;
  // Starts before the node is instantiated, so warnings raised while loading are captured.
  LogCapture log;
  auto node = nlohmann::json::parse(R"({"name": "Room", "children": [
      {"name": "Poster", "components": [{"type": "SpriteRenderer", "sprite": "no_such_art"}]}]})");
  GameObject* root = InstantiateJson(h.world(), node, nullptr, "room.json");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.Contains("no_such_art"));
  EXPECT_TRUE(log.Contains("Poster"));
  auto* sr = root->Find("Poster")->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  // An unknown sprite leaves the component in place with a null sprite. It adds nothing to the
  // draw list, yet the state dump still gives the name that was asked for, so the component has to
  // remember it apart from the pointer.
  EXPECT_EQ(sr->sprite, nullptr);
  EXPECT_EQ(h.world().Service<Renderer>().BuildWorldList(), 0u);
  nlohmann::json state;
  sr->DescribeState(state);
  EXPECT_EQ(state["sprite"], "no_such_art");
}

TEST(SpriteTemplate, RefusedValuesKeepTheDefaultAndNameFilePathAndKey) {
  RegisterRenderComponents();
  test::Harness h;
  struct Case {
    const char* field;
    const char* line;
  };
  const Case cases[] = {
      // a float this size has no int: converting it was undefined
      {R"("sortingOrder": 1e30)", "SpriteRenderer.sortingOrder: 1e+30 is out of range (-2147483648 to 2147483647)"},
      {R"("material": "Customer/Grayy")", "SpriteRenderer.material: unknown material \"Customer/Grayy\""},
      {R"("gray": 2)", "SpriteRenderer.gray: 2 is out of range (0 to 1)"},
      {R"("maskInteraction": "Inside")",
       "SpriteRenderer.maskInteraction: unknown value \"Inside\" (one of None, VisibleInside, VisibleOutside)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    LogCapture log;
    // The case's field is spliced in after the type key, as the last property of the only
    // component, so nothing else in the node can cause a warning.
    auto node = nlohmann::json::parse(std::string(R"({"name": "Room", "children": [{"name": "Poster",
        "components": [{"type": "SpriteRenderer", )") + c.field + "}]}]}");
    GameObject* root = InstantiateJson(h.world(), node, nullptr, "room.json");
    ASSERT_NE(root, nullptr);
    // Compares the whole log, so a second warning fails as well as a wrong one. For the gray case
    // the single line reads "[warning] room.json: Room/Poster: SpriteRenderer.gray: 2 is out of
    // range (0 to 1); keeping the default".
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{std::string("[warning] room.json: Room/Poster: ") + c.line + "; keeping the default"});
    // The defaults come from an untouched component rather than literals, so changing a default
    // does not break this test.
    const SpriteRenderer fresh;
    auto* sr = root->Find("Poster")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->sortingOrder, fresh.sortingOrder);
    EXPECT_EQ(sr->material, fresh.material);
    EXPECT_EQ(sr->maskInteraction, fresh.maskInteraction);
    // The cases share one world; removing the room at once lets the next case start without it.
    h.world().DestroyImmediate(root);
  }
}

TEST(SpriteTemplate, StateDumpGivesTheScreenRectangle) {
  test::Harness h;
  h.world().setScreenSize({1280, 720});
  h.world().CreateObject("cam")->AddComponent<Camera>();
  // 100 x 50 px sprite, pivot centre, at world (1, 2) scaled 2x: 200 x 100 px
  // centred on screen (740, 160).
  GameObject* go = h.world().CreateObject("Star");
  go->transform().setLocalPosition({1, 2, 0});
  go->transform().setLocalScale({2, 2, 1});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(MakeSprite("star", 100, 50));
  nlohmann::json state;
  sr->DescribeState(state);
  EXPECT_EQ(state["sprite"], "star");
  ASSERT_TRUE(state["screenRect"].is_array());
  // Left, top, width, height. The scaled sprite is 200 x 100, so its corner is half of that from
  // the centre: 740 - 100 = 640 and 160 - 50 = 110. Screen y grows downward, which is why world y
  // = 2 lies above the middle line at 360.
  const float expect[4] = {640, 110, 200, 100};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(state["screenRect"][i].get<float>(), expect[i], 0.01) << i;
}

TEST(SpriteTemplate, DisabledAndDestroyedRenderersLeaveTheDrawList) {
  test::Harness h;
  auto sprite = MakeSprite("dot", 10, 10);
  std::vector<SpriteRenderer*> srs;
  // All three share one sprite and must still count as three entries.
  for (int i = 0; i < 3; ++i) {
    srs.push_back(h.world().CreateObject("s" + std::to_string(i))->AddComponent<SpriteRenderer>());
    srs.back()->SetSprite(sprite);
  }
  Renderer& r = h.world().Service<Renderer>();
  EXPECT_EQ(r.BuildWorldList(), 3u);
  // An inactive object and a disabled component are separate ways out of the list; only srs[2]
  // remains after both.
  srs[0]->gameObject().SetActive(false);
  srs[1]->setEnabled(false);
  EXPECT_EQ(r.BuildWorldList(), 1u);
  srs[0]->gameObject().SetActive(true);
  h.world().Destroy(&srs[2]->gameObject());
  // Destroy is followed by a frame before the list is counted again. The one entry left is now
  // srs[0], active again, while srs[1] is still disabled.
  h.Frame();
  EXPECT_EQ(r.BuildWorldList(), 1u);
}

TEST(SortOrder, LayerThenOrderThenFurtherBackThenCreation) {
  const struct { SortKey a, b; bool aFirst; } cases[] = {
      {{0, 9, 0, 9}, {1, 0, 0, 0}, true},   // layer wins over order and creation
      {{2, 1, 0, 0}, {2, 5, 0, 0}, true},   // then order
      {{0, 0, 5, 9}, {0, 0, 1, 0}, true},   // then higher z (further back) first
      {{0, 0, 1, 0}, {0, 0, 5, 9}, false},
      {{0, 0, 0, 1}, {0, 0, 0, 2}, true},   // then creation order
      {{0, 0, 0, 2}, {0, 0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawsBefore(c.a, c.b), c.aFirst);
    // A key must not come before itself; standard sorting needs a strict order, and a comparison
    // that holds for equal keys would break it.
    EXPECT_FALSE(DrawsBefore(c.a, c.a));
  }
}

}  // namespace
}  // namespace bs
