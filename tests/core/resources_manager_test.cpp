// The scene catalogue and bundles: what is loaded for a scene, how assets are
// found by name, and that broken content is logged without stopping the game.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "tests/core/bundle_fixture.h"

namespace bs {
namespace {

using test::BundleFixture;
namespace fs = std::filesystem;

// Counts lines that contain the text. A line holding it twice still counts once.
int CountLines(const LogCapture& log, const std::string& part) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Most tests write bundles and a catalogue first, then start the manager and change scene. The
// registered GameScene builds nothing and just counts its loads, which is how a test sees whether
// and how often a change arrived.
class ResourcesManagerTest : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    h.world().RegisterScene("GameScene", [this](World&) { ++gameSceneLoads; });
  }
  // Common art and pages, and a scene "dress" with two atlases and one template bundle.
  void WriteStandardContent() {
    // Names are repeated on purpose to expose lookup order: sprite coin is in the common and the
    // dress atlas, top_1 is in both dress atlases, and a texture called shared is 4 wide in one
    // and 16 wide in the other.
    WriteSimpleAtlas("Atlas/commonatlas.ab", {"btn_close", "coin"});
    WriteTemplates("Prefabs/commonprefabs.ab", {{"CoinPage", R"({"name":"CoinPage"})"}});
    WriteAtlas("Atlas/dressatlas.ab", {{"sheet", 8, 8}, {"shared", 4, 4}},
               {{"top_1", "sheet", 0, 0, 4, 4}, {"coin", "sheet", 4, 4, 4, 4}, {"bg", "shared", 0, 0, 4, 4}});
    WriteAtlas("Atlas/dressextraatlas.ab", {{"shared", 16, 16}}, {{"top_1", "shared", 0, 0, 16, 16}});
    WriteTemplates("Prefabs/dressprefabs.ab", {{"UI", R"({"name":"UI"})"}, {"Game", R"({"name":"Game"})"}});
    // The template bundle stands before the atlases, so loading atlases first has to be the
    // manager's doing and not the order of this line.
    WriteCatalogue({{"Common", {"Atlas/commonatlas.ab", "Prefabs/commonprefabs.ab"}},
                    {"dress", {"Prefabs/dressprefabs.ab", "Atlas/dressatlas.ab", "Atlas/dressextraatlas.ab"}}});
  }
  // Returns a manager whose load has ended. A timeout is reported with EXPECT, so the caller still
  // gets the pointer and runs on.
  ResourcesManager* LoadDress(bool withTransition = false) {
    ResourcesManager* rm = StartManager();
    rm->ChangeScene("dress", withTransition, false);
    EXPECT_TRUE(h.RunUntil([&] { return !rm->loading(); }, 2));
    return rm;
  }
  int gameSceneLoads = 0;
};

TEST_F(ResourcesManagerTest, SpritesTexturesAndTemplatesAreFoundByName) {
  WriteStandardContent();
  ResourcesManager* rm = LoadDress();
  auto& rs = ResourecesSearcher::Instance();

  struct Case {
    const char* name;
    const char* bundleTexture;  // texture the found sprite must use ("" = none found)
    int width;
  };
  // Bare names: common first, then the scene's atlases in catalogue order.
  // "Group/name": the lower-cased group picks the bundle.
  const Case cases[] = {
      {"coin", "commonatlas.ab/tex", 2},           {"top_1", "dressatlas.ab/sheet", 4},
      {"dress/top_1", "dressatlas.ab/sheet", 4},   {"DressExtra/top_1", "dressextraatlas.ab/shared", 16},
      {"dress/coin", "dressatlas.ab/sheet", 4},    {"Common/coin", "commonatlas.ab/tex", 2},
      {"btn_close", "commonatlas.ab/tex", 2},      {"top_2", "", 0},
      {"nosuchgroup/top_1", "", 0},
  };
  // For example, coin exists twice and the bare name gives the common one, 2 wide, while
  // dress/coin gives the 4 wide one from dressatlas.ab. DressExtra/top_1 becomes dressextra and so
  // reaches dressextraatlas.ab, passing over the top_1 that the bare name finds.
  for (const Case& c : cases) {
    // A new capture for each row, so that a message about a missing name cannot stem from an
    // earlier row.
    LogCapture log;
    SpriteRef s = rs.GetSprite(c.name);
    if (!*c.bundleTexture) {
      EXPECT_FALSE(s) << c.name;
      EXPECT_TRUE(log.Contains(std::string("未找到") + c.name + "资源")) << c.name;
      continue;
    }
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->texture->debugName(), c.bundleTexture) << c.name;
    EXPECT_EQ(s->rect.width, c.width) << c.name;
  }

  // Same texture name in two atlases: the first loaded wins.
  ASSERT_TRUE(rs.GetTexture2D("shared"));
  // Width tells the two apart: 4 is the one from dressatlas.ab, 16 would be the one from
  // dressextraatlas.ab.
  EXPECT_EQ(rs.GetTexture2D("shared")->width(), 4);
  EXPECT_FALSE(rs.GetTexture2D("nosuch"));

  ASSERT_TRUE(rs.GetObject("UI", true));
  EXPECT_EQ(rs.GetObject("dress/Game", true)->root().value("name", ""), "Game");
  ASSERT_TRUE(rs.GetCommonObject("CoinPage"));
  {
    LogCapture log;
    EXPECT_FALSE(rs.GetObject("Shop", true));
    EXPECT_TRUE(log.Contains("找不到Shop，请检查名字或查看ab原始资源"));
    EXPECT_FALSE(rs.GetCommonObject("NoPage"));
    EXPECT_TRUE(log.Contains("找不到Common中NoPage，请检查名字或查看ab原始资源"));
  }
  // Templates resolve sprites by bare name through the world's library: common wins.
  auto& lib = h.world().Service<SpriteLibrary>();
  // Both ways must lead to the very same sprite, or a page built from a template could show other
  // art than code asking by name.
  EXPECT_EQ(lib.Find("coin"), rs.GetSprite("coin"));
  EXPECT_EQ(lib.Find("top_1"), rs.GetSprite("top_1"));
  // The count of bundles to load is back at zero once the load has ended.
  EXPECT_EQ(rm->allCount, 0);
}

TEST_F(ResourcesManagerTest, LoadsEachBundleOnceAtlasesFirstAndCountsProgressByStarts) {
  WriteStandardContent();
  // The template bundle twice on the line, once more as manual atlas group.
  WriteCatalogue({{"Common", {"Atlas/commonatlas.ab", "Prefabs/commonprefabs.ab"}},
                  {"dress", {"Prefabs/dressprefabs.ab", "Atlas/dressatlas.ab", "Prefabs/dressprefabs.ab",
                             "Atlas/dressextraatlas.ab"}}});
  ResourcesManager* rm = StartManager();
  LogCapture log;
  // The group is given in mixed case and its atlas is also on the scene's line, so it must be
  // matched regardless of case and still be loaded once.
  rm->ChangeScene("dress", false, false, std::vector<std::string>{"DressExtra"});
  // dressextra (manual) first, then dress atlas, then the one template bundle.
  EXPECT_EQ(rm->allCount, 3);
  // The first value is taken before any frame has run. It is already 1/3 because the first of
  // three bundles has been started, and progress reaches 1 when the third starts, not when it
  // finishes.
  std::vector<float> progress{rm->loadData->progress};
  while (rm->loading()) {
    h.Frame();
    progress.push_back(rm->loadData->progress);
    // Ends the test if a load never finishes, instead of looping for ever.
    ASSERT_LT(progress.size(), 30u);
  }
  EXPECT_FLOAT_EQ(progress.front(), 1.f / 3);
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  EXPECT_EQ(CountLines(log, "LoadRes dressextraatlas.ab 完成"), 1);
  EXPECT_EQ(CountLines(log, "LoadRes dressatlas.ab 完成"), 1);
  EXPECT_EQ(CountLines(log, "LoadPrafeb dressprefabs.ab 完成"), 1);
  EXPECT_EQ(CountLines(log, "Load All 完成"), 1);
  const auto& lines = log.lines();
  // Gives the position of the first line with the text, so comparing two positions compares the
  // order of loading.
  auto at = [&](const std::string& part) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_LT(at("LoadRes dressextraatlas.ab"), at("LoadRes dressatlas.ab"));
  EXPECT_LT(at("LoadRes dressatlas.ab"), at("LoadPrafeb dressprefabs.ab"));
  // Manual group loaded first, so its texture "shared" is the one found.
  EXPECT_EQ(rm->GetTexture2D("shared")->width(), 16);
  // Loading is already over here, and GameScene needs one more frame to come up.
  h.Frame();
  EXPECT_EQ(gameSceneLoads, 1) << "without a transition GameScene follows the last bundle";
}

TEST_F(ResourcesManagerTest, ScenePagesAreDecodedByTheEndOfTheLoadCommonPagesReadWhenFirstUsed) {
  WriteStandardContent();
  ResourcesManager* rm = LoadDress();
  // Without this check an empty map would let the loop below pass without testing anything.
  ASSERT_FALSE(rm->textureMap.empty());
  for (const auto& [name, tex] : rm->textureMap) EXPECT_FALSE(tex->decodePending()) << name << " left for the first draw";

  // Damage the common page's bytes on disk after launch: had launch read
  // them, decoding now would still work from memory.
  SpriteRef coin = rm->GetSprite("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->texture->decodePending());
  EXPECT_EQ(coin->texture->width(), 4);  // the size is known without the picture
  {
    // The block closes both the bundle and the stream, so the damage is written out before the
    // decode below reads the file.
    const fs::path file = BundleFile("Atlas/commonatlas.ab");
    auto b = Bundle::Open(file.string(), BundlePrefixLength("commonatlas.ab"));
    ASSERT_NE(b, nullptr);
    // Takes the entry of the picture itself, because damage to another entry would not show when
    // the page is read.
    const BundleEntry& page = *std::find_if(b->entries().begin(), b->entries().end(),
                                            [](const BundleEntry& e) { return e.kind == AssetKind::Texture; });
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Entry offsets count from the end of the prefix, so its length is added. The position is
    // eight bytes before the end of the page, and the eight bytes written leave the file size as
    // it was.
    f.seekp(std::streamoff(BundlePrefixLength("commonatlas.ab") + page.offset + page.size - 8));
    f.write("XXXXXXXX", 8);
  }
  LogCapture log;
  // The failure proves that the bytes are fetched from disk at this moment.
  EXPECT_FALSE(coin->texture->DecodeNow());
  EXPECT_TRUE(log.Contains("damaged")) << "the page was read before anything used it";
}

TEST_F(ResourcesManagerTest, ACommonPageDecodesWhenFirstUsed) {
  WriteStandardContent();
  ResourcesManager* rm = StartManager();
  SpriteRef coin = rm->GetSprite("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->texture->decodePending());
  // The background decode may be waiting, running or done when DecodeNow is called. In each case
  // DecodeNow must return with the page ready.
  coin->texture->DecodeInBackground();
  EXPECT_TRUE(coin->texture->DecodeNow());
  EXPECT_FALSE(coin->texture->decodePending());
}

TEST_F(ResourcesManagerTest, WithATransitionOnlyRaisesLoadEnded) {
  WriteStandardContent();
  // An empty scene is enough, but it has to be registered, since the manager goes on by itself
  // when there is no such scene.
  h.world().RegisterScene("TransitionScene", [](World&) {});
  ResourcesManager* rm = StartManager();
  int ended = 0;
  rm->OnLoadEnded.Add([&] { ++ended; });
  // The second argument asks for the transition and the third is kept in transitionWithAds for
  // that screen to read.
  rm->ChangeScene("dress", true, true);
  h.Frame();
  EXPECT_EQ(h.world().activeScene(), "TransitionScene");
  EXPECT_TRUE(ResourcesManager::transitionWithAds);
  EXPECT_EQ(ended, 0) << "the transition screen starts the load";
  // The returned data is shared with the running load, so the caller can watch its progress
  // without asking the manager again.
  std::shared_ptr<LoadData> data = rm->LoadNextScene();
  ASSERT_TRUE(h.RunUntil([&] { return ended == 1; }, 1));
  EXPECT_FLOAT_EQ(data->progress, 1.f);
  // Runs on past the end to show that GameScene is not loaded by the manager and that the event is
  // not raised a second time.
  h.Run(0.5);
  EXPECT_EQ(gameSceneLoads, 0);
  EXPECT_EQ(ended, 1);
}

TEST_F(ResourcesManagerTest, WithoutATransitionScreenTheChangeStillArrives) {
  WriteStandardContent();
  ResourcesManager* rm = StartManager();
  LogCapture log;
  // TransitionScene is not registered in this test, so no screen exists that could call
  // LoadNextScene. The manager has to start the load itself or the change would hang.
  rm->ChangeScene("dress", true, false);
  ASSERT_TRUE(h.RunUntil([&] { return gameSceneLoads == 1; }, 1));
  EXPECT_TRUE(log.Contains("no host scene TransitionScene"));
  // The flag is static and so not tied to one manager. It has to follow the false passed as third
  // argument.
  EXPECT_FALSE(ResourcesManager::transitionWithAds);
}

TEST_F(ResourcesManagerTest, ANewChangeClearsTheSceneButKeepsTheCommonSet) {
  WriteStandardContent();
  WriteSimpleAtlas("Atlas/teamatlas.ab", {"team_bg"});
  WriteTemplates("Prefabs/teamprefabs.ab", {{"UI", R"({"name":"TeamUI"})"}});
  WriteCatalogue({{"Common", {"Atlas/commonatlas.ab", "Prefabs/commonprefabs.ab"}},
                  {"dress", {"Prefabs/dressprefabs.ab", "Atlas/dressatlas.ab"}},
                  {"team", {"Atlas/teamatlas.ab", "Prefabs/teamprefabs.ab"}}});
  ResourcesManager* rm = LoadDress();
  SpriteRef top = rm->GetSprite("top_1");
  ASSERT_TRUE(top);
  // The scene has one atlas and one template bundle besides the common set, yet the list has one
  // entry, so it does not hold everything that is loaded.
  ASSERT_EQ(rm->resList.size(), 1u);
  // Keeps the bundle itself alive, so that its state can be asked after the manager has released
  // it.
  std::shared_ptr<Bundle> atlas = rm->resList[0];
  {
    LogCapture log;
    rm->ReleaseMemory();
    EXPECT_TRUE(log.Contains("释放 dressatlas.ab 镜像内存"));
    EXPECT_TRUE(log.Contains("释放 dressprefabs.ab 镜像内存"));
  }
  // Releasing drops the file data and not the assets made from it, which is why the lookups below
  // still succeed.
  EXPECT_FALSE(atlas->loaded());
  EXPECT_EQ(rm->GetSprite("top_1"), top) << "assets outlive their bundle's file data";
  EXPECT_TRUE(rm->GetObject("Game"));

  LogCapture log;
  rm->ChangeScene("team", false, false);
  // The message is there before a frame has run, so the old scene is cleared inside ChangeScene
  // and not when the new one has loaded.
  EXPECT_TRUE(log.Contains("释放内存和资源"));
  ASSERT_TRUE(h.RunUntil([&] { return !rm->loading(); }, 1));
  // The test still holds this sprite in top, so what is checked is that the lookup forgets it, not
  // that it is freed.
  EXPECT_FALSE(rm->GetSprite("top_1"));
  EXPECT_FALSE(h.world().Service<SpriteLibrary>().Find("top_1")) << "old scene sprites leave the library";
  EXPECT_TRUE(rm->GetSprite("team_bg"));
  EXPECT_TRUE(rm->GetSprite("coin"));
  EXPECT_TRUE(rm->GetCommonObject("CoinPage"));
  // Both scenes have a template named UI, so the content shows that the new one took the place of
  // the old.
  EXPECT_EQ(rm->GetObject("UI")->root().value("name", ""), "TeamUI");
  EXPECT_FALSE(rm->GetObject("Game"));
}

TEST_F(ResourcesManagerTest, BrokenContentIsLoggedAndTheSceneStillLoads) {
  WriteStandardContent();
  WriteSimpleAtlas("Atlas/badatlas.ab", {"bad"});
  {  // damage the bundle's header after the prefix
    std::fstream f(BundleFile("Atlas/badatlas.ab"), std::ios::in | std::ios::out | std::ios::binary);
    // Skips the prefix and two more bytes, so the prefix stays intact and the fault lies in the
    // header behind it.
    f.seekp(std::streamoff(BundlePrefixLength("badatlas.ab") + 2));
    f.write("XX", 2);
  }
  WriteSimpleAtlas("Atlas/shortatlas.ab", {"short"});
  std::filesystem::resize_file(BundleFile("Atlas/shortatlas.ab"), 20);
  WriteSimpleAtlas("Atlas/atlas", {"tiny"});  // a name shorter than the atlas suffix
  struct Case {
    const char* what;
    std::vector<std::string> extra;  // names added to the "dress" line
    const char* logged;
  };
  const Case cases[] = {
      {"missing file", {"Atlas/goneatlas.ab"}, "bundle Atlas/goneatlas.ab of dress could not be loaded"},
      {"damaged header", {"Atlas/badatlas.ab"}, "bundle Atlas/badatlas.ab of dress could not be loaded"},
      {"cut short", {"Atlas/shortatlas.ab"}, "bundle Atlas/shortatlas.ab of dress could not be loaded"},
      {"token that does not unscramble", {"!notscrambledatlas"}, "token 'notscrambledatlas' does not unscramble"},
      {"name leaving the folder", {"../../secretatlas.ab"}, "refused bundle name '../../secretatlas.ab'"},
      {"absolute name", {"/etc/atlas.ab"}, "refused bundle name '/etc/atlas.ab'"},
      {"missing template bundle last", {"Prefabs/goneprefabs.ab"}, "bundle Prefabs/goneprefabs.ab of dress"},
      {"name shorter than its suffix", {"Atlas/atlas"}, "LoadRes atlas 完成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> line = {"Prefabs/dressprefabs.ab", "Atlas/dressatlas.ab"};
    // The extra name goes behind the good ones. Atlases load before templates, so a broken atlas
    // is met in the middle of the load, while a broken template bundle comes last, where GameScene
    // would normally follow its completion.
    line.insert(line.end(), c.extra.begin(), c.extra.end());
    WriteCatalogue({{"Common", {"Atlas/commonatlas.ab", "Prefabs/commonprefabs.ab"}}, {"dress", line}});
    // Removes the manager of the previous row. The catalogue is written before the next one
    // starts, because it is read at launch.
    h.world().Clear();
    gameSceneLoads = 0;
    LogCapture log;
    ResourcesManager* rm = StartManager();
    ASSERT_TRUE(rm);
    rm->ChangeScene("dress", false, false);
    ASSERT_TRUE(h.RunUntil([&] { return gameSceneLoads == 1; }, 2)) << "the scene must still arrive";
    EXPECT_TRUE(log.Contains(c.logged));
    // One bad bundle must not take the others with it, whether they were loaded before or after
    // it.
    EXPECT_TRUE(rm->GetSprite("top_1")) << "the good bundles are in";
    EXPECT_TRUE(rm->GetObject("UI"));
  }
}

TEST_F(ResourcesManagerTest, UnknownScenesAndScenesWithoutTemplateBundles) {
  WriteStandardContent();
  WriteCatalogue({{"Common", {"Atlas/commonatlas.ab"}},
                  {"artonly", {"Atlas/dressatlas.ab"}},
                  {"bare", {}},
                  {"", {"Atlas/dressatlas.ab"}}});
  ResourcesManager* rm = StartManager();
  {
    LogCapture log;
    rm->ChangeScene("nowhere", false, false);
    // Half a second is given so that a scene load arriving late would be noticed too.
    h.Run(0.5);
    EXPECT_TRUE(log.Contains("nowhere 未找到对应场景"));
    EXPECT_EQ(gameSceneLoads, 0);
  }
  // GameScene normally follows the last template bundle. These scenes have none, and bare has no
  // bundles at all, so the change must complete without that trigger.
  for (const char* scene : {"artonly", "bare"}) {
    gameSceneLoads = 0;
    rm->ChangeScene(scene, false, false);
    EXPECT_TRUE(h.RunUntil([&] { return gameSceneLoads == 1; }, 1)) << scene;
  }
  EXPECT_TRUE(rm->GetSprite("top_1") == nullptr) << "bare came last and has no art";
  LogCapture log;
  // The common set has no template bundle here. That gives a different message from a common
  // bundle that is loaded but lacks the name.
  EXPECT_FALSE(rm->GetCommonObject("CoinPage"));
  EXPECT_TRUE(log.Contains("未加载Common资源,进入Assetbundle模式查看"));
}

TEST_F(ResourcesManagerTest, AMissingCatalogueLeavesEverySceneUnknown) {
  WriteStandardContent();
  // Just the catalogue goes. The bundles stay in place, so the scene is unknown for lack of its
  // line and not for lack of its files.
  std::filesystem::remove(sa / "AssetBundle" / "SceneInfor" / "SceneInfor.txt");
  // Opened before the manager starts, because the catalogue is read during the start.
  LogCapture log;
  ResourcesManager* rm = StartManager();
  EXPECT_TRUE(log.Contains("SceneInfor: cannot read"));
  rm->ChangeScene("dress", false, false);
  h.Run(0.2);
  EXPECT_TRUE(log.Contains("dress 未找到对应场景"));
  EXPECT_EQ(gameSceneLoads, 0);
}

TEST_F(ResourcesManagerTest, ASecondChangeDuringALoadWins) {
  WriteStandardContent();
  WriteSimpleAtlas("Atlas/teamatlas.ab", {"team_bg"});
  WriteTemplates("Prefabs/teamprefabs.ab", {{"UI", R"({"name":"TeamUI"})"}});
  WriteCatalogue({{"Common", {"Atlas/commonatlas.ab"}},
                  {"dress", {"Prefabs/dressprefabs.ab", "Atlas/dressatlas.ab", "Atlas/dressextraatlas.ab"}},
                  {"team", {"Atlas/teamatlas.ab", "Prefabs/teamprefabs.ab"}}});
  ResourcesManager* rm = StartManager();
  rm->ChangeScene("dress", false, false);
  // One frame lets the first load get under way, so that the second change interrupts it.
  h.Frame();
  rm->ChangeScene("team", false, false);
  ASSERT_TRUE(h.RunUntil([&] { return !rm->loading(); }, 1));
  // Time for anything left over from the abandoned load to arrive. A second GameScene load or a
  // dress sprite would show up in the checks below.
  h.Run(0.2);
  EXPECT_EQ(gameSceneLoads, 1);
  EXPECT_FALSE(rm->GetSprite("top_1"));
  EXPECT_TRUE(rm->GetSprite("team_bg"));
}

}  // namespace
}  // namespace bs

namespace bs {
namespace {

// The bare-name index must give what a walk over the entries in insertion
// order gives: the first key whose asset name matches.
TEST(OrderedMapTest, BareLookupMatchesAWalkInInsertionOrder) {
  OrderedMap<int> map;
  // The keys mix a bare name under several groups, a full key given twice, a key with two slashes
  // and one with none.
  const std::vector<std::string> keys = {"dressup/hair1", "common/hair1",  "dressup/top1",  "makeup/hair1",
                                         "dressup/top1",  "ui/btn/extra", "ui/btn",        "noslash",
                                         "makeup/eye3",   "dressup/eye3"};
  // The value is the position of insertion, so the number found tells which key won. For eye3 that
  // is 8, from makeup/eye3, and not 9.
  for (std::size_t i = 0; i < keys.size(); ++i) map.Add(keys[i], static_cast<int>(i));
  auto walk = [&](const std::string& name) -> const int* {
    for (const auto& [key, value] : map)
      if (!name.empty() && OrderedMap<int>::BareOf(key) == name) return &value;
    return nullptr;
  };
  for (const std::string name : {"hair1", "top1", "btn", "eye3", "extra", "noslash", "", "missing"}) {
    const int* indexed = map.FindBare(name);
    const int* walked = walk(name);
    // Whether both found something is settled first, since the values can be compared only when
    // neither pointer is null.
    ASSERT_EQ(indexed == nullptr, walked == nullptr) << name;
    if (indexed) {
      EXPECT_EQ(*indexed, *walked) << name;
    }
  }
  EXPECT_EQ(*map.FindBare("hair1"), 0);
  EXPECT_EQ(*map.FindBare("btn"), 5);  // "ui/btn/extra" names the asset "btn" too, and came first
  // Clearing has to empty the bare-name index along with the entries, or a lookup would return a
  // pointer to a value that is gone.
  map.Clear();
  EXPECT_EQ(map.FindBare("hair1"), nullptr);
}

}  // namespace
}  // namespace bs
