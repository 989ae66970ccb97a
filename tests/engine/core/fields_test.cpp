// Declared template fields: what a bad field reports (the same when loading and
// when only checking), that the rest still loads, and that every kind of field
// reads, dumps and reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

using nlohmann::json;

// Puts templates through both ValidateTemplate, which only checks the JSON, and InstantiateJson,
// which builds the objects and logs warnings. Tree wraps one gadget node in a small fixed
// hierarchy, so a fault in it can be told apart from its neighbours. The fault tables expect the
// same problem from both routes. Later tests load good values, dump them to JSON and load that
// again, or check names through lookups. The component registry is shared by all tests here, so
// the fixture registers the types and handlers only once.
enum class Mood { Calm, Busy, Wild };
// Kept in the order of Mood's values, so that the text "Busy" reads as Mood::Busy. A template may
// also give the number; 3 is past the last entry and is refused.
constexpr const char* kMoods[] = {"Calm", "Busy", "Wild"};

// The initial values are part of the tests: a refused field must still equal the one in a freshly
// made Gadget.
class Gadget : public Component {
  BS_COMPONENT(Gadget)
 public:
  float speed = 1;
  int count = 3;
  bool on = false;
  std::string label = "plain";
  Color tint = Color::White();
  Vec2 size{1, 1};
  Vec3 spot{};
  Mood mood = Mood::Calm;
  std::string art;
  Ref<GameObject> buddy;
  Ref<Gadget> peer;
  Event<int> onPick;
  std::vector<int> steps;
  // Counts runs of the AfterRead step, which is expected once per load even when a field was
  // refused.
  int afterReads = 0;
};

class Listener : public Component {
  BS_COMPONENT(Listener)
 public:
  // Starts at -1, a value no test sends, so an untouched listener can be told from one that was
  // called.
  int picked = -1;
  std::string word;
  void Picked(int n) { picked = n; }
  // Arguments written in the binding come first and the event's own follow: "hi" in the binding
  // and onPick(4) give Named("hi", 4).
  void Named(std::string w, int n) {
    word = std::move(w);
    picked = n;
  }
};

// Returns an empty string for a good value and the problem text otherwise. An empty list passes.
// The reader for steps depends on this check, because converting an element such as "two" to int
// would throw, and 2.5 would be cut to 2 without a word.
std::string CheckSteps(const json& v, const NameLookups&) {
  if (v.is_array())
    for (const json& e : v)
      if (!e.is_number_integer()) return "steps are whole numbers";
  return v.is_array() ? "" : "expected a list of steps";
}

class FieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& reg = ComponentRegistry::Get();
    // SetUp runs before each test but the registry outlives them, so the types and handlers are
    // registered the first time only.
    if (!reg.Has(Gadget::kTypeName)) {
      // Only speed has a range of its own, with both ends allowed: 10 loads and 11 is refused.
      // count has none and is held to what an int can store.
      reg.Register<Gadget>(Fields<Gadget>()
                               .Number("speed", &Gadget::speed, NumberRange{0, 10})
                               .Number("count", &Gadget::count)
                               .Bool("on", &Gadget::on)
                               .Text("label", &Gadget::label)
                               .Colour("tint", &Gadget::tint)
                               .Vector2("size", &Gadget::size)
                               .Vector3("spot", &Gadget::spot)
                               .Enum("mood", &Gadget::mood, kMoods)
                               .Name("art", NameKind::Sprite, &Gadget::art)
                               .Reference("buddy", &Gadget::buddy)
                               .Reference("peer", &Gadget::peer)
                               .Handler("onPick", &Gadget::onPick)
                               .Custom("steps", [](Gadget& g, const json& v, LoadContext&) {
                                 g.steps = v.get<std::vector<int>>();
                               }, CheckSteps, [](const Gadget& g) { return json(g.steps); })
                               .AfterRead([](Gadget& g, LoadContext&) { ++g.afterReads; }));
      // Registered without fields, so a key such as "volume" on a Listener is reported as unknown.
      reg.Register<Listener>();
      BS_HANDLER(Listener, Picked);
      BS_HANDLER(Listener, Named);
    }
  }

  // Root (Listener) > Kid (the gadget under test) and After (a good gadget).
  static json Tree(const json& gadget) {
    // The Listener sits on Root, where a binding with an empty path finds it. After follows Kid in
    // the list, so its count of 9 shows that loading went on past a fault in Kid.
    return {{"name", "Root"},
            {"components", json::array({{{"type", "Listener"}}})},
            {"children", json::array({{{"name", "Kid"}, {"components", json::array({gadget})}},
                                      {{"name", "After"}, {"components", json::array({{{"type", "Gadget"},
                                                                                         {"count", 9}}})}}})}};
  }

  test::Harness h;
};

// Takes its argument by value to add the type to a copy. Called with {}, it receives a null json,
// which the first keyed write turns into an object.
json GadgetNode(json fields) {
  fields["type"] = "Gadget";
  return fields;
}
// The empty path means the template root. "args" is left out when there are none, so such a
// binding passes on just the event's own arguments.
json Bind(const std::string& method, json args = json::array()) {
  json b = {{"path", ""}, {"component", "Listener"}, {"method", method}};
  if (!args.empty()) b["args"] = args;
  return b;
}

TEST_F(FieldsTest, EachBadFieldGivesExactlyItsProblemWhenLoadedAndWhenChecked) {
  // Every ordered comparison with NaN is false, so a check that only asks whether a value is below
  // the minimum or above the maximum would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    json gadget;
    std::string key;
    std::string message;
    bool keptDefault;  // a refused value: the load adds what it did
  };
  // 1e30 has to be refused while still a double, since converting it to int is undefined. In the
  // handler rows the event supplies an int: Named without args gets (int) and lacks its text,
  // while Picked with "x" gets (text, int), one too many.
  const Case cases[] = {
      {GadgetNode({{"fontsize", 12}}), "Gadget.fontsize", "unknown key", false},
      {GadgetNode({{"speed", 11}}), "Gadget.speed", "11 is out of range (0 to 10)", true},
      {GadgetNode({{"speed", -0.5}}), "Gadget.speed", "-0.5 is out of range (0 to 10)", true},
      {GadgetNode({{"speed", nan}}), "Gadget.speed", "nan is out of range (0 to 10)", true},
      {GadgetNode({{"speed", inf}}), "Gadget.speed", "inf is out of range (0 to 10)", true},
      {GadgetNode({{"count", 1e30}}), "Gadget.count", "1e+30 is out of range (-2147483648 to 2147483647)", true},
      {GadgetNode({{"count", 2.5}}), "Gadget.count", "expected a whole number, got 2.5", true},
      {GadgetNode({{"count", "many"}}), "Gadget.count", "expected a number, got \"many\"", true},
      {GadgetNode({{"on", 1}}), "Gadget.on", "expected true or false, got 1", true},
      {GadgetNode({{"tint", "#12345"}}), "Gadget.tint", "expected a colour ([r, g, b, a] or \"#rrggbb\"), got \"#12345\"",
       true},
      {GadgetNode({{"size", {1, 2, 3}}}), "Gadget.size", "expected [x, y], got [1,2,3]", true},
      {GadgetNode({{"mood", "Angry"}}), "Gadget.mood", "unknown value \"Angry\" (one of Calm, Busy, Wild)", true},
      {GadgetNode({{"mood", 3}}), "Gadget.mood", "unknown value 3 (one of Calm, Busy, Wild)", true},
      {GadgetNode({{"steps", {1, "two"}}}), "Gadget.steps", "steps are whole numbers", true},
      {GadgetNode({{"buddy", "Nowhere"}}), "Gadget.buddy", "no object at path \"Nowhere\"", false},
      {GadgetNode({{"onPick", Bind("Nope")}}), "Gadget.onPick", "no handler Listener.Nope on Root", false},
      {GadgetNode({{"onPick", Bind("Named")}}), "Gadget.onPick",
       "handler Listener.Named wants (text, int), the binding gives (int)", false},
      {GadgetNode({{"onPick", Bind("Picked", {"x"})}}), "Gadget.onPick",
       "handler Listener.Picked wants (int), the binding gives (text, int) (argument 0 does not fit)", false},
      {GadgetNode({{"onPick", {{"method", "Picked"}, {"target", "Root"}}}}), "Gadget.onPick",
       "unknown key \"target\" in a handler binding", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gadget.dump());
    const json tree = Tree(c.gadget);
    const TemplateProblem want{"kid.json", "Root/Kid", c.key, c.message};
    // Comparing with a list of one also proves that the fault brings no second problem along.
    EXPECT_EQ(ValidateTemplate(tree, "kid.json"), std::vector<TemplateProblem>{want});

    // Made anew for each row and before the load, so it holds this row's lines only.
    LogCapture log;
    GameObject* root = InstantiateJson(h.world(), tree, nullptr, "kid.json");
    ASSERT_TRUE(root);
    auto* g = root->Find("Kid")->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    g->onPick(5);  // a binding refused at load stays silent when the event fires
    const std::string line = "[warning] " + want.Line() + (c.keptDefault ? "; keeping the default" : "");
    // Compared after the event has fired, so a message logged by the firing would fail here too.
    EXPECT_EQ(log.lines(), std::vector<std::string>{line});

    // The bad field kept its default, and the rest of the tree loaded.
    const Gadget fresh;
    EXPECT_FLOAT_EQ(g->speed, fresh.speed);
    EXPECT_EQ(g->count, fresh.count);
    EXPECT_EQ(g->mood, fresh.mood);
    EXPECT_EQ(g->size, fresh.size);
    EXPECT_EQ(g->afterReads, 1);
    EXPECT_EQ(root->GetComponent<Listener>()->picked, -1);
    EXPECT_EQ(root->Find("After")->GetComponent<Gadget>()->count, 9);
    h.world().DestroyImmediate(root);
  }
}

// These keys sit on the object node rather than in a component, so the problem carries the bare
// key, and the logged line has no note about keeping the default.
TEST_F(FieldsTest, BadObjectValuesAreReportedAndLeftOut) {
  struct Case {
    const char* key;
    json value;
    std::string message;
  };
  const Case cases[] = {
      {"layer", 40, "40 is out of range (0 to 31)"},
      {"layer", 1e30, "1e+30 is out of range (0 to 31)"},
      {"active", "yes", "expected true or false, got \"yes\""},
      {"position", "here", "expected [x, y, z], got \"here\""},
      {"scale", {2}, "expected [x, y, z], got [2]"},
      {"rotation", {{"w", 1}}, "expected [x, y, z], got {\"w\":1}"},
      {"tag", "player", "unknown key"},
      {"instance", "shared/button", "instance of a template that was never composed; its parts are missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    json tree = Tree(GadgetNode({}));
    // children[0] is Kid, the node whose path the expected problem names.
    tree["children"][0][c.key] = c.value;
    const TemplateProblem want{"kid.json", "Root/Kid", c.key, c.message};
    EXPECT_EQ(ValidateTemplate(tree, "kid.json"), std::vector<TemplateProblem>{want});
    LogCapture log;
    GameObject* root = InstantiateJson(h.world(), tree, nullptr, "kid.json");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[warning] " + want.Line()});
    GameObject* kid = root->Find("Kid");
    ASSERT_TRUE(kid);
    // Each row spoils one key at most, yet all defaults are checked, so a bad value that leaks
    // into another property is caught as well.
    EXPECT_EQ(kid->layer(), 0);
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_EQ(kid->transform().localPosition(), (Vec3{}));
    EXPECT_EQ(kid->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(kid->GetComponent<Gadget>()) << "its components still load";
    h.world().DestroyImmediate(root);
  }
}

TEST_F(FieldsTest, AGoodTemplateHasNoProblemAndItsHandlersFire) {
  // Picks the less usual accepted forms: speed at the top of its range, count at the lowest int,
  // mood by number, a colour with alpha, size as an object, a Vec3 given two numbers, a null name
  // and a list of two bindings.
  const json tree = Tree(GadgetNode({{"speed", 10},
                                 {"count", -2147483648LL},
                                 {"on", true},
                                 {"mood", 2},
                                 {"tint", "#ff000080"},
                                 {"size", {{"x", 2}, {"y", 3}}},
                                 {"spot", {1, 2}},
                                 {"buddy", ""},
                                 {"peer", "After"},
                                 {"enabled", true},
                                 {"art", nullptr},
                                 {"onPick", json::array({Bind("Picked"), Bind("Named", {"hi"})})}}));
  EXPECT_TRUE(ValidateTemplate(tree, "kid.json").empty());
  LogCapture log;
  GameObject* root = InstantiateJson(h.world(), tree, nullptr, "kid.json");
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  auto* g = root->Find("Kid")->GetComponent<Gadget>();
  // One call reaches both bindings: Picked(4) sets the number, then Named("hi", 4) sets the word.
  g->onPick(4);
  EXPECT_EQ(root->GetComponent<Listener>()->picked, 4);
  EXPECT_EQ(root->GetComponent<Listener>()->word, "hi");
  EXPECT_EQ(g->buddy.get(), root) << "\"\" is the template root";
  // The path names an object, but the field holds a Gadget, so the reference resolves to that
  // object's component.
  EXPECT_EQ(g->peer.get(), root->Find("After")->GetComponent<Gadget>());
}

TEST_F(FieldsTest, EveryKindReadsDumpsAndReadsBack) {
  // The fractions 2.5, 0.5 and 0.25 are exact in a float. A value like 0.1 would come back from
  // the float slightly changed and fail the comparison with the dump.
  const json fields = {{"speed", 2.5},     {"count", -7},        {"on", true},       {"label", "hello"},
                       {"tint", {1, 0.5, 0, 0.25}}, {"size", {3, 4}}, {"spot", {5, 6, 7}}, {"mood", "Busy"},
                       {"art", "star"},    {"steps", {1, 2, 3}}};
  json tree = Tree(GadgetNode(fields));
  GameObject* root = InstantiateJson(h.world(), tree, nullptr, "kid.json");
  auto* g = root->Find("Kid")->GetComponent<Gadget>();
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->count, -7);
  EXPECT_TRUE(g->on);
  EXPECT_EQ(g->label, "hello");
  EXPECT_EQ(g->tint, (Color{1, 0.5f, 0, 0.25f}));
  EXPECT_EQ(g->size, (Vec2{3, 4}));
  EXPECT_EQ(g->spot, (Vec3{5, 6, 7}));
  EXPECT_EQ(g->mood, Mood::Busy);
  EXPECT_EQ(g->art, "star");
  EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));

  // The dump is in the template's own form: fed back, it gives the same fields.
  json dump = ComponentRegistry::Get().DumpFields(*g);
  // Walks the keys that were written, so the dump may hold more, such as the references.
  for (auto it = fields.begin(); it != fields.end(); ++it) EXPECT_EQ(dump[it.key()], *it) << it.key();
  EXPECT_EQ(dump["buddy"], "") << "references dump the path of what they hold";
  // Neither reference was set here. An empty path read back means the template root, so keeping
  // buddy would make the second gadget differ from the first.
  dump.erase("buddy");
  dump.erase("peer");
  GameObject* again = InstantiateJson(h.world(), Tree(GadgetNode(dump)), nullptr, "again.json");
  // Both gadgets live in the same world at this point, and their whole dumps are compared,
  // including fields the template did not name.
  EXPECT_EQ(ComponentRegistry::Get().DumpFields(*again->Find("Kid")->GetComponent<Gadget>()),
            ComponentRegistry::Get().DumpFields(*g));
}

TEST_F(FieldsTest, CheckingAloneLooksNamesUpAndSkipsWhatIsOutsideTheTemplate) {
  NameLookups names;
  // Only sprite names get a lookup. The buddy path starts with a slash and leads outside the
  // template, so checking alone leaves it unreported.
  names.sprite = [](std::string_view n) { return n == "star"; };
  const json tree = Tree(GadgetNode({{"art", "ghost"}, {"buddy", "/Elsewhere/Thing"}}));
  EXPECT_EQ(ValidateTemplate(tree, "kid.json", names),
            (std::vector<TemplateProblem>{{"kid.json", "Root/Kid", "Gadget.art", "no sprite \"ghost\""}}));
  EXPECT_TRUE(ValidateTemplate(Tree(GadgetNode({{"art", "star"}})), "kid.json", names).empty());

  // Node keys, unknown types and components without fields of their own.
  json odd = Tree(GadgetNode({}));
  odd["tag"] = "x";
  odd["children"][0]["components"].push_back({{"type", "Gizmo"}});
  odd["children"][1]["components"].push_back({{"type", "Listener"}, {"volume", 1}});
  // The list is compared in order: Root's problem first, then those of its children as they stand
  // in the tree.
  EXPECT_EQ(ValidateTemplate(odd, "odd.json"),
            (std::vector<TemplateProblem>{{"odd.json", "Root", "tag", "unknown key"},
                                          {"odd.json", "Root/Kid", "components", "unknown component type Gizmo"},
                                          {"odd.json", "Root/After", "Listener.volume", "unknown key"}}));
}

}  // namespace
}  // namespace bs
