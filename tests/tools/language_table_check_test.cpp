// The content build refuses a text table that would leave labels blank: each
// case damages the real table in one way and must be reported as such.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tools/content/build.h"

namespace bs::content {
namespace {
using nlohmann::json;

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value rather
// than a throw. The damage cases rely on this and test is_object() first.
json SourceTable() {
  std::ifstream in(std::string(BS_SOURCE_DIR) + "/content/text/UI_Language.json");
  return json::parse(in, nullptr, false);
}

// Each language holds an array whose first element maps keys to texts. The result refers into t,
// so writing through it changes the caller's table. Indexing creates what is absent: a misspelt
// language would be added, not rejected.
json& Column(json& t, const char* language) { return t["Language"][0][language][0]; }

TEST(LanguageTableCheck, ShippedTableIsSound) {
  const auto problems = CheckLanguageTable(SourceTable());
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(LanguageTableCheck, EachDamageIsReported) {
  const struct {
    const char* what;
    // Takes the whole table by reference, so a case can replace the root itself as well as edit
    // one entry.
    std::function<void(json&)> damage;
    const char* expected;
  } cases[] = {
      {"language removed", [](json& t) { t["Language"][0].erase("Korean"); }, "language Korean is missing"},
      {"empty text", [](json& t) { Column(t, "German")["Claim"] = ""; }, "German / Claim is empty"},
      {"number instead of text", [](json& t) { Column(t, "French")["Day3"] = 3; }, "French / Day3 is not text"},
      {"key only in one language", [](json& t) { Column(t, "Dutch")["extra"] = "Extra"; }, "English lacks extra"},
      {"key dropped from one language", [](json& t) { Column(t, "Russian").erase("bullet28"); },
       "Russian lacks bullet28"},
      {"language not an array", [](json& t) { t["Language"][0]["Italian"] = json::object(); },
       "language Italian must be"},
      {"language the game never shows", [](json& t) { t["Language"][0]["Japanese"] = t["Language"][0]["English"]; },
       "unknown language Japanese"},
      {"root without Language", [](json& t) { t = json::object({{"Lang", 1}}); }, "the root needs"},
      {"Language not an array", [](json& t) { t["Language"] = json::object(); }, "the root needs"},
  };
  for (const auto& c : cases) {
    // Read anew for each case, so damage from one never reaches the next.
    json t = SourceTable();
    ASSERT_TRUE(t.is_object());
    c.damage(t);
    const auto problems = CheckLanguageTable(t);
    // One problem containing the expected words is enough; further problems caused by the same
    // damage are tolerated and only printed on failure.
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(found) << c.what << ": expected '" << c.expected << "', got:" << all;
  }
}

}  // namespace
}  // namespace bs::content
