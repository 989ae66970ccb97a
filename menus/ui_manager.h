// UIManager: opens the shared pop-up pages, places short-lived particle
// effects and decides when the rating prompt is offered.
//
// Pages are templates of the common asset bundle. Opening one makes a copy,
// names it, puts it under the caller's canvas stretched over it and hands back
// what the caller wires (mostly the page's controller component). The page's
// own behaviour lives in its controller; pages destroy themselves.
// Effects are built-in resource templates ("Particle/Prefab/<name>"), each
// copy removed 2 seconds after it was shown; their sorting layer "Effects"
// draws over the UI, so a sparkle shows above the page that was tapped.
//
// Page operations that return a controller are templates whose default type is
// the game's controller; they are instantiated where called, so the controller
// header is included by the caller, not here.
// Needs: ResourcesManager's common bundle, the built-in resources folder, the
// preferences store, the game's world. Limits: keeps no list of open pages;
// calling an operation twice opens two copies.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace bs {

class ADPageUI;
class CoinPageUI;
class RewardPageUI;
class LevelupPageUI;
class UI_TipPage;
class ParentalGate;

class UIManager {
 public:
  static UIManager& Instance() { return Singleton<UIManager>::Instance(); }

  /// Seconds an effect copy lives.
  static constexpr float kParticleSeconds = 2;
  /// Seconds of the white flash's fade.
  static constexpr float kShotFadeSeconds = 0.5f;
  /// Sorting layer of the effects: drawn over the UI canvases.
  static constexpr const char* kEffectsLayer = "Effects";
  /// Start-screen visits counted before the rating prompt opens on the next.
  static constexpr int kVisitsBeforePrompt = 2;

  /// Qualifying start-screen visits since the prompt was last offered (this run only).
  int GameTime = 0;

  // ---- pages (null canvas or missing template: nothing is created, null) ----
  template <class Page = ADPageUI>
  Page* ShowADPage(Transform* canvas) { return ControllerOf<Page>(OpenPage(canvas, "ADPage", "ADPage", true)); }
  template <class Page = CoinPageUI>
  Page* ShowCoinPage(Transform* canvas) { return ControllerOf<Page>(OpenPage(canvas, "CoinPage", "CoinPage", true)); }
  template <class Page = RewardPageUI>
  Page* ShowGameRewadPage(Transform* canvas) {
    return ControllerOf<Page>(OpenPage(canvas, "RewardPage", "RewardPage", true));
  }
  template <class Page = LevelupPageUI>
  Page* ShowLevelupPage(Transform* canvas) {
    return ControllerOf<Page>(OpenPage(canvas, "LevelUPPage", "LevelUPPage", true));
  }
  template <class Page = UI_TipPage>
  Page* ShowTipPage(Transform* canvas) { return ControllerOf<Page>(OpenPage(canvas, "TipPage", "TipPage", true)); }
  /// The parental gate; its texts are refreshed (RefreshText) before it is placed.
  template <class Gate = ParentalGate>
  Gate* ShowParentalGate(Transform* canvas) {
    return ControllerOf<Gate>(OpenPage(canvas, "ParentalGate", nullptr, false, [](GameObject& page) {
      if (Gate* g = page.GetComponent<Gate>()) g->RefreshText();
    }));
  }
  void ShowPhotoPage(Transform* canvas) { OpenPage(canvas, "PhotoPage", "PhotoPage", true); }
  /// The daily bonus page object (the caller takes its controller).
  GameObject* ShowDaily(Transform* canvas) { return OpenPage(canvas, "dailybonus", "dailybonus", true); }
  /// The rating prompt page object.
  GameObject* ShowEvalute(Transform* canvas) { return OpenPage(canvas, "Evalute", "Evalute", true); }
  /// The settings page object, under the template's own name and placement.
  GameObject* ShowGameSetting(Transform* canvas) { return OpenPage(canvas, "GameSetting", nullptr, false); }
  /// The white flash after a saved picture: fades out in 0.5 s and removes itself.
  void ShowShotEffect(Transform* canvas);

  /// Opens a page: copies the common template `templateName` at the scene's
  /// root, names it `name` (null keeps the template's), activates it, runs
  /// `beforePlacing`, then puts it under `canvas` at scale 1 stretched over
  /// it (anchored position reset when `resetAnchored`). Null when `canvas` is
  /// missing or the template is.
  GameObject* OpenPage(Transform* canvas, const std::string& templateName, const char* name, bool resetAnchored,
                       const std::function<void(GameObject&)>& beforePlacing = {});

  // ---- effects ----
  /// Shows the effect at `path` under `parent` (null: the scene's root) at the
  /// local point (x, y, z); the copy goes 2 seconds later. A parent on a UI
  /// canvas puts the effect at the scene's root at the world point under
  /// that page point, where it shows over the page. Null when the effect is
  /// missing.
  GameObject* ShowParticle3D(Transform* parent, float x, float y, float z, const std::string& path);
  /// The touch sparkle "Particle/Prefab/BlinUI" at the world point (x, y, z).
  GameObject* ShowParticle3D(float x, float y, float z);

  // ---- the back key ----
  /// Registers what closes `page` as its quit button would; the entry goes
  /// with the page. Pages register when they open, so the last live, active
  /// one is the topmost.
  void AddBackAction(Component& page, std::function<void()> close);
  /// Escape or a phone's Back: runs the close action of the topmost page.
  /// False (and nothing happens) when no page is open.
  bool BackPressed();

  // ---- rating prompt ----
  /// Called by the start screen each time it starts; may open the rating
  /// prompt under `canvas`.
  void isShowEvalute(Transform* canvas);
  /// True when `time` ("yyyy/MM/dd HH:mm:ss") is at least a whole day ago, or
  /// empty or unreadable.
  static bool CalculateTime(const std::string& time);

 private:
  template <class C>
  static C* ControllerOf(GameObject* page) {
    return page ? page->GetComponent<C>() : nullptr;
  }
  TemplateRef ParticleTemplate(const std::string& path);

  struct BackAction {
    Ref<Component> page;
    std::function<void()> close;
  };
  std::vector<BackAction> backActions_;
  // Effects read once per run; a missing one is remembered (and logged once).
  std::map<std::string, TemplateRef> particles_;
};

}  // namespace bs
