// Animator: states, cross-fades, loops, once clips with next states, sprite
// frames, events, shared clips and bad template input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

using nlohmann::json;

// Receives clip events sent by name.
class EventProbe : public Component {
  BS_COMPONENT(EventProbe)
 public:
  // Each counter goes up once per delivered event, so the looping test can compare them with the
  // number of passes played.
  int blinks = 0;
  int starts = 0;
  void OnBlink() { ++blinks; }
  void OnStart() { ++starts; }
};

// Stands in for another module's animatable value (a UI image's tint, say).
class Glow : public Component {
  BS_COMPONENT(Glow)
 public:
  // Written only through the "test.glow" property registered in SetUp, which lets a test read the
  // animated value straight from the component.
  float amount = 0;
};

// The avatar's eye rig: "normal" idles with a blink near the end of each
// pass, "play" shuts both eyes, bounces the eye and goes back to "normal".
const char* kAvatar = R"({"name":"avatar","components":[{"type":"Animator","default":"normal","states":{
  "normal":{"loop":true,"length":2.0,"tracks":[
     {"path":"eye/eye1","property":"sprite","keys":[[0,"eye1"],[1.81,"eye1_close"],[1.91,"eye1"]]},
     {"path":"eye","property":"scale","keys":[[0,1]]},
     {"path":"eye/close","property":"active","keys":[[0,false]]}]},
  "play":{"length":0.6,"next":"normal","tracks":[
     {"path":"eye/close","property":"active","keys":[[0,true],[0.31,false]]},
     {"path":"eye","property":"scale","keys":[[0,1],[0.2,1.2],[0.6,1.1]]},
     {"path":"eye/eye1","property":"position","keys":[[0,[0,0]],[0.3,[0,0.1]]]}]},
  "pose":{"length":0.5,"tracks":[{"path":"eye","property":"position.x","keys":[[0,0],[0.5,3]]}]}}}],
 "children":[{"name":"eye","components":[{"type":"SpriteRenderer"}],"children":[
     {"name":"eye1","components":[{"type":"SpriteRenderer","sprite":"eye1"}]},
     {"name":"close","active":false,"components":[{"type":"SpriteRenderer"}]}]}]})";

// Every test gets a new fixture object and so a new harness and world; the rigs come from JSON
// text, so template parsing is exercised along with playback.
class AnimatorTest : public ::testing::Test {
 protected:
  // Component types, event handlers, the extra property and the sprites must all be registered
  // before Build, because the templates refer to them by name.
  void SetUp() override {
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
    ComponentRegistry::Get().Register<EventProbe>();
    ComponentRegistry::Get().Register<Glow>();
    // Ties the event name in a clip to the method, so an event entry such as [0.5,"OnBlink"] ends
    // up in EventProbe::OnBlink.
    BS_HANDLER(EventProbe, OnBlink);
    BS_HANDLER(EventProbe, OnStart);
    // A custom property is a getter and setter pair working on the track's target object. Both
    // return false when that object has no Glow, which tells the caller that the property does not
    // apply there.
    AnimatableProperties::Get().RegisterFloat(
        "test.glow",
        [](GameObject& go, float& out) {
          auto* g = go.GetComponent<Glow>();
          if (g) out = g->amount;
          return g != nullptr;
        },
        [](GameObject& go, float v) {
          auto* g = go.GetComponent<Glow>();
          if (g) g->amount = v;
          return g != nullptr;
        });
    // One white pixel is enough: the tests compare sprites by name and never look at the picture.
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    auto& lib = h.world().Service<SpriteLibrary>();
    for (const char* name : {"eye1", "eye1_close"})
      lib.Register(Sprite::Whole(Texture::FromPixels(white, 1, 1), name));
  }

  GameObject* Build(const char* text) {
    // The template becomes a root object, with a null parent. The check below is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    GameObject* go = InstantiateJson(h.world(), json::parse(text), nullptr, "test");
    EXPECT_TRUE(go);
    return go;
  }

  test::Harness h;
};

// Scale keys in these clips are single numbers applied to the axes alike, so x is enough to read
// the result.
float EyeScale(GameObject* avatar) { return avatar->Find("eye")->transform().localScale().x; }

TEST_F(AnimatorTest, CrossFadeFromPlayBlendsAndEndsInNormal) {
  GameObject* avatar = Build(kAvatar);
  auto* anim = avatar->GetComponent<Animator>();
  ASSERT_EQ(anim->currentState(), "normal");

  anim->Play("play");
  // Stops exactly on play's scale key of 1.2 at 0.2 s, and before the 0.31 s key that hides
  // "close" again, so both the scale and the active flag have known values when the fade begins.
  h.Run(0.2);
  EXPECT_NEAR(EyeScale(avatar), 1.2f, 1e-3);
  EXPECT_TRUE(avatar->Find("eye/close")->activeSelf());

  anim->CrossFade("normal", 0.25f);
  // The target counts as the current state from the moment the fade starts, not from when it ends.
  EXPECT_EQ(anim->currentState(), "normal");
  EXPECT_FALSE(avatar->Find("eye/close")->activeSelf()) << "stepped tracks switch at once";
  h.Run(0.1);
  EXPECT_TRUE(anim->isFading());
  // 0.1 of 0.25 s: 40% of the way from 1.2 to 1
  EXPECT_NEAR(EyeScale(avatar), 1.2f - 0.2f * 0.4f, 0.01f);

  // 0.3 s have now passed since the fade began, more than its 0.25 s, so only normal's constant
  // scale of 1 is left.
  h.Run(0.2);
  EXPECT_FALSE(anim->isFading());
  EXPECT_EQ(anim->currentState(), "normal");
  EXPECT_FLOAT_EQ(EyeScale(avatar), 1.f);
  EXPECT_EQ(avatar->Find("eye/eye1")->GetComponent<SpriteRenderer>()->spriteName, "eye1");
  h.Run(1.0);
  EXPECT_EQ(anim->currentState(), "normal") << "play's next must not fire after the fade";
}

TEST_F(AnimatorTest, OnceClipHoldsLastKeyThenMovesToNext) {
  GameObject* avatar = Build(kAvatar);
  auto* anim = avatar->GetComponent<Animator>();

  anim->Play("play");
  // 0.55 s is still inside play's 0.6 s; the next 0.1 s crosses the end and leaves 0.05 s over for
  // "normal".
  h.Run(0.55);
  EXPECT_TRUE(anim->IsPlaying("play"));
  h.Run(0.1);
  EXPECT_EQ(anim->currentState(), "normal");
  EXPECT_FLOAT_EQ(EyeScale(avatar), 1.f);
  // leftover time carries into the next state
  EXPECT_NEAR(anim->normalizedTime(), (0.65f - 0.6f) / 2.f, 0.01f);

  // A once state without next holds its end pose and then leaves the value alone.
  anim->Play("pose");
  h.Run(1.0);
  Transform& eye = avatar->Find("eye")->transform();
  EXPECT_FLOAT_EQ(eye.localPosition().x, 3.f);
  // With no next state, a finished clip stays the current state while IsPlaying turns false, and
  // its normalized time stops at 1 although 1 s is two lengths of the 0.5 s clip.
  EXPECT_EQ(anim->currentState(), "pose");
  EXPECT_FALSE(anim->IsPlaying("pose"));
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.f);
  // Moving the eye by hand after the end shows that the finished clip no longer writes its last
  // key each frame; otherwise x would jump back to 3.
  eye.setLocalPosition({7, 0, 0});
  h.Run(0.2);
  EXPECT_FLOAT_EQ(eye.localPosition().x, 7.f);
}

TEST_F(AnimatorTest, SpriteKeysSwitchOnTheRightFrameAndRepeatEachLoop) {
  GameObject* avatar = Build(kAvatar);
  auto* eye1 = avatar->Find("eye/eye1")->GetComponent<SpriteRenderer>();
  struct Row { int frame; const char* sprite; };
  // keys at 1.81 and 1.91 s of a 2 s loop; frame n ends at n/60 s
  const Row rows[] = {{1, "eye1"},          {108, "eye1"}, {109, "eye1_close"}, {114, "eye1_close"},
                      {115, "eye1"},        {228, "eye1"}, {229, "eye1_close"}, {235, "eye1"}};
  // Counts frames since the rig was built and carries on from row to row, so the rows must be in
  // ascending order. Frame 108 ends at 1.8 s, before the 1.81 s key, and frame 109 at about 1.817
  // s, after it. Frame 229 is the same point one 2 s pass later.
  int frame = 0;
  for (const Row& r : rows) {
    while (frame < r.frame) {
      h.Frame();
      ++frame;
    }
    ASSERT_TRUE(eye1->sprite) << "frame " << r.frame;
    EXPECT_EQ(eye1->sprite->name, r.sprite) << "frame " << r.frame;
  }
}

TEST_F(AnimatorTest, LoopingClipWrapsAndFiresEventsEachPass) {
  GameObject* go = Build(R"({"name":"bob","components":[{"type":"EventProbe"},{"type":"Animator",
      "default":"bob","states":{"bob":{"loop":true,"length":1.0,
        "tracks":[{"path":"","property":"position.x","keys":[[0,0],[1,10]]}],
        "events":[[0,"OnStart"],[0.5,"OnBlink"]]}}}]})");
  auto* anim = go->GetComponent<Animator>();
  auto* probe = go->GetComponent<EventProbe>();
  std::vector<std::string> heard;
  anim->onEvent.Add([&heard](std::string name) { heard.push_back(name); });

  // Two full passes and a quarter: x is a quarter of the way from 0 to 10, while normalizedTime
  // keeps counting passes and reads 2.25 instead of wrapping.
  h.Run(2.25);
  EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 0.05f);
  EXPECT_NEAR(anim->normalizedTime(), 2.25f, 0.01f);
  EXPECT_TRUE(anim->IsPlaying("bob"));
  EXPECT_EQ(probe->starts, 3);  // at 0, 1 and 2 s
  EXPECT_EQ(probe->blinks, 2);  // at 0.5 and 1.5 s
  const std::vector<std::string> order = {"OnStart", "OnBlink", "OnStart", "OnBlink", "OnStart"};
  // Comparing the whole list also checks order across the wrap, which the two counters alone
  // cannot show.
  EXPECT_EQ(heard, order);
}

TEST_F(AnimatorTest, CrossFadeToRunningStateKeepsItPlayRestarts) {
  GameObject* avatar = Build(kAvatar);
  auto* anim = avatar->GetComponent<Animator>();
  h.Run(0.5);
  anim->CrossFade("normal", 0.1f);
  // 0.5 s of the 2 s loop is 0.25. Fading to the state already running neither restarts it nor
  // starts a fade, whereas Play below goes back to 0.
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 0.01f);
  EXPECT_FALSE(anim->isFading());
  anim->Play("normal");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);
  // fraction of the current state's length: 0.05 of 2 s
  anim->CrossFadeNormalized("play", 0.05f);
  EXPECT_TRUE(anim->isFading());
  // The fade lasts 0.05 * 2 = 0.1 s: at 0.05 s it is still going, and at 0.12 s it is over.
  h.Run(0.05);
  EXPECT_TRUE(anim->isFading());
  h.Run(0.07);
  EXPECT_FALSE(anim->isFading());
}

TEST_F(AnimatorTest, StatesUseSharedLibraryClipsAndRegisteredProperties) {
  const auto path = std::filesystem::temp_directory_path() / "bs_anim_faces.json";
  {
    // The inner block closes the stream, and so flushes the text, before LoadFile reads the file.
    std::ofstream out(path);
    out << R"({"clips":{"glowUp":{"loop":false,"length":1,
             "tracks":[{"path":"lamp","property":"test.glow","keys":[[0,0],[1,4]]}]}}})";
  }
  // The return value matches the one clip in the file. The file's name without its extension
  // becomes the prefix in "bs_anim_faces/glowUp", so renaming the file means changing the template
  // below too.
  ASSERT_EQ(h.world().Service<AnimClipLibrary>().LoadFile(path.string()), 1);
  std::filesystem::remove(path);

  GameObject* go = Build(R"({"name":"stage","components":[{"type":"Animator","default":"on",
      "states":{"on":{"clip":"bs_anim_faces/glowUp","loop":true},"gone":{"clip":"nowhere/none"}}}],
      "children":[{"name":"lamp","components":[{"type":"Glow"}]}]})");
  auto* anim = go->GetComponent<Animator>();
  auto* glow = go->Find("lamp")->GetComponent<Glow>();
  // A quarter of the 1 s clip gives 0.25 * 4 = 1. After another full second the loop is at the
  // same point, so the glow is 1 again.
  h.Run(0.25);
  EXPECT_NEAR(glow->amount, 1.f, 0.05f);
  h.Run(1.0);
  // the state's loop flag overrides the clip's: a quarter into the second pass
  EXPECT_TRUE(anim->IsPlaying("on"));
  EXPECT_NEAR(anim->normalizedTime(), 1.25f, 0.01f);
  EXPECT_NEAR(glow->amount, 1.f, 0.05f);

  // Capturing starts after Build, so the message about the absent clip has to come from playing
  // the state. The state still becomes current.
  LogCapture log;
  anim->Play("gone");
  h.Run(0.1);
  EXPECT_TRUE(log.Contains("nowhere/none"));
  EXPECT_EQ(anim->currentState(), "gone");
}

TEST_F(AnimatorTest, BadTemplateInputIsLoggedAndTheRestPlays) {
  // Must exist before Build, since the messages about "wobble" and "broken" are expected as soon
  // as the template is instantiated.
  LogCapture log;
  GameObject* go = Build(R"({"name":"x","components":[{"type":"Animator","default":"a","states":{
      "broken": 5,
      "a":{"loop":true,"length":1,"tracks":[
        {"path":"","property":"wobble","keys":[[0,1]]},
        {"path":"","property":"position.y","keys":[[0,0],["soon",3],[-1,2],[1,"two"],[1,2]]},
        {"path":"nobody","property":"scale","keys":[[0,2]]}]}}}]})");
  auto* anim = go->GetComponent<Animator>();
  EXPECT_TRUE(log.Contains("wobble"));
  EXPECT_TRUE(log.Contains("broken"));
  EXPECT_FALSE(anim->HasState("broken"));
  // Of the position.y keys, those with a text time, a negative time or a text value are dropped.
  // That leaves [0,0] and [1,2], which give 1 at 0.5 s.
  h.Run(0.5);
  EXPECT_TRUE(log.Contains("nobody"));
  EXPECT_NEAR(go->transform().localPosition().y, 1.f, 0.05f);  // only the good keys remain
  // The track for the absent child "nobody" must not fall back to the root, whose scale would then
  // be 2.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.f);
}

TEST_F(AnimatorTest, OneClipDrivesASpriteRigAndItsUiTwin) {
  // The avatar also exists as UI (images instead of sprite renderers).
  h.world().Service<AnimClipLibrary>().AddLibrary("face", json::parse(R"({"clips":{"wink":{
      "length":1,"tracks":[
        {"path":"eye","property":"sprite","keys":[[0,"eye1"],[0.51,"eye1_close"]]},
        {"path":"eye","property":"color","keys":[[0,"#ffffff"],[1,[0,0,1,0.5]]]},
        {"path":"eye","property":"position","keys":[[0,[0,0]],[1,[10,20]]]}]}}})"));
  struct Row { const char* eye; };
  const Row rows[] = {
      {R"({"name":"eye","position":[0,0,3],"components":[{"type":"SpriteRenderer"}]})"},
      {R"({"name":"eye","components":[{"type":"RectTransform"},{"type":"Image"}]})"}};
  for (const Row& r : rows) {
    const std::string text = std::string(R"({"name":"rig","components":[{"type":"Animator",
        "default":"wink","states":{"wink":{"clip":"face/wink"}}}],"children":[)") + r.eye + "]}";
    GameObject* rig = Build(text.c_str());
    GameObject* eye = rig->Find("eye");
    // Just short of the sprite key at 0.51 s. The later 0.6 s run goes past the 1 s end, so colour
    // and position rest on their last keys.
    h.Run(0.5);
    auto* sr = eye->GetComponent<SpriteRenderer>();
    auto* img = eye->GetComponent<UiImage>();
    // Exactly one of the two pointers is set for each rig, so the same checks read either the
    // renderer or the image.
    auto sprite = [&] { return sr ? sr->sprite : img->sprite; };
    ASSERT_TRUE(sprite());
    EXPECT_EQ(sprite()->name, "eye1");
    h.Run(0.6);
    ASSERT_TRUE(sprite());
    EXPECT_EQ(sprite()->name, "eye1_close");
    const Color c = sr ? sr->color : img->color;
    EXPECT_EQ(c, (Color{0, 0, 1, 0.5f}));
    if (sr) {
      EXPECT_EQ(eye->transform().localPosition(), (Vec3{10, 20, 3})) << "z is left alone";
    } else {
      // On an object with a RectTransform the same position track drives the anchored position.
      EXPECT_EQ(eye->GetComponent<RectTransform>()->anchoredPosition, (Vec2{10, 20}));
    }
    h.world().DestroyImmediate(rig);
  }
}

}  // namespace
}  // namespace bs
