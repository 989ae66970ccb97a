// Every button label of every template, in every language, laid out at its
// box's size with the fonts the build ships: no word broken inside, no line
// opening with closing punctuation, nothing outside the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/language_manager.h"
#include "core/localised_label.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/template_compose.h"
#include "engine/render/text.h"
#include "engine/storage/paths.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kLanguages[] = {"English", "German",  "French",  "Dutch",
                                  "Spanish", "Portuguese", "Italian", "Russian",
                                  "ChineseSimplified", "ChineseTraditional", "Korean"};

// Covers single-byte white space only, as the checker walks the text byte by byte.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Han, kana and full-width forms: scripts a line may break between characters of.
bool BreaksBetweenCharacters(char32_t c) {
  // Hangul syllables lie outside these ranges, so a Korean word must stay whole even though
  // Chinese text may break between any two characters.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// What is wrong with the lines a text was laid out in (empty when nothing).
std::vector<std::string> LayoutProblems(const std::string& text, const std::vector<std::string>& lines,
                                        bool overflow) {
  // Walks the text with a byte position: each line must match the text at that position, then the
  // white space after it is skipped, since a break may swallow it. Problems are collected as
  // messages, so one layout can report several.
  std::vector<std::string> out;
  if (overflow) out.push_back("outside its box");
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // After a mismatch the position means nothing for the following lines, so the check stops
    // here.
    if (text.compare(pos, line.size(), line) != 0) {
      out.push_back("line '" + line + "' is not the text's next part");
      return out;
    }
    pos += line.size();
    const std::size_t before = pos;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    // An unmoved position means the line ended with no white space after it.
    // "Nutzungsbedi|ngungen" is reported, while "隱私|權政策" passes because the characters on both
    // sides allow a break.
    if (i + 1 < lines.size() && pos == before) {
      // No space at the break: only scripts written without spaces may break there.
      const std::u32string left = DecodeUtf8(line), right = DecodeUtf8(lines[i + 1]);
      // The emptiness tests come first because back() and front() need at least one character; an
      // empty line at such a break is reported as well.
      if (left.empty() || right.empty() || !BreaksBetweenCharacters(left.back()) ||
          !BreaksBetweenCharacters(right.front()))
        out.push_back("word broken inside: '" + line + "|" + lines[i + 1] + "'");
    }
    // rfind with position 0 is a starts-with test, which also works for punctuation of several
    // bytes. It catches "太棒了|！", which the word check lets through because both neighbours lie in
    // the breakable ranges. The first line is exempt, as no break put its opening there.
    for (const char* closing : {"！", "，", "。", "、", "）", "」", "》", "?", "!", ",", ".", ")"})
      if (i > 0 && line.rfind(closing, 0) == 0) out.push_back("line opens with '" + std::string(closing) + "'");
  }
  // White space at the end has been skipped by now, so only visible text that was dropped counts.
  if (pos != text.size()) out.push_back("text not all laid out");
  return out;
}

// Starts at the object itself and climbs to the root, so a label counts however deep it sits
// inside a button or toggle.
bool UnderAControl(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Button>() || t->gameObject()->GetComponent<Toggle>()) return true;
  return false;
}

std::string PathOf(const GameObject& go) {
  std::string p = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
  return p;
}

class ButtonLabels : public ::testing::Test {
 protected:
  // The language manager is shared by the whole process, so it is reset before and after each
  // test, and the system language is fixed to keep the machine's own setting out of the result.
  void SetUp() override {
    RegisterUiComponents();
    RegisterLocalisedLabel();
    Paths::SetResources((fs::path(BS_APP_DIR) / "Resources").string());
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");
  }
  void TearDown() override { LanguageManager::ResetForTests(); }
};

// The checker itself must be able to fail.
TEST_F(ButtonLabels, TheCheckSpotsBrokenWordsOverflowAndLinesOpeningWithPunctuation) {
  // Each of the first four rows breaks one rule in its lines, the fifth has good lines but the
  // overflow flag set, and the last two are sound breaks, one at a space and one between Han
  // characters.
  const struct {
    std::string text;
    std::vector<std::string> lines;
    bool overflow;
    bool fine;
  } cases[] = {
      {"Nutzungsbedingungen", {"Nutzungsbedi", "ngungen"}, false, false},
      {"Конфиденциальность", {"Конфиденци", "альность"}, false, false},
      {"개인정보 처리방침", {"개인정", "보 처리방침"}, false, false},
      {"太棒了！", {"太棒了", "！"}, false, false},
      {"Terms of Service", {"Terms of Service"}, true, false},
      {"Terms of Service", {"Terms of", "Service"}, false, true},
      {"隱私權政策", {"隱私", "權政策"}, false, true},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutProblems(c.text, c.lines, c.overflow).empty(), c.fine) << c.text;

  // And a real label: a word too long for a narrow box even at the smallest size.
  test::Harness h;
  h.world().setScreenSize({1280, 720});
  GameObject* canvas = h.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* go = CreateUiObject(h.world(), "narrow", &canvas->transform());
  go->GetComponent<RectTransform>()->sizeDelta = {70, 40};
  auto* t = go->AddComponent<Text>();
  t->text = "Nutzungsbedingungen";
  t->bestFit = true;
  t->minSize = 14;
  t->maxSize = 30;
  h.Frame();
  // Either outcome is accepted, a broken word or an overflow, since both count as a problem for a
  // label that cannot fit.
  EXPECT_FALSE(LayoutProblems(t->text, t->Lines(), t->Overflows()).empty());
}

// Composes each template, builds it under a 1280 x 720 canvas and lays it out once per language,
// then checks the text found below buttons and toggles.
TEST_F(ButtonLabels, EveryLabelFitsItsBoxInEveryLanguage) {
  const fs::path library = fs::path(BS_SOURCE_DIR) / "content/templates";
  const ComposeSource source = FolderSource(library.string());
  test::Harness h;
  h.world().setScreenSize({1280, 720});
  GameObject* canvas = h.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();

  int labels = 0;
  for (const auto& entry : fs::recursive_directory_iterator(library)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "presets.json") continue;
    // The name is the path below the library without its extension and with forward slashes:
    // "a/b.json" becomes "a/b".
    const std::string name = fs::relative(entry.path(), library).replace_extension().generic_string();
    std::ifstream in(entry.path());
    // With exceptions turned off, broken JSON yields a discarded value that is no object, so the
    // next line fails with the template's name instead of throwing.
    const json raw = json::parse(in, nullptr, false);
    ASSERT_TRUE(raw.is_object()) << name;
    std::vector<ComposeProblem> problems;
    const json tree = ComposeTemplate(name, raw, source, problems);
    // front() is evaluated only when the assertion fails, so it is not called on an empty list.
    // The same holds for found.front() below.
    ASSERT_TRUE(problems.empty()) << name << ": " << problems.front().ToString();
    LogCapture quiet;  // the screens' own controllers are not registered here
    GameObject* root = InstantiateJson(h.world(), tree, &canvas->transform(), name);
    ASSERT_NE(root, nullptr) << name;
    // Hidden objects are switched on too, so that labels of pages that start closed are laid out
    // and checked.
    for (Transform* t : root->GetComponentsInChildren<Transform>(true)) t->gameObject()->SetActive(true);
    for (const char* language : kLanguages) {
      LanguageManager::instance().setLangeuage(language);
      // The order matters: the language is set, the labels take their new text, and the frame lays
      // it out before Lines() and Overflows() are read.
      RefreshLabels(*root);
      h.Frame();
      for (Text* t : root->GetComponentsInChildren<Text>(true)) {
        if (!UnderAControl(t->gameObject()) || t->text.empty()) continue;
        // Counts a label once per language, so one button adds up to 11.
        ++labels;
        const auto found = LayoutProblems(t->text, t->Lines(), t->Overflows());
        EXPECT_TRUE(found.empty()) << language << " " << PathOf(t->gameObject()) << " \"" << t->text << "\" size "
                                   << t->ResolvedFontSize() << ": " << found.front();
        EXPECT_TRUE(t->bestFit) << PathOf(t->gameObject()) << ": a button label shrinks to fit its box";
      }
    }
    h.world().Destroy(root);
    h.Frame();
  }
  // Without this, a wrong folder or a filter that matches nothing would let the test pass with no
  // label checked.
  EXPECT_GT(labels, 0) << "no button label found under " << library;
}

}  // namespace
}  // namespace bs
