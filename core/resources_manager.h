// ResourcesManager: the scene catalogue and the asset bundles of each game
// scene.
//
// At start it reads StreamingAssets/AssetBundle/SceneInfor/SceneInfor.txt
// (one line per game scene: the name, then scrambled bundle names) and loads
// the "Common" bundles, which stay for the whole run. ChangeScene loads the
// next scene's bundles one after another into name-keyed maps, then (re)loads
// the host scene "GameScene", directly or through "TransitionScene".
//
// Needs: the game's world, TxtEncryption, engine bundles, the sprite library
// (loaded sprites are registered there by bare name so templates resolve
// them; common ones win). Limits: one scene load at a time — a newer
// ChangeScene drops the older load. Bundle reads are synchronous, spread one
// bundle per frame.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/bundle/bundle.h"
#include "engine/core/events.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"

namespace bs {

/// Map that remembers insertion order. Keys are "group/name"; a lookup by
/// the bare name takes the first entry added under it, as the catalogue's
/// order decides, through an index rather than a walk.
template <class V>
class OrderedMap {
 public:
  /// Adds unless the key exists; true when added.
  bool Add(const std::string& key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, items_.size());
    bare_.emplace(BareOf(key), items_.size());  // keeps the first one
    items_.emplace_back(key, std::move(value));
    return true;
  }
  const V* Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  /// First entry whose key's second "/"-part is `name`, or null.
  const V* FindBare(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = bare_.find(name);
    return it == bare_.end() ? nullptr : &items_[it->second].second;
  }
  /// Second "/"-separated part of a key: the asset's own name ("" without a group).
  static std::string BareOf(const std::string& key) {
    const auto first = key.find('/');
    if (first == std::string::npos) return {};
    const auto second = key.find('/', first + 1);
    return key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  bool Contains(const std::string& key) const { return index_.count(key) != 0; }
  void Clear() {
    items_.clear();
    index_.clear();
    bare_.clear();
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::pair<std::string, V>> items_;
  std::unordered_map<std::string, std::size_t> index_;
  std::unordered_map<std::string, std::size_t> bare_;
};

/// Progress of a scene's bundle load: bundles started / bundles queued.
struct LoadData {
  float progress = 0;
};

/// One catalogue line: the scene's template bundles, then its atlas bundles.
struct SceneInfor {
  std::vector<std::string> prefabName;
  std::vector<std::string> resName;
};

/// Textures of an atlas bundle by their names in it.
using NamedTextures = std::vector<std::pair<std::string, TextureRef>>;
/// The sprites of an atlas bundle, their textures decoded from its pictures
/// (also handed out through `textures` when given). Broken entries are logged
/// and left out.
std::vector<SpriteRef> AtlasSprites(Bundle& bundle, NamedTextures* textures = nullptr);
/// The same, but each picture is read from the bundle only when its texture
/// is first decoded (the bundle stays open for that); only the pictures'
/// sizes are read now.
std::vector<SpriteRef> AtlasSpritesReadOnDemand(const std::shared_ptr<Bundle>& bundle);

class ResourcesManager : public ComponentSingleton<ResourcesManager> {
  BS_COMPONENT(ResourcesManager)
 public:
  /// Streaming assets + "/AssetBundle".
  static std::string AssetbundlePath();
  /// The host scenes a change goes through.
  static constexpr const char* kGameScene = "GameScene";
  static constexpr const char* kTransitionScene = "TransitionScene";

  /// Whether the transition in progress asks for an interstitial; set by
  /// every ChangeScene with a transition, read by the transition screen.
  static inline bool transitionWithAds = true;

  /// Raised when a scene requested with a transition has all its bundles.
  Event<> OnLoadEnded;

  std::string TxtPath;
  OrderedMap<SpriteRef> spritesMap;
  OrderedMap<TextureRef> textureMap;
  OrderedMap<TemplateRef> objectsMap;
  std::vector<std::shared_ptr<Bundle>> objectsList;
  std::vector<std::shared_ptr<Bundle>> resList;
  OrderedMap<SceneInfor> sceneMap;
  std::vector<std::string> curAssetBundlesName;
  OrderedMap<SpriteRef> commonSpritesMap;
  std::shared_ptr<Bundle> commonAssetBundle;
  bool withTransitionScene = true;
  std::string nextSceneName;
  std::optional<std::vector<std::string>> manualRes;
  int allCount = 0;
  std::shared_ptr<LoadData> loadData = std::make_shared<LoadData>();

  /// The one way to change game scenes. `manual`: extra atlas groups.
  void ChangeScene(const std::string& sceneName, bool withTransitionScene, bool withAds,
                   std::optional<std::vector<std::string>> manual = std::nullopt);
  /// Clears the old scene's resources and starts loading the next one.
  std::shared_ptr<LoadData> LoadNextScene();
  /// Closes the scene's bundle files; the assets taken from them stay.
  void ReleaseMemory();

  /// Sprite by bare name (common first) or by "group/name"; null and a warning when missing.
  SpriteRef GetSprite(const std::string& name) const;
  /// Template of the current scene by bare name or "group/name"; null and a log line when missing.
  TemplateRef GetObject(const std::string& name) const;
  /// Template of the common bundle; null and a log line when missing.
  TemplateRef GetCommonObject(const std::string& name);
  /// Texture of the current scene's atlases by name; null when missing.
  TextureRef GetTexture2D(const std::string& name) const;

  /// True once the catalogue was read (even if it was empty or unreadable).
  bool catalogueRead() const { return catalogueRead_; }
  /// Number of common bundle loads still running.
  int commonLoadsPending() const { return commonPending_; }
  /// True while a scene's bundles are being loaded.
  bool loading() const { return loading_; }

  /// Reads a catalogue text (what Start does with the file); public for tools and tests.
  void ReadCatalogue(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Kind { Atlas, Prefab };
  void UnloadUnusedAssets();
  void LoadResources();
  void LoadNextAB();
  void FinishOrNext();
  void LoadBundle(const std::string& name, Kind kind, bool common);
  void LoadResEnd(const std::shared_ptr<Bundle>& bundle);
  void Finish();
  void LoadPrafebEnd(const std::shared_ptr<Bundle>& bundle);
  void CommonAtlasEnd(const std::shared_ptr<Bundle>& bundle);

  void RegisterInLibrary(const SpriteRef& s, bool common);
  void ForgetSceneSprites();

  bool catalogueRead_ = false;
  bool loading_ = false;
  int commonPending_ = 0;
  unsigned loadGeneration_ = 0;
  std::unordered_map<std::string, TemplateRef> commonObjects_;
  // Common atlases stay open: their pictures are read when first decoded.
  std::vector<std::shared_ptr<Bundle>> commonAtlases_;
  // Sprites this manager put into the world's sprite library for the current scene.
  std::vector<SpriteRef> librarySceneSprites_;
};

}  // namespace bs
