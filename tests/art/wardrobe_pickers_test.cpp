// The pickers of the dress-up and makeup screens against the built content:
// every cell icon a picker names is in the wardrobe atlas and shows
// something, and every item a picker offers has the avatar's sprites (colour
// pickers: an entry in the colour table and the hair sprites of that colour).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAtlasDir = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / "Atlas";

// A bundle that does not open gives an empty set, which the tests assert against first. Sprites
// without any area are left out, so an empty picture counts as missing.
std::set<std::string> SpriteNames(const std::string& atlas) {
  std::set<std::string> out;
  const fs::path p = kAtlasDir / atlas;
  auto b = Bundle::Open(p.string(), BundlePrefixLength(p.filename().string()));
  if (b)
    for (const auto& r : b->SpriteRows())
      if (r.width > 0 && r.height > 0) out.insert(r.name);
  return out;
}

// A picker covers the numbers from `start` to `start + count - 1`, and each cell's icon is
// `pattern` followed by the number.
struct PickerInfo {
  std::string scene, name, pattern;
  int start = 0, count = 0;
};

// Walks the object tree depth first and adds an entry for each ScrollView component, named after
// the object that holds it. Absent fields become empty or zero, so a picker without an itemCount
// is caught by the check on its count.
void Collect(const json& node, const std::string& scene, std::vector<PickerInfo>& out) {
  if (auto cs = node.find("components"); cs != node.end())
    for (const json& c : *cs)
      if (c.value("type", "") == "ScrollView")
        out.push_back({scene, node.value("name", ""), c.value("texturesName", ""), c.value("startIndex", 0),
                       c.value("itemCount", 0)});
  if (auto ch = node.find("children"); ch != node.end())
    for (const json& c : *ch) Collect(c, scene, out);
}

// Reads the templates from the source tree, while the atlases come from the built app folder, so
// the tests compare the two.
std::vector<PickerInfo> Pickers() {
  std::vector<PickerInfo> out;
  for (const char* scene : {"dressup", "makeup"}) {
    std::ifstream in(std::string(BS_SOURCE_DIR) + "/content/templates/" + scene + "/UI.json");
    Collect(json::parse(in), scene, out);
  }
  return out;
}

TEST(WardrobePickers, EveryCellIconIsBuilt) {
  const auto icons = SpriteNames("wardrobeatlas.ab");
  ASSERT_FALSE(icons.empty()) << "no readable wardrobe atlas in " << kAtlasDir;
  const auto pickers = Pickers();
  // Without this check, pickers that Collect failed to find would go unnoticed, as the loop only
  // tests those it is given.
  ASSERT_EQ(pickers.size(), 5u + 9u + 1u) << "five clothes pickers, nine head pickers and the hair colours";
  for (const PickerInfo& p : pickers) {
    EXPECT_GT(p.count, 0) << p.scene << "/" << p.name;
    for (int n = p.start; n < p.start + p.count; ++n)
      EXPECT_TRUE(icons.count(p.pattern + std::to_string(n))) << p.scene << "/" << p.name << ": no icon " << p.pattern << n;
  }
}

TEST(WardrobePickers, EveryItemOfferedHasTheAvatarsSprites) {
  const auto avatar = SpriteNames("avataratlas.ab");
  ASSERT_FALSE(avatar.empty()) << "no readable avatar atlas in " << kAtlasDir;
  // Colour tables: eye colours 1..22, hair colours 1..12.
  const std::map<std::string, int> colours = {{"eyes", 22}, {"haircolor", 12}};
  for (const PickerInfo& p : Pickers()) {
    // The last item is included: start 1 with 12 items ends at 12.
    const int last = p.start + p.count - 1;
    // Colour pickers offer entries of a table rather than avatar parts, so they are checked
    // against its size and skip the category checks below. Only hair colours have sprites to look
    // up as well.
    if (auto c = colours.find(p.name); c != colours.end()) {
      EXPECT_EQ(p.start, 1) << p.name;
      EXPECT_LE(last, c->second) << p.name << " offers colours the table lacks";
      if (p.name == "haircolor")
        for (int colour = p.start; colour <= last; ++colour)
          EXPECT_TRUE(avatar.count(avatar::SpriteOf("hair", 1, colour))) << "hair colour " << colour;
      continue;
    }
    int parts = 0;
    // Several parts may share one category, and an item must have its sprite in each of them.
    for (const avatar::Part& part : avatar::kParts) {
      if (p.name != part.category) continue;
      ++parts;
      for (int n = p.start; n <= last; ++n)
        EXPECT_TRUE(avatar.count(avatar::SpriteName(part, n, 1)))
            << p.scene << "/" << p.name << " offers item " << n << " without " << avatar::SpriteName(part, n, 1);
    }
    // With no matching part the loop above would have checked nothing and passed.
    EXPECT_GT(parts, 0) << p.name << " is no avatar category";
    // One more item would have no art: the picker offers all there is.
    bool more = false;
    // A sprite in any one part is enough to show that another item exists: if the picker ends at
    // 24, number 25 must be found in none of them.
    for (const avatar::Part& part : avatar::kParts)
      if (p.name == part.category && avatar.count(avatar::SpriteName(part, last + 1, 1))) more = true;
    EXPECT_FALSE(more) << p.scene << "/" << p.name << " leaves out item " << last + 1;
  }
}

}  // namespace
}  // namespace bs
