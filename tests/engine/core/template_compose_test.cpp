// Template composition: instances with overrides, presets, and the mistakes
// that must be reported with file, path and key instead of looping or
// silently building the wrong tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/template_compose.h"

namespace bs {
namespace {

using nlohmann::json;

// A library held in memory: full template name → document.
ComposeSource Library(std::map<std::string, std::string> docs, const char* presets = nullptr) {
  ComposeSource s;
  // The parsed documents sit behind a shared pointer because the load function outlives this call:
  // it captures the pointer by value, so every copy of the source reads the same map.
  auto parsed = std::make_shared<std::map<std::string, json>>();
  for (auto& [n, text] : docs) (*parsed)[n] = json::parse(text);
  s.load = [parsed](const std::string& name) -> std::optional<json> {
    auto it = parsed->find(name);
    if (it == parsed->end()) return std::nullopt;
    return it->second;
  };
  if (presets) s.presets = json::parse(presets);
  return s;
}

const char* kButton = R"({"name":"button","components":[
    {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9}],
  "children":[{"name":"txt","components":[{"type":"Text","text":"","size":28}]}]})";

TEST(TemplateCompose, InstancesTakeTheirOverridesAndAdditions) {
  // Sizes show which layer won: the button's text has 28, and shared/key raises it to 56. A page
  // that then overrides only the text of shared/key gets "1" at size 56, since an override changes
  // single keys and leaves the rest.
  const ComposeSource lib = Library({{"shared/button", kButton},
                                     // a piece built on another piece, named from its own folder
                                     {"shared/key", R"({"instance":"button","name":"key",
                                        "override":{"txt":{"Text":{"size":56}}}})"}});
  struct Case {
    const char* name;
    const char* node;
    const char* expected;
  } cases[] = {
      {"object fields replace the instance root's",
       R"({"instance":"shared/button","name":"ok","active":false,"position":[1,2,0]})",
       R"({"name":"ok","active":false,"position":[1,2,0],"components":[
           {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9}],
           "children":[{"name":"txt","components":[{"type":"Text","text":"","size":28}]}]})"},
      {"overrides set keys of one component and fields of a child by path",
       R"({"instance":"shared/button","name":"no","override":{
           "":{"Image":{"sprite":"btn_green"}},"txt":{"name":"label","Text":{"text":"No"}}}})",
       R"({"name":"no","components":[
           {"type":"Image","sprite":"btn_green","color":"#ffffff"},{"type":"Button","scale":0.9}],
           "children":[{"name":"label","components":[{"type":"Text","text":"No","size":28}]}]})"},
      {"components and children are added after the instance's own",
       R"({"instance":"shared/button","components":[{"type":"Marker"}],"children":[{"name":"badge"}]})",
       R"({"name":"button","components":[
           {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9},{"type":"Marker"}],
           "children":[{"name":"txt","components":[{"type":"Text","text":"","size":28}]},{"name":"badge"}]})"},
      {"an instance of an instance carries both sets of overrides",
       R"({"instance":"shared/key","name":"btn_1","override":{"txt":{"Text":{"text":"1"}}}})",
       R"({"name":"btn_1","components":[
           {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9}],
           "children":[{"name":"txt","components":[{"type":"Text","text":"1","size":56}]}]})"},
      {"instances deep inside a plain tree are expanded in place",
       R"({"name":"pad","children":[{"name":"row","children":[{"instance":"shared/key","name":"k"}]}]})",
       R"({"name":"pad","children":[{"name":"row","children":[{"name":"k","components":[
           {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9}],
           "children":[{"name":"txt","components":[{"type":"Text","text":"","size":56}]}]}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ComposeProblem> problems;
    // "common/page" stands for the file the node came from. Its folder is not "shared", so the
    // cases write "shared/button" in full, while shared/key can say just "button".
    const json out = ComposeTemplate("common/page", json::parse(c.node), lib, problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    // JSON objects compare without regard to key order, but arrays compare element by element, so
    // this also checks that added components and children come last.
    EXPECT_EQ(out, json::parse(c.expected)) << out.dump();
  }
}

// Tracing the first case: "ink" gives color and align, "label" lays bold and size 30 over them,
// and the component's own size 28 replaces the 30. The "preset" key itself is gone from the
// result.
TEST(TemplateCompose, PresetsLayDownTheirKeysUnderTheComponentsOwn) {
  const ComposeSource lib = Library({{"shared/button", kButton}}, R"({"presets":{
      "ink":{"type":"Text","color":"#3b2a5a","align":"center"},
      "label":{"preset":"ink","bold":true,"size":30},
      "any":{"wrap":false}}})");
  // The override case ranks the other way round: "label" is named in the override, so its size 30
  // beats the instance's 28, yet the empty text stays because no preset in the chain sets that
  // key.
  struct Case {
    const char* name;
    const char* node;
    const char* expected;
  } cases[] = {
      {"own keys win over the chain, the chain's inner keys lose to its outer ones",
       R"({"components":[{"type":"Text","preset":"label","size":28}]})",
       R"({"components":[{"type":"Text","color":"#3b2a5a","align":"center","bold":true,"size":28}]})"},
      {"a preset without a type serves any component",
       R"({"components":[{"type":"Image","preset":"any"}]})",
       R"({"components":[{"type":"Image","wrap":false}]})"},
      {"an override may name a preset for the component it changes",
       R"({"instance":"shared/button","override":{"txt":{"Text":{"preset":"label"}}}})",
       R"({"name":"button","components":[
           {"type":"Image","sprite":"btn_pink","color":"#ffffff"},{"type":"Button","scale":0.9}],
           "children":[{"name":"txt","components":[
             {"type":"Text","text":"","size":30,"color":"#3b2a5a","align":"center","bold":true}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ComposeProblem> problems;
    const json out = ComposeTemplate("common/page", json::parse(c.node), lib, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    EXPECT_EQ(out, json::parse(c.expected)) << out.dump();
  }
}

// Every document here is valid JSON; the faults appear only when a node is composed. Each case
// picks its fault by what it instances, overrides or names as a preset, and the loop checks the
// first problem reported.
TEST(TemplateCompose, MistakesAreReportedWithFilePathAndKey) {
  // shared/a and shared/b name each other by short name, so the composer goes from the page to a,
  // to b, and then meets a again. The blame falls on the node that closes the loop, toA in
  // shared/b, not on the page.
  const ComposeSource lib = Library(
      {{"shared/button", kButton},
       {"shared/a", R"({"name":"a","children":[{"instance":"b","name":"toB"}]})"},
       {"shared/b", R"({"name":"b","children":[{"instance":"a","name":"toA"}]})"},
       {"shared/self", R"({"name":"self","instance":"self"})"},
       {"shared/broken", R"({"name":"broken","children":[{"name":"x","components":[{"type":"Text","preset":"nope"}]}]})"}},
      R"({"presets":{"ink":{"type":"Text","color":"#3b2a5a"},"loop":{"preset":"loop"}}})");
  struct Case {
    const char* name;
    const char* node;
    // The path is made of object names from the root of the blamed file: a fault inside
    // shared/broken reads "broken/x", with nothing of the page before it. An override fault is
    // charged to the page that wrote it, at "p/b" if the target object is missing and at "p/b/txt"
    // if only its component is.
    const char* file, *path, *key, *what;
  } cases[] = {
      {"missing template", R"({"name":"p","children":[{"instance":"shared/gone","name":"g"}]})", "common/page",
       "p/g", "instance", "no template named \"shared/gone\""},
      {"a name that would leave the library", R"({"name":"p","children":[{"instance":"../etc/x","name":"g"}]})",
       "common/page", "p/g", "instance", "not a template name"},
      {"a cycle through two templates", R"({"name":"p","children":[{"instance":"shared/a","name":"g"}]})",
       "shared/b", "b/toA", "instance", "instance cycle: common/page -> shared/a -> shared/b -> shared/a"},
      {"a template instancing itself", R"({"name":"p","children":[{"instance":"shared/self"}]})", "shared/self",
       "self", "instance", "instance cycle"},
      {"an override path the instance lacks",
       R"({"name":"p","children":[{"instance":"shared/button","name":"b","override":{"label":{"Text":{"size":1}}}}]})",
       "common/page", "p/b", "override/label", "has no object at \"label\""},
      {"an override of a component the object lacks",
       R"({"name":"p","children":[{"instance":"shared/button","name":"b","override":{"txt":{"Toggle":{"on":1}}}}]})",
       "common/page", "p/b/txt", "override/txt/Toggle", "no Toggle component"},
      {"an unknown key on an instance", R"({"name":"p","children":[{"instance":"shared/button","name":"b","colour":1}]})",
       "common/page", "p/b", "colour", "unknown key"},
      {"a missing preset inside an instanced template", R"({"name":"p","children":[{"instance":"shared/broken"}]})",
       "shared/broken", "broken/x", "preset", "no preset named \"nope\""},
      {"a preset of another component type", R"({"name":"p","components":[{"type":"Image","preset":"ink"}]})",
       "common/page", "p", "preset", "is for Text, not Image"},
      {"a preset cycle", R"({"name":"p","components":[{"type":"Image","preset":"loop"}]})", "common/page", "p",
       "preset", "preset cycle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ComposeProblem> problems;
    const json out = ComposeTemplate("common/page", json::parse(c.node), lib, problems);
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    const ComposeProblem& p = problems.front();
    EXPECT_EQ(p.file, c.file);
    EXPECT_EQ(p.path, c.path);
    EXPECT_EQ(p.key, c.key);
    EXPECT_NE(p.what.find(c.what), std::string::npos) << p.what;
    // The tree still comes back, with the faulty node kept by name.
    EXPECT_TRUE(out.is_object());
    // Each case names its root "p", even those whose fault lies in another file, so the page's own
    // root must survive the fault.
    EXPECT_EQ(out.value("name", ""), "p");
  }
}

// Load is given the page's path alone, so the library root has to be worked out from it: "shared"
// and the presets lie beside the "common" folder, one level above the page.
TEST(TemplateCompose, LooseFilesComposeFromTheirLibraryFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("bs_compose_" + std::to_string(::getpid()));
  // A run that stopped at the ASSERT below leaves its folder behind, and a later process can be
  // given the same id.
  fs::remove_all(dir);
  fs::create_directories(dir / "common");
  fs::create_directories(dir / "shared");
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // Load reads them.
  std::ofstream(dir / "presets.json") << R"({"presets":{"ink":{"type":"Text","color":"#3b2a5a"}}})";
  std::ofstream(dir / "shared" / "label.json") << R"({"name":"label","components":[{"type":"Text","preset":"ink"}]})";
  std::ofstream(dir / "common" / "page.json")
      << R"({"name":"page","children":[{"instance":"shared/label","name":"title"},{"instance":"shared/gone"}]})";

  LogCapture log;
  auto t = Template::Load((dir / "common" / "page.json").string());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->root()["children"][0],
            json::parse(R"({"name":"title","components":[{"type":"Text","color":"#3b2a5a"}]})"));
  // The second instance has no name, so its path shows "GameObject" instead. One unresolved child
  // does not make Load refuse the whole page.
  EXPECT_TRUE(log.Contains("common/page: page/GameObject: instance: no template named \"shared/gone\""));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bs
