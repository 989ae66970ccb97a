// A game process with its own streaming-assets folder: helpers that write a
// small scene catalogue and bundles the way the content tool does (scrambled
// names, a prefix of the right length before each bundle).
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/resources_manager.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/core/registry.h"
#include "engine/render/png.h"
#include "tests/core/game_fixture.h"

namespace bs::test {

struct TexInfo {
  std::string name;
  int width = 4, height = 4;
};

class BundleFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    sa = dir / "sa";
    std::filesystem::create_directories(sa / "AssetBundle" / "SceneInfor");
    Paths::SetStreamingAssets(sa.string());
  }

  std::filesystem::path BundleFile(const std::string& rel) const { return sa / "AssetBundle" / rel; }

  static std::string FileNameOf(const std::string& rel) {
    const auto p = rel.rfind('/');
    return p == std::string::npos ? rel : rel.substr(p + 1);
  }

  void Write(const BundleWriter& w, const std::string& rel) {
    std::filesystem::create_directories(BundleFile(rel).parent_path());
    const std::string prefix(BundlePrefixLength(FileNameOf(rel)), 'p');
    ASSERT_TRUE(w.WriteFile(BundleFile(rel).string(), prefix)) << rel;
  }

  /// An atlas bundle: textures of solid pixels and one sprite per row.
  void WriteAtlas(const std::string& rel, const std::vector<TexInfo>& textures, const std::vector<SpriteRow>& rows) {
    BundleWriter w(FileNameOf(rel));
    for (const auto& t : textures) {
      std::vector<std::uint8_t> px(std::size_t(t.width) * t.height * 4, 200);
      ASSERT_TRUE(w.Add(AssetKind::Texture, t.name, EncodePng(px.data(), t.width, t.height)));
    }
    ASSERT_TRUE(w.AddSpriteTable("sprites", rows));
    Write(w, rel);
  }

  /// An atlas of one texture "tex" with sprites of those names.
  void WriteSimpleAtlas(const std::string& rel, const std::vector<std::string>& sprites, int texSize = 4) {
    std::vector<SpriteRow> rows;
    for (const auto& s : sprites) rows.push_back(SpriteRow{s, "tex", 0, 0, 2, 2});
    WriteAtlas(rel, {{"tex", texSize, texSize}}, rows);
  }

  /// A template of content/templates (`rel` such as "common/GameSetting.json")
  /// composed, the way the content tool puts it into a bundle.
  static std::string SourceTemplate(const std::string& rel) {
    auto t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/" + rel);
    EXPECT_NE(t, nullptr) << rel;
    return t ? t->root().dump() : std::string();
  }

  /// A template bundle: name → JSON text.
  void WriteTemplates(const std::string& rel, const std::vector<std::pair<std::string, std::string>>& templates) {
    BundleWriter w(FileNameOf(rel));
    for (const auto& [n, text] : templates) ASSERT_TRUE(w.AddTemplate(n, text));
    Write(w, rel);
  }

  /// The catalogue: each line a scene (or "Common") and clear bundle names,
  /// written scrambled; a name starting with '!' is written as it is.
  void WriteCatalogue(const std::vector<std::pair<std::string, std::vector<std::string>>>& lines) {
    std::string text;
    for (const auto& [scene, names] : lines) {
      text += scene;
      for (const auto& n : names)
        text += ' ' + (n.size() > 0 && n[0] == '!' ? n.substr(1) : TxtEncryption::Instance().Encrypt(n));
      text += '\n';
    }
    std::ofstream(sa / "AssetBundle" / "SceneInfor" / "SceneInfor.txt", std::ios::binary) << text;
  }

  /// A "ResourcesManager" object as the loading scene has it, started, with
  /// the common bundles in.
  ResourcesManager* StartManager() {
    GameObject* go = h.world().CreateObject("ResourcesManager");
    go->AddComponent<ResourcesManager>();
    ResourcesManager* rm = ResourcesManager::Instance();
    EXPECT_TRUE(h.RunUntil([&] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 1));
    return rm;
  }

  std::filesystem::path sa;
};

}  // namespace bs::test
