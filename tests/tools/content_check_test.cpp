// `bandstars-content check` on small content folders: each bad folder is
// reported with its file, object path and key and fails the check; the
// control folder passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "tests/tools/tool_process.h"

namespace bs::content {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using test::RunProcess;

// Writes small content folders to disk, runs the content tool's check on them as a separate
// process and judges it by exit status and error output. Folder builds a valid base from the
// templates below, and each bad case swaps one file of it for a faulty copy, usually made with
// Replace. An expected line can thus be traced to a single planted fault. The fixture gives each
// test its own temporary directory and removes it afterwards.
const std::string kTool = BS_CONTENT_TOOL;

// A page with a button, a label and a picture of the real UI kit.
const char* kPage = R"({"name": "page", "components": [{"type": "RectTransform"}, {"type": "GameSettingCon"}],
  "children": [
    {"name": "ok", "components": [
      {"type": "RectTransform"}, {"type": "Image", "sprite": "btn_pink"},
      {"type": "Button", "onClick": {"path": "", "component": "GameSettingCon", "method": "QuitBtnClick"}}]},
    {"name": "title", "components": [
      {"type": "RectTransform"}, {"type": "Text", "fontSize": 30}, {"type": "LocalisedLabel", "key": "Rate Us"}]},
    {"instance": "shared/badge", "name": "badge"}]})";
// The page above pulls this piece in by its "instance" entry, and the image takes its sprite from
// the preset "picture". A wrong sprite in the presets therefore has to be found through two steps,
// and is reported at page/badge in the page's file, not in the presets file.
const char* kBadge = R"({"name": "badge", "components": [{"type": "RectTransform"}, {"type": "Image", "preset": "picture"}]})";
const char* kPresets = R"({"presets": {"picture": {"type": "Image", "sprite": "icon_star", "raycastTarget": false}}})";

// A sprite avatar with two holders where the parts table puts them.
const char* kBoy = R"({"name": "boy", "components": [{"type": "BoyDress"}], "children": [
    {"name": "face", "position": [0, 3.02, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 16}]},
    {"name": "eye", "position": [0, 2.88, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 20}]}]})";

// A canvas avatar: the holders draw by sibling order, face before eye.
const char* kBoyUi = R"({"name": "boyui", "components": [{"type": "RectTransform"}, {"type": "BoyDressUI"}], "children": [
    {"name": "face", "components": [{"type": "RectTransform", "anchoredPosition": [0, 302]}, {"type": "Image"}]},
    {"name": "eye", "components": [{"type": "RectTransform", "anchoredPosition": [0, 288]}, {"type": "Image"}]}]})";
// Both holders keep the positions they have in kBoyUi and only their order is swapped, so the
// position check has nothing to report and the order check must find the fault. Canvas positions
// are 100 times those of the sprite avatar: 2.88 there is 288 here.
const char* kBoyUiSwapped = R"({"name": "boyui", "components": [{"type": "RectTransform"}, {"type": "BoyDressUI"}], "children": [
    {"name": "eye", "components": [{"type": "RectTransform", "anchoredPosition": [0, 288]}, {"type": "Image"}]},
    {"name": "face", "components": [{"type": "RectTransform", "anchoredPosition": [0, 302]}, {"type": "Image"}]}]})";

class ContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and the test name does
    // the same for tests within one process.
    dir = fs::temp_directory_path() / ("bs_check_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what a crashed run with the same process id may have left, since TearDown would not
    // have run for it.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The control folder, with `files` written over it (relative path -> text).
  fs::path Folder(const std::string& name, const std::map<std::string, std::string>& files) {
    const fs::path root = dir / name;
    // Keyed by relative path, so each file appears once. The language table is the real one from
    // the source tree, so the key "Rate Us" on the page is looked up among the game's own texts.
    std::map<std::string, std::string> all = {
        {"catalogue.txt", "Common Atlas/uiatlas.ab Atlas/avataratlas.ab Prefabs/commonprefabs.ab\n"},
        {"templates/presets.json", kPresets},
        {"templates/shared/badge.json", kBadge},
        {"templates/common/page.json", kPage},
        {"templates/common/boy.json", kBoy},
        {"templates/common/boyui.json", kBoyUi},
        {"text/UI_Language.json", test::ReadWholeFile(fs::path(BS_SOURCE_DIR) / "content/text/UI_Language.json")},
    };
    // Assignment matters here: insert would keep the control text when the path is already
    // present. A path the control folder does not have is simply added.
    for (const auto& [rel, text] : files) all[rel] = text;
    for (const auto& [rel, text] : all) {
      // An output stream does not create folders. For "catalogue.txt" the parent is the root
      // itself, so the root is made here too.
      fs::create_directories((root / rel).parent_path());
      // The stream is a temporary, closed at the end of this statement, so the text is on disk
      // before the tool is started.
      std::ofstream(root / rel, std::ios::binary) << text;
    }
    return root;
  }

  // Changes the first occurrence only. When `from` is absent the test fails and the text comes
  // back unchanged; otherwise an edit to a template could quietly turn a bad case into the control
  // folder. EXPECT is used because ASSERT does not work in a function that returns a value.
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  fs::path dir;
};

// The bad cases rest on this one: if the unchanged base already had a problem, a status of 1 there
// would say nothing about the planted fault.
TEST_F(ContentCheck, TheControlFolderPasses) {
  const auto r = RunProcess({kTool, "check", Folder("control", {}).string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("problem"), std::string::npos) << r.err;
}

TEST_F(ContentCheck, EachBadFolderIsReportedWithFilePathAndKeyAndFails) {
  // A language table where Korean lacks a key every other language has.
  json table = json::parse(test::ReadWholeFile(fs::path(BS_SOURCE_DIR) / "content/text/UI_Language.json"));
  // The table holds its languages in one-element arrays, hence the [0] steps. Only the Korean
  // entry loses the key; the other languages keep it, which makes it a gap in one language and not
  // an unknown key.
  table["Language"][0]["Korean"][0].erase("Claim");

  // `files` goes to Folder as the overrides, and `name` serves both as folder name and as trace
  // label, so it has to be unique. For example, the first case turns "btn_pink" into "btn_nope" in
  // the page, and the report must name that file, the object page/ok and the key Image.sprite.
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* expected;  // one line of the report
  } cases[] = {
      {"missing sprite",
       {{"templates/common/page.json", Replace(kPage, "\"btn_pink\"", "\"btn_nope\"")}},
       "templates/common/page.json: page/ok: Image.sprite: no sprite \"btn_nope\""},
      {"missing sprite in a preset of an instanced piece",
       {{"templates/presets.json", Replace(kPresets, "icon_star", "icon_gone")}},
       "templates/common/page.json: page/badge: Image.sprite: no sprite \"icon_gone\""},
      {"missing text key",
       {{"templates/common/page.json", Replace(kPage, "\"Rate Us\"", "\"Rate Us Now\"")}},
       "templates/common/page.json: page/title: LocalisedLabel.key: no text key \"Rate Us Now\""},
      {"a key missing in one language",
       {{"text/UI_Language.json", table.dump()}},
       "text/UI_Language.json: Korean lacks Claim"},
      {"handler the component lacks",
       {{"templates/common/page.json", Replace(kPage, "QuitBtnClick", "QuitBtnClcik")}},
       "templates/common/page.json: page/ok: Button.onClick: no handler GameSettingCon.QuitBtnClcik"},
      {"unknown component type",
       {{"templates/common/page.json", Replace(kPage, "\"LocalisedLabel\"", "\"LocalizedLabel\"")}},
       "templates/common/page.json: page/title: components: unknown component type LocalizedLabel"},
      {"unknown key",
       {{"templates/common/page.json", Replace(kPage, "\"fontSize\": 30", "\"fontsize\": 30")}},
       "templates/common/page.json: page/title: Text.fontsize: unknown key"},
      {"number out of range",
       {{"templates/common/page.json", Replace(kPage, "\"fontSize\": 30", "\"fontSize\": -30")}},
       "templates/common/page.json: page/title: Text.fontSize: -30 is out of range"},
      {"handler with the wrong arguments",
       {{"templates/common/page.json", Replace(kPage, "QuitBtnClick", "LanguageBtnClick")}},
       "templates/common/page.json: page/ok: Button.onClick: handler GameSettingCon.LanguageBtnClick wants (text)"},
      {"missing instanced template",
       {{"templates/common/page.json", Replace(kPage, "shared/badge", "shared/medal")}},
       "templates/common/page.json: page/badge: instance: no template named \"shared/medal\""},
      {"avatar holder away from the parts table",
       {{"templates/common/boy.json", Replace(kBoy, "[0, 2.88, 0]", "[0, 2.9, 0]")}},
       "templates/common/boy.json: boy/eye: position: at (0, 2.9); the avatar parts table puts it at (0, 2.88)"},
      {"avatar holder drawn out of order",
       {{"templates/common/boy.json", Replace(kBoy, "\"sortingOrder\": 16", "\"sortingOrder\": 25")}},
       "templates/common/boy.json: boy/face: SpriteRenderer.sortingOrder: draws at 25; the avatar parts table says 16"},
      {"canvas avatar holder away from the parts table",
       {{"templates/common/boyui.json", Replace(kBoyUi, "[0, 302]", "[4, 302]")}},
       "templates/common/boyui.json: boyui/face: RectTransform.anchoredPosition: at (4, 302); the avatar parts table "
       "puts it at (0, 302)"},
      {"canvas avatar holders in the wrong sibling order",
       {{"templates/common/boyui.json", kBoyUiSwapped}},
       "templates/common/boyui.json: boyui/eye: order: drawn before \"face\""},
  };
  for (const auto& c : cases) {
    // Adds the case name to any failure in this pass of the loop, since the checks below are the
    // same for all cases.
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own below dir, so files of one case cannot leak into the
    // next. Arguments are passed as a list, one entry each, and the path contains the spaces of
    // the case name.
    const auto r = RunProcess({kTool, "check", Folder(c.name, c.files).string()});
    // The status must be exactly 1, so a tool that ends with another code does not count as having
    // reported the fault.
    EXPECT_EQ(r.status, 1) << r.err;
    // Looks for the expected text anywhere in the error output, so further lines are allowed. On
    // failure the whole report is printed. Neither check is fatal, so one wrong case does not hide
    // the rest.
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace bs::content
