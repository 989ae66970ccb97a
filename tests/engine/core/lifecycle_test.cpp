// Component hooks, deferred destruction, host scenes and surviving objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

// Follows components through creation, frames, destruction and scene changes. Probe writes its tag
// and the hook's name into the vector g_trace points at, and tests compare that text with the
// expected order. The fixture aims the pointer at its own trace for the length of a test. Other
// small components load scenes or raise events from inside a call, to show that changes asked for
// there wait until it is finished. Some tests step the harness by frames; others run none, to see
// what happens without one.
std::vector<std::string>* g_trace = nullptr;

class Probe : public Component {
  BS_COMPONENT(Probe)
 public:
  std::string tag = "p";
  int updates = 0;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override {
    ++updates;
    // Only the first update is noted, which keeps traces short when more frames run. The counter
    // still shows the rest.
    if (updates == 1) Note("update");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const std::string& what) {
    // The pointer is null outside a test, so hooks that run after TearDown record nothing.
    if (g_trace) g_trace->push_back(tag + ":" + what);
  }
};

struct Seen {
  std::string tag;
  bool childExists = false;
};
// Lives at file scope and keeps its entries between tests, so a test that reads it clears it
// first.
std::vector<Seen> seen;

class Peek : public Component {
  BS_COMPONENT(Peek)
 public:
  std::string tag;
  // Samples the state at the moment of creation, which could not be told from the finished tree
  // afterwards.
  void OnCreate() override { seen.push_back({tag, gameObject().Find("child") != nullptr}); }
};

class Loader : public Component {
  BS_COMPONENT(Loader)
 public:
  void Update() override { world().LoadScene("b"); }
};

// Raises an event outside any frame, as a test or the play-script runner does
// when it clicks a button between frames.
class Emitter : public Component {
  BS_COMPONENT(Emitter)
 public:
  Event<> onPress;
  // Set by whoever adds the component, and needed before GoToB runs, which writes through it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  void Press() { onPress(); }
  void GoToB() {
    world().LoadScene("b");
    // Written after the request, so the text shows whether the old scene and this component
    // outlast the rest of the handler.
    log->push_back("handler still runs in " + world().activeScene() + (IsAlive() ? ", alive" : ", gone"));
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace = &trace;
    // Gives templates a way to set the tag; without it a Probe from a template would keep "p".
    ComponentRegistry::Get().Register<Probe>([](Component& c, const nlohmann::json& j, LoadContext&) {
      ReadIf(j, "tag", static_cast<Probe&>(c).tag);
    });
  }
  void TearDown() override { g_trace = nullptr; }
  // Declared before the harness and so destroyed after it.
  std::vector<std::string> trace;
  test::Harness h;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject* go = h.world().CreateObject("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(trace, (std::vector<std::string>{"p:create", "p:enable"}));
  h.Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:update"}));
  // Both switches act at once, without a frame, and give one disable and one enable. Neither
  // create nor start is repeated.
  go->SetActive(false);
  go->SetActive(true);
  h.world().Destroy(go);
  EXPECT_NE(trace.back(), "p:destroy") << "destruction waits for the end of the frame";
  EXPECT_TRUE(Ref<GameObject>(go)) << "the object still exists until the frame ends";
  h.Frame();
  // A second update would leave no entry here, as Probe notes just its first.
  EXPECT_EQ(trace, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:update", "p:disable",
                                             "p:enable", "p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToBeCreated) {
  GameObject* go = h.world().CreateObject("a");
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  h.Frame();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  // Switching the object on runs the held-back hooks within the call itself.
  EXPECT_EQ(trace, (std::vector<std::string>{"p:create", "p:enable"}));
  h.Frame();
  // Two frames have run, but the one spent inactive does not count.
  EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, TemplateHooksRunDuringInstantiateWithPropertiesAndTreeInPlace) {
  seen.clear();
  ComponentRegistry::Get().Register<Peek>([](Component& c, const nlohmann::json& j, LoadContext&) {
    ReadIf(j, "tag", static_cast<Peek&>(c).tag);
  });
  // Only the child's Probe writes to the trace; Peek on the root records into seen.
  auto tmpl = Template::Parse("peek.json", R"({"name":"root","components":[{"type":"Peek","tag":"x"}],
      "children":[{"name":"child","components":[{"type":"Probe","tag":"c"}]}]})");
  ASSERT_TRUE(tmpl);
  GameObject* root = Instantiate(h.world(), tmpl);
  ASSERT_TRUE(root);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].tag, "x") << "properties are read before the creation hook";
  EXPECT_TRUE(seen[0].childExists) << "the whole tree exists before the creation hook";
  EXPECT_EQ(trace, (std::vector<std::string>{"c:create", "c:enable"})) << "no start before the first frame";
  h.Frame();
  EXPECT_EQ(trace.back(), "c:update");
}

TEST_F(LifecycleTest, LoadingAHostSceneKeepsSurvivorsAndDestroysTheRest) {
  auto& w = h.world();
  // The tag is set once AddComponent has returned, when the creation hooks have already been noted
  // under "p". Later hooks, such as the destroy looked for below, use "f".
  w.RegisterScene("first", [](World& world) { world.CreateObject("fromFirst")->AddComponent<Probe>()->tag = "f"; });
  w.RegisterScene("second", [](World& world) { world.CreateObject("fromSecond"); });
  w.LoadScene("first");
  GameObject* keeper = w.CreateObject("keeper");
  keeper->AddComponent<Probe>()->tag = "k";
  GameObject* child = w.CreateObject("kid", &keeper->transform());
  w.KeepAcrossScenes(child);  // marks the root
  w.LoadScene("second");
  EXPECT_EQ(w.activeScene(), "second");
  // Finding the child by its full path shows that the parent survived with it, although only the
  // child was named.
  EXPECT_TRUE(w.FindByPath("keeper/kid"));
  EXPECT_FALSE(w.FindByPath("fromFirst"));
  EXPECT_TRUE(w.FindByPath("fromSecond"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "f:destroy"), trace.end());
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "k:destroy"), trace.end());
}

TEST_F(LifecycleTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
  auto& w = h.world();
  w.RegisterScene("a", [](World& world) { world.CreateObject("inA"); });
  w.RegisterScene("b", [](World& world) { world.CreateObject("inB"); });
  w.LoadScene("a");
  w.CreateObject("loader")->AddComponent<Loader>();
  h.Frame();
  EXPECT_EQ(w.activeScene(), "b");
  // The loader was made outside the builder of "a", yet it goes with that scene because nobody
  // asked to keep it.
  EXPECT_FALSE(w.FindByPath("loader"));
}

TEST_F(LifecycleTest, SceneChangeAskedForInsideAnEventWaitsUntilItReturns) {
  // SendMessage finds the method by its name, so the message row needs this registration.
  BS_HANDLER(Emitter, GoToB);
  const struct {
    const char* how;
    void (*ask)(Emitter& e);
  } ways[] = {
      {"event", [](Emitter& e) {
         e.onPress.Add([&e] { e.GoToB(); });
         e.Press();
       }},
      {"message", [](Emitter& e) { SendMessage(e.gameObject(), "GoToB"); }},
      {"event inside an event", [](Emitter& e) {
         // The request comes two calls deep. The inner event returns first, while the emitter's
         // own event is still running.
         auto inner = std::make_shared<Event<>>();
         inner->Add([&e] { e.GoToB(); });
         e.onPress.Add([inner] { (*inner)(); });
         e.Press();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // A world of its own for each row, with no frame run on it, so the scene change cannot come
    // from a frame's end.
    World w;
    std::vector<std::string> log;
    w.RegisterScene("a", [&log](World& world) { world.CreateObject("inA")->AddComponent<Emitter>()->log = &log; });
    w.RegisterScene("b", [](World& world) { world.CreateObject("inB"); });
    w.LoadScene("a");
    auto* e = w.FindByPath("inA")->GetComponent<Emitter>();
    // A shared copy of the token can still be read when the emitter is gone; e itself must not be
    // used after the request.
    const std::shared_ptr<bool> emitterAlive = e->AliveToken();
    way.ask(*e);
    EXPECT_EQ(log, std::vector<std::string>{"handler still runs in a, alive"});
    EXPECT_EQ(w.activeScene(), "b") << "the change happens once the call returns, before the next frame";
    EXPECT_FALSE(w.FindByPath("inA"));
    EXPECT_TRUE(w.FindByPath("inB"));
    EXPECT_FALSE(*emitterAlive);
  }
}

TEST_F(LifecycleTest, SceneChangesAskedForWhileOneIsBuiltFollowItInOrder) {
  auto& w = h.world();
  std::vector<std::string> built;
  w.RegisterScene("a", [&](World& world) {
    built.push_back("a");
    world.LoadScene("b");  // asked for by the builder itself
    built.push_back("a done");
  });
  w.RegisterScene("b", [&](World&) { built.push_back("b"); });
  // Asks for a third scene as soon as "b" is reported loaded. The builder of "a" finishes before
  // "b" starts, so the order is a, a done, b, c.
  w.onSceneLoaded.Add([&](const std::string& name) {
    if (name == "b") w.LoadScene("c");
  });
  w.RegisterScene("c", [&](World&) { built.push_back("c"); });
  w.LoadScene("a");
  EXPECT_EQ(built, (std::vector<std::string>{"a", "a done", "b", "c"}));
  EXPECT_EQ(w.activeScene(), "c");
}

TEST_F(LifecycleTest, ImmediateDestructionInsideAnEventWaitsUntilItReturns) {
  auto& w = h.world();
  GameObject* go = w.CreateObject("button");
  auto* e = go->AddComponent<Emitter>();
  bool aliveAfterAsking = false;
  e->onPress.Add([&] {
    w.DestroyImmediate(go);
    // Reading e here is valid only because the destruction waits for the event to return.
    aliveAfterAsking = e->IsAlive();
  });
  e->Press();
  EXPECT_TRUE(aliveAfterAsking);
  EXPECT_FALSE(w.FindByPath("button"));
  EXPECT_EQ(w.Roots().size(), 0u);
}

TEST_F(LifecycleTest, BackgroundSceneWaitsForPermissionToActivate) {
  auto& w = h.world();
  w.RegisterScene("wait", [](World& world) { world.CreateObject("waiting"); });
  w.RegisterScene("next", [](World& world) { world.CreateObject("arrived"); });
  w.LoadScene("wait");
  auto op = w.LoadSceneAsync("next");
  // Holds back the switch alone: loading runs on to full progress, but the operation is not done
  // and the old scene stays.
  op->allowActivation = false;
  h.Run(1);
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(w.activeScene(), "wait");
  op->allowActivation = true;
  h.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(w.activeScene(), "next");
  EXPECT_TRUE(w.FindByPath("arrived"));
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  GameObject* go = h.world().CreateObject("a");
  auto* p = go->AddComponent<Probe>();
  h.world().Destroy(p);
  // The lookup stops finding the component at once, while its destroy hook waits for the frame.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a component asked to go is no longer found";
  h.Frame();
  EXPECT_EQ(trace.back(), "p:destroy");
  EXPECT_TRUE(h.world().FindByPath("a"));
}

TEST_F(LifecycleTest, TransformsComposeAndReparentKeepsWorldPlacement) {
  auto& w = h.world();
  GameObject* parent = w.CreateObject("parent");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 1});
  GameObject* kid = w.CreateObject("kid", &parent->transform());
  kid->transform().setLocalPosition({1, 0, 0});
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), a quarter turn makes it (0, 2), and
  // the parent's offset gives (10, 2).
  Vec3 p = kid->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // Passing true keeps the world placement, so the parent's turn of 90 and scale of 2 move into
  // the kid's own local values.
  kid->transform().SetParent(nullptr, true);
  p = kid->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(kid->transform().rotationZ(), 90, 1e-5);
  EXPECT_NEAR(kid->transform().localScale().x, 2, 1e-5);
  EXPECT_EQ(kid->transform().Path(), "kid");
}

}  // namespace
}  // namespace bs
