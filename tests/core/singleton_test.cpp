// The scene-found singleton: never made, found once it exists, kept across
// host-scene changes, forgotten when destroyed.
#include "core/singleton.h"
#include "tests/core/game_fixture.h"

namespace bs {
namespace {

using test::GameFixture;

// An empty component is enough, as these tests look at finding, keeping and forgetting and not at
// what a component does.
class Radio : public ComponentSingleton<Radio> {
  BS_COMPONENT(Radio)
};

class ComponentSingletonTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    h.world().RegisterScene("A", [](World& w) { w.CreateObject("a"); });
    h.world().RegisterScene("B", [](World& w) { w.CreateObject("b"); });
    // Scene A is active before each test, so loading B is a real change and the object a shows
    // that the old scene was emptied.
    h.world().LoadScene("A");
  }
};

TEST_F(ComponentSingletonTest, FoundOnceItExistsAndKeptAcrossScenes) {
  // Read before the component exists on purpose: if this null were remembered, the later read
  // would fail.
  EXPECT_EQ(Radio::Instance(), nullptr);
  EXPECT_EQ(h.world().FindComponent<Radio>(), nullptr) << "reading never creates one";
  GameObject* go = h.world().CreateObject("radio");
  Radio* r = go->AddComponent<Radio>();
  EXPECT_EQ(Radio::Instance(), r) << "a miss is not remembered";
  h.world().LoadScene("B");
  h.Frame();
  EXPECT_EQ(Radio::Instance(), r);
  EXPECT_EQ(h.world().FindByPath("radio"), go) << "its object survived the scene change";
  EXPECT_FALSE(h.world().FindByPath("a"));
}

TEST_F(ComponentSingletonTest, AnUnreadComponentDoesNotSurvive) {
  h.world().CreateObject("radio")->AddComponent<Radio>();
  // Instance is not called before this, as reading it would be what keeps the object.
  h.world().LoadScene("B");
  EXPECT_FALSE(h.world().FindByPath("radio")) << "only a component reached through Instance is kept";
  EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST_F(ComponentSingletonTest, DestroyForgetsTheInstanceAndANewOneIsFound) {
  h.world().CreateObject("radio")->AddComponent<Radio>();
  ASSERT_TRUE(Radio::Instance());
  Radio::Destroy();
  // Destruction is carried out by the frame, so the checks come after it.
  h.Frame();
  EXPECT_FALSE(h.world().FindByPath("radio"));
  EXPECT_EQ(Radio::Instance(), nullptr);
  Radio* second = h.world().CreateObject("radio2")->AddComponent<Radio>();
  // Shows that the old pointer was dropped and the search starts afresh.
  EXPECT_EQ(Radio::Instance(), second);
}

}  // namespace
}  // namespace bs
