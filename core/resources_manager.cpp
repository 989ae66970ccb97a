/*
 * Loads the asset bundles a scene needs and answers lookups for their sprites, textures and
 * templates. Start() reads the scene list, starts the Common bundles at once and files the others
 * by scene in sceneMap. ChangeScene() records the target; LoadNextScene() empties the old scene's
 * maps and queues the new bundles, which load one after another: LoadNextAB() takes one,
 * LoadBundle() opens it in a routine, LoadResEnd() or LoadPrefebEnd() fills the maps, and
 * FinishOrNext() goes round again or ends in Finish(). Common assets sit in separate containers
 * that scene changes leave alone.
 */
#include "core/resources_manager.h"

#include <algorithm>
#include <optional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/txt_encryption.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/paths.h"

namespace bs {
namespace {

constexpr std::size_t kAtlasSuffix = 8;    // "atlas.ab"
constexpr std::size_t kPrefabSuffix = 10;  // "prefabs.ab"

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A bundle's group: its name without the kind suffix. A name too short for
// the suffix has no group rather than a crash.
std::string GroupOf(const std::string& bundleName, std::size_t suffix) {
  // "stageatlas.ab" has 13 characters, so with a suffix of 8 the group is the first 5, "stage".
  // The ending is not compared, just its length counted off.
  return bundleName.size() > suffix ? bundleName.substr(0, bundleName.size() - suffix) : std::string();
}

// "Group/name/..." → "group/name"; a name given with a group picks one entry.
std::string KeyOfPath(const std::string& name) {
  // "Stage/Drum/x" has slashes at 5 and 10, so the key is "stage", "/" and the 4 characters from
  // 6: "stage/Drum". The name part keeps its case. GetSprite() and GetObject() test for a '/'
  // before calling, which this relies on.
  const auto first = name.find('/');
  const auto second = name.find('/', first + 1);
  return Lower(name.substr(0, first)) + "/" + name.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                                    : second - first - 1);
}

// Keeps the order of first appearance, which is the order the bundles load in.
void AddUnique(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

std::string ResourcesManager::AssetbundlePath() { return Paths::StreamingAssets() + "/AssetBundle"; }

void ResourcesManager::Start() {
  TxtPath = AssetbundlePath() + "/SceneInfor/SceneInfor.txt";
  std::ifstream in(TxtPath, std::ios::binary);
  if (!in) {
    LogError("SceneInfor: cannot read " + TxtPath + "; no game scene can be loaded");
    // Set on failure too: the flag says that reading is over, not that it found scenes.
    catalogueRead_ = true;
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  ReadCatalogue(ss.str());
}

void ResourcesManager::ReadCatalogue(const std::string& text) {
  catalogueRead_ = true;
  std::size_t pos = 0;
  // A last line without a newline gets end = text.size(), and pos then moves one past it, which
  // stops the loop. A text ending in a newline yields one more, empty line, which is skipped
  // below.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // files edited on Windows

    std::vector<std::string> tokens;
    std::size_t t = 0;
    // Two spaces in a row give an empty token. Among the bundle names it is passed over, but a
    // line that begins with a space has an empty tokens[0] and is dropped whole.
    while (t <= line.size()) {
      std::size_t sp = line.find(' ', t);
      if (sp == std::string::npos) sp = line.size();
      tokens.push_back(line.substr(t, sp - t));
      t = sp + 1;
    }
    if (tokens.empty() || tokens[0].empty()) continue;
    const std::string& scene = tokens[0];

    // Decoded names are paths under the bundle folder; anything that would
    // leave it is refused.
    std::vector<std::string> names;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      if (tokens[i].empty()) continue;
      // Getting the input back unchanged counts as a token that was not scrambled; it is kept, but
      // still has to pass the path check.
      std::string name = TxtEncryption::Instance().Decrypt(tokens[i]);
      if (name == tokens[i])
        LogWarning("SceneInfor: " + scene + ": token '" + tokens[i] + "' does not unscramble; used as it is");
      if (!Paths::IsSafeRelative(name)) {
        LogError("SceneInfor: " + scene + ": refused bundle name '" + name + "' (it leaves the bundle folder)");
        continue;
      }
      names.push_back(std::move(name));
    }

    // Common is not entered in sceneMap. Its bundles start here without going through the queue,
    // and a name with neither word in it is passed over without a log line.
    if (scene == "Common") {
      for (const auto& n : names) {
        if (Has(n, "atlas"))
          LoadBundle(n, Kind::Atlas, true);
        else if (Has(n, "prefabs"))
          LoadBundle(n, Kind::Prefab, true);
      }
      continue;
    }
    SceneInfor entry;
    for (const auto& n : names) {
      if (Has(n, "prefabs"))
        AddUnique(entry.prefabName, n);
      else if (Has(n, "atlas"))
        AddUnique(entry.resName, n);
    }
    if (!sceneMap.Add(scene, std::move(entry)))
      LogWarning("SceneInfor: scene " + scene + " is listed twice; the first line is kept");
  }
}

void ResourcesManager::ChangeScene(const std::string& sceneName, bool withTransition, bool withAds,
                                   std::optional<std::vector<std::string>> manual) {
  // Stored before any scene is loaded, because the transition path returns early and the later
  // LoadNextScene() and Finish() work from these fields.
  withTransitionScene = withTransition;
  nextSceneName = sceneName;
  manualRes = std::move(manual);
  if (withTransition) {
    transitionWithAds = withAds;
    if (world().HasScene(kTransitionScene)) {
      world().LoadScene(kTransitionScene);
      return;
    }
    // Without a transition screen the change would hang; go the direct way.
    LogWarning("no host scene TransitionScene in this build; " + sceneName + " loads without it");
    // Cleared so that Finish() loads the game scene itself instead of calling OnLoadEnded().
    withTransitionScene = false;
  }
  LoadNextScene();
}

std::shared_ptr<LoadData> ResourcesManager::LoadNextScene() {
  // Unloading must come first: it empties the bundle queue and raises loadGeneration_, and the
  // routines started by LoadResources() carry the new number. The caller gets the shared loadData,
  // whose progress goes on changing while bundles load.
  UnloadUnusedAssets();
  LoadResources();
  return loadData;
}

void ResourcesManager::UnloadUnusedAssets() {
  Log("释放内存和资源");
  ++loadGeneration_;  // completions of an older load are dropped
  loading_ = false;
  curAssetBundlesName.clear();
  objectsList.clear();
  resList.clear();
  spritesMap.Clear();
  textureMap.Clear();
  objectsMap.Clear();
  // The sprite library belongs to the world, not to this scene's maps. Entries left there would
  // still answer to their bare names and, as RegisterInLibrary() skips names already taken, would
  // shut out the next scene's sprites of the same name.
  ForgetSceneSprites();
}

void ResourcesManager::LoadResources() {
  if (!sceneMap.Contains(nextSceneName)) {
    LogError(nextSceneName + " 未找到对应场景");
    return;
  }
  if (manualRes) {
    // Manual atlases go in ahead of the scene's own: "Stage" becomes "Atlas/stageatlas.ab". If the
    // catalogue lists the same name, it is queued once. The reset below makes the list serve for
    // one load.
    for (const auto& n : *manualRes) AddUnique(curAssetBundlesName, "Atlas/" + Lower(n) + "atlas.ab");
    manualRes.reset();
  }
  const SceneInfor& entry = *sceneMap.Find(nextSceneName);
  for (const auto& n : entry.resName) AddUnique(curAssetBundlesName, n);
  for (const auto& n : entry.prefabName) AddUnique(curAssetBundlesName, n);
  // Counted after duplicates are dropped, since this is the divisor for the progress.
  allCount = static_cast<int>(curAssetBundlesName.size());
  loadData->progress = 0;
  loading_ = true;
  LoadNextAB();
}

void ResourcesManager::LoadNextAB() {
  if (curAssetBundlesName.empty()) return FinishOrNext();
  // A copy, because the erase below would change what a reference points at.
  const std::string name = curAssetBundlesName.front();
  curAssetBundlesName.erase(curAssetBundlesName.begin());
  // Counts the bundle being started as done: with 4 bundles the first sets (4 - 3) / 4 = 0.25 and
  // the last sets 1 while it is still loading. The empty check above keeps the divisor from being
  // zero here.
  loadData->progress = static_cast<float>(allCount - static_cast<int>(curAssetBundlesName.size())) /
                       static_cast<float>(allCount);
  if (Has(name, "atlas"))
    LoadBundle(name, Kind::Atlas, false);
  else if (Has(name, "prefabs"))
    LoadBundle(name, Kind::Prefab, false);
  else
    FinishOrNext();
}

void ResourcesManager::FinishOrNext() {
  // A scene whose last bundle is an atlas (or that lists none) still ends.
  if (!curAssetBundlesName.empty()) return LoadNextAB();
  Finish();
}

void ResourcesManager::Finish() {
  // Pages have been decoding on the work pool since their bundles were read;
  // what is left is waited for here, with the frame count the same however
  // fast the machine is. The pixels go to the GPU now, during the load, not
  // in the frame that first draws them (a no-op without a GL device).
  for (const auto& [name, tex] : textureMap) {
    tex->DecodeNow();
    tex->GlHandle();
  }
  Log("Load All 完成");
  // Needed for a scene without bundles, where LoadNextAB() returns before it touches the progress.
  loadData->progress = 1;
  allCount = 0;
  loading_ = false;
  // With a transition the game scene is not loaded here; OnLoadEnded() reports that the assets are
  // ready.
  if (!withTransitionScene)
    world().LoadScene(kGameScene);
  else
    OnLoadEnded();
}

void ResourcesManager::LoadBundle(const std::string& name, Kind kind, bool common) {
  // Paired with the decrement after the frame wait, which comes before the bundle is checked, so
  // one that failed to open does not leave the count raised.
  if (common) ++commonPending_;
  // The lambda captures nothing and takes all it needs as parameters by value: a coroutine copies
  // its parameters into its frame, while captures would stay in this temporary lambda and be gone
  // after the first suspension.
  StartRoutine([](ResourcesManager* self, std::string bundleName, Kind k, bool isCommon,
                  unsigned generation) -> Routine {
    // BundlePrefixLength() is given the bare file name: "Atlas/stageatlas.ab" becomes
    // "stageatlas.ab".
    const auto slash = bundleName.rfind('/');
    const std::string file = slash == std::string::npos ? bundleName : bundleName.substr(slash + 1);
    std::shared_ptr<Bundle> bundle =
        Bundle::Open(AssetbundlePath() + "/" + bundleName, BundlePrefixLength(file));
    co_await NextFrame();
    // Handled before the generation test, so a scene change does not cancel a common bundle that
    // is still loading.
    if (isCommon) {
      --self->commonPending_;
      if (!bundle) {
        LogError("Common bundle " + bundleName + " could not be loaded; its assets are missing");
        co_return;
      }
      if (k == Kind::Atlas)
        self->CommonAtlasEnd(bundle);
      else
        self->commonAssetBundle = bundle;
      co_return;
    }
    if (generation != self->loadGeneration_) co_return;  // a newer change took over
    if (!bundle) {
      LogError("bundle " + bundleName + " of " + self->nextSceneName +
               " could not be loaded; the scene goes on without it");
      // A failed bundle must still move the queue on; otherwise the load would stop here and
      // Finish() would not run.
      self->FinishOrNext();
      co_return;
    }
    if (k == Kind::Atlas)
      self->LoadResEnd(bundle);
    else
      self->LoadPrafebEnd(bundle);
  }(this, name, kind, common, loadGeneration_));
}

namespace {

// The sprites of an atlas's rows over textures already made by name.
std::vector<SpriteRef> SpritesOver(Bundle& bundle, const std::unordered_map<std::string, TextureRef>& byName) {
  std::vector<SpriteRef> out;
  // Sprites cut from the same page share one texture. A row whose texture was not loaded is left
  // out, so the result can be shorter than the table.
  for (const SpriteRow& row : bundle.SpriteRows()) {
    auto it = byName.find(row.texture);
    if (it == byName.end()) {
      LogWarning("bundle " + bundle.name() + ": sprite " + row.name + " has no texture " + row.texture);
      continue;
    }
    auto s = std::make_shared<Sprite>();
    s->name = row.name;
    s->texture = it->second;
    s->rect = Rect{row.x, row.y, row.width, row.height};
    s->pivot = {row.pivotX, row.pivotY};
    s->pixelsPerUnit = row.pixelsPerUnit;
    s->border = {row.border[0], row.border[1], row.border[2], row.border[3]};
    out.push_back(std::move(s));
  }
  return out;
}

// Width and height from a PNG's signature and IHDR chunk; nothing otherwise.
std::optional<std::pair<int, int>> PngSize(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the 8 of the signature, 4 of chunk length, 4 of "IHDR", then width at 16 and
  // height at 20.
  if (b.size() < 24 || !std::equal(kSig, kSig + 8, b.begin()) || !std::equal(b.begin() + 12, b.begin() + 16, "IHDR"))
    return std::nullopt;
  auto be = [&b](std::size_t i) {
    // PNG numbers are big-endian: 00 00 04 00 reads as 1024. Each byte is widened before its
    // shift, since shifting a promoted signed int by 24 could overflow.
    return (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) | (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
  };
  const std::uint32_t w = be(16), h = be(20);
  // The upper limit also keeps the casts to int in range.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(int(w), int(h));
}

}  // namespace

// Reads the full PNG bytes of each texture now, unlike AtlasSpritesReadOnDemand(). A texture that
// cannot be read or made is skipped, and its sprites with it. The optional `textures` list hands
// the pages to a caller that wants to index or decode them.
std::vector<SpriteRef> AtlasSprites(Bundle& bundle, NamedTextures* textures) {
  std::unordered_map<std::string, TextureRef> byName;
  for (const auto& texName : bundle.Names(AssetKind::Texture)) {
    auto bytes = bundle.Bytes(AssetKind::Texture, texName);
    if (!bytes) continue;  // logged by the bundle
    TextureRef tex = Texture::FromPngBytes(std::move(*bytes), bundle.name() + "/" + texName);
    if (!tex) continue;
    byName.emplace(texName, tex);
    if (textures) textures->emplace_back(texName, tex);
  }
  return SpritesOver(bundle, byName);
}

// Makes the sprites from image headers alone: 24 bytes give the size, and the full picture is
// fetched through the callback when the texture asks for it. The caller must keep the bundle
// alive, because the callback holds it weakly.
std::vector<SpriteRef> AtlasSpritesReadOnDemand(const std::shared_ptr<Bundle>& bundle) {
  std::unordered_map<std::string, TextureRef> byName;
  for (const auto& texName : bundle->Names(AssetKind::Texture)) {
    const std::string name = bundle->name() + "/" + texName;
    auto head = bundle->Head(AssetKind::Texture, texName, 24);
    const auto size = head ? PngSize(*head) : std::nullopt;
    if (!size) {
      LogWarning("texture: cannot decode image " + name);
      continue;
    }
    std::weak_ptr<Bundle> from = bundle;  // the manager owns the bundle; a texture outliving it reads nothing
    TextureRef tex = Texture::FromPngSource(
        size->first, size->second,
        [from, texName]() -> std::optional<std::vector<std::uint8_t>> {
          if (auto b = from.lock()) return b->Bytes(AssetKind::Texture, texName);
          return std::nullopt;
        },
        name);
    if (tex) byName.emplace(texName, tex);
  }
  return SpritesOver(*bundle, byName);
}

void ResourcesManager::CommonAtlasEnd(const std::shared_ptr<Bundle>& bundle) {
  commonAtlases_.push_back(bundle);  // pictures are read from it when first drawn
  // The first sprite of a name wins; a later one that the map refuses is kept out of the library
  // too.
  for (const SpriteRef& s : AtlasSpritesReadOnDemand(bundle))
    if (commonSpritesMap.Add("Common/" + s->name, s)) RegisterInLibrary(s, true);
}

void ResourcesManager::LoadResEnd(const std::shared_ptr<Bundle>& bundle) {
  Log("LoadRes " + bundle->name() + " 完成");
  resList.push_back(bundle);
  // The group is the first half of the sprite keys, as in "stage/Drum". KeyOfPath() lower-cases
  // the group it is asked for, so bundle file names need lower-case groups to be found by path.
  const std::string group = GroupOf(bundle->name(), kAtlasSuffix);
  NamedTextures textures;
  std::vector<SpriteRef> sprites = AtlasSprites(*bundle, &textures);
  for (auto& [texName, tex] : textures) {
    tex->DecodeInBackground();  // while the next bundles are read
    textureMap.Add(texName, tex);
  }
  for (const SpriteRef& s : sprites)
    if (spritesMap.Add(group + "/" + s->name, s)) RegisterInLibrary(s, false);
  FinishOrNext();
}

void ResourcesManager::LoadPrafebEnd(const std::shared_ptr<Bundle>& bundle) {
  Log("LoadPrafeb " + bundle->name() + " 完成");
  objectsList.push_back(bundle);
  // Each template is parsed now and kept under "group/name", whereas GetCommonObject() parses one
  // when it is first asked for.
  const std::string group = GroupOf(bundle->name(), kPrefabSuffix);
  for (const auto& n : bundle->Names(AssetKind::Template)) {
    auto doc = bundle->Template(n);
    if (!doc) continue;  // logged by the bundle
    objectsMap.Add(group + "/" + n, std::make_shared<const Template>(n, std::move(*doc)));
  }
  FinishOrNext();
}

void ResourcesManager::RegisterInLibrary(const SpriteRef& s, bool common) {
  auto& lib = world().Service<SpriteLibrary>();
  if (common) {
    lib.Register(s);
    return;
  }
  // A bare name means the common sprite first, as GetSprite does.
  if (lib.Find(s->name)) return;
  lib.Register(s);
  // Lists just the sprites that really entered the library, so that ForgetSceneSprites() knows
  // which ones to take out.
  librarySceneSprites_.push_back(s);
}

// Removes an entry only while the name still leads to this very sprite, so a name that has since
// passed to another sprite is left in place.
void ResourcesManager::ForgetSceneSprites() {
  if (librarySceneSprites_.empty()) return;
  auto& lib = world().Service<SpriteLibrary>();
  for (const SpriteRef& s : librarySceneSprites_)
    if (lib.Find(s->name) == s) lib.Remove(s->name);
  librarySceneSprites_.clear();
}

// Drops the file data of the scene's bundles while their sprites, textures and templates stay in
// the maps. Common bundles are left out because their pictures and templates are still read on
// demand.
void ResourcesManager::ReleaseMemory() {
  for (const auto& b : resList) {
    Log("释放 " + b->name() + " 镜像内存");
    b->UnloadFileData();
  }
  for (const auto& b : objectsList) {
    Log("释放 " + b->name() + " 镜像内存");
    b->UnloadFileData();
  }
}

SpriteRef ResourcesManager::GetSprite(const std::string& name) const {
  if (name.find('/') != std::string::npos) {
    // "Common/Drum" comes back as "common/Drum"; cutting the 7 characters of "common/" and adding
    // "Common/" restores the stored key. With or without a group, common sprites are tried before
    // the scene's.
    const std::string key = KeyOfPath(name);
    // Common sprites are keyed "Common/…"; the lower-cased group would miss them.
    if (key.rfind("common/", 0) == 0)
      if (const SpriteRef* s = commonSpritesMap.Find("Common/" + key.substr(7))) return *s;
    if (const SpriteRef* s = commonSpritesMap.Find(key)) return *s;
    if (const SpriteRef* s = spritesMap.Find(key)) return *s;
  } else {
    if (const SpriteRef* s = commonSpritesMap.FindBare(name)) return *s;
    if (const SpriteRef* s = spritesMap.FindBare(name)) return *s;
  }
  LogWarning("未找到" + name + "资源");
  return nullptr;
}

// Searches the current scene's templates, by group and name or by bare name; common ones are
// reached through GetCommonObject().
TemplateRef ResourcesManager::GetObject(const std::string& name) const {
  const TemplateRef* found = name.find('/') != std::string::npos ? objectsMap.Find(KeyOfPath(name))
                                                                 : objectsMap.FindBare(name);
  if (found) return *found;
  Log("找不到" + name + "，请检查名字或查看ab原始资源");
  return nullptr;
}

TemplateRef ResourcesManager::GetCommonObject(const std::string& name) {
  if (!commonAssetBundle) {
    Log("未加载Common资源,进入Assetbundle模式查看");
    return nullptr;
  }
  // Repeated requests return the same shared template. A miss is not remembered, so asking again
  // searches and logs again.
  if (auto it = commonObjects_.find(name); it != commonObjects_.end()) return it->second;
  std::optional<nlohmann::json> doc;
  if (commonAssetBundle->Has(AssetKind::Template, name)) doc = commonAssetBundle->Template(name);
  if (!doc) {
    Log("找不到Common中" + name + "，请检查名字或查看ab原始资源");
    return nullptr;
  }
  auto t = std::make_shared<const Template>(name, std::move(*doc));
  commonObjects_.emplace(name, t);
  return t;
}

// The key is the texture's own name without a group, and a miss returns null without a log line.
TextureRef ResourcesManager::GetTexture2D(const std::string& name) const {
  const TextureRef* t = textureMap.Find(name);
  return t ? *t : nullptr;
}

void ResourcesManager::OnDestroy() {
  // Makes scene bundles still waiting for their frame drop out instead of filling the lists
  // emptied below.
  ++loadGeneration_;
  ForgetSceneSprites();
  // Must run before commonSpritesMap is cleared, since the map is the record of what to take out.
  // FindService() can give null here, in which case there is nothing to remove from.
  if (auto* lib = world().FindService<SpriteLibrary>())
    for (const auto& [key, s] : commonSpritesMap)
      if (lib->Find(s->name) == s) lib->Remove(s->name);
  for (const auto& b : resList) b->UnloadFileData();
  for (const auto& b : objectsList) b->UnloadFileData();
  if (commonAssetBundle) commonAssetBundle->UnloadFileData();
  for (const auto& b : commonAtlases_) b->UnloadFileData();
  commonAtlases_.clear();
  resList.clear();
  objectsList.clear();
  spritesMap.Clear();
  textureMap.Clear();
  objectsMap.Clear();
  commonSpritesMap.Clear();
  commonObjects_.clear();
  commonAssetBundle.reset();
  ComponentSingleton<ResourcesManager>::OnDestroy();
}

}  // namespace bs
