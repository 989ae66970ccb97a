#include "menus/ui_manager.h"

#include "core/game_world.h"
#include "core/resources_searcher.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"

namespace bs {
namespace {
constexpr const char* kTouchSparkle = "Particle/Prefab/BlinUI";
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
}  // namespace

GameObject* UIManager::OpenPage(Transform* canvas, const std::string& templateName, const char* name,
                                bool resetAnchored, const std::function<void(GameObject&)>& beforePlacing) {
  if (!canvas || !canvas->gameObject()->IsAlive()) return nullptr;
  TemplateRef tmpl = ResourecesSearcher::Instance().GetCommonObject(templateName);
  if (!tmpl) return nullptr;
  World& world = canvas->gameObject()->world();
  GameObject* page = Instantiate(world, tmpl, nullptr);
  if (!page) return nullptr;
  if (name) page->setName(name);
  page->SetActive(true);
  if (beforePlacing) beforePlacing(*page);

  page->transform().SetParent(canvas, true);
  page->transform().setLocalScale({1, 1, 1});
  auto* rect = page->GetComponent<RectTransform>();
  if (resetAnchored) {
    if (rect) rect->anchoredPosition = {0, 0};
    Vec3 p = page->transform().localPosition();
    page->transform().setLocalPosition({p.x, p.y, 0});
  }
  if (rect) {
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
  }
  return page;
}

void UIManager::ShowShotEffect(Transform* canvas) {
  GameObject* page = OpenPage(canvas, "shotEffect", "shotEffect", true);
  if (!page) return;
  World& world = page->world();
  Graphic* image = page->GetComponent<UiImage>();
  if (!image) image = page->GetComponentInChildren<UiImage>(true);
  if (!image) {
    // Nothing to fade, but the full-screen copy would still block touches.
    LogWarning("shotEffect has no image; removed after the fade time");
    world.Delay(kShotFadeSeconds, [page] { page->world().Destroy(page); }, page);
    return;
  }
  Ref<GameObject> ref(page);
  TweenAlpha(*image, 0, kShotFadeSeconds).OnComplete([ref] {
    if (GameObject* go = ref.get()) go->world().Destroy(go);
  });
}

TemplateRef UIManager::ParticleTemplate(const std::string& path) {
  if (auto it = particles_.find(path); it != particles_.end()) return it->second;
  TemplateRef tmpl;
  if (auto file = Paths::JoinSafe(Paths::Resources(), path + ".json"))
    tmpl = Template::Load(*file);
  if (!tmpl) LogError("particle effect " + path + " not found under " + Paths::Resources());
  particles_[path] = tmpl;
  return tmpl;
}

GameObject* UIManager::ShowParticle3D(Transform* parent, float x, float y, float z, const std::string& path) {
  World* world = parent ? &parent->gameObject()->world() : GameWorld();
  if (!world) return nullptr;
  TemplateRef tmpl = ParticleTemplate(path);
  if (!tmpl) return nullptr;
  // Effects are asked for by screens whose pages cover the whole screen: their
  // layer draws over the UI, or the sparkle of a tap on a page would never show.
  if (auto* renderer = world->FindService<Renderer>()) renderer->AddSortingLayerOverOverlays(kEffectsLayer);
  // The camera draws effects over the UI: one asked for on a page goes to the
  // scene's root at the world point under that page point (its copy still goes
  // after 2 seconds, and with the scene).
  if (parent && FindRootCanvas(*parent)) {
    if (Camera* cam = Camera::Main(*world)) {
      const Vec2 screen = CanvasToScreen(UiLocalToCanvas(*parent).Apply(Vec2{x, y}), world->screenSize().y);
      const Vec3 p = cam->ScreenToWorld(screen);
      parent = nullptr;
      x = p.x;
      y = p.y;
    }
  }
  GameObject* fx = Instantiate(*world, tmpl, nullptr);
  if (!fx) return nullptr;
  if (parent) fx->transform().SetParent(parent, false);
  fx->transform().setLocalPosition({x, y, z});
  fx->transform().setLocalScale({1, 1, 1});
  // Owned by the copy: a copy destroyed earlier (with its screen) drops the call.
  world->Delay(kParticleSeconds, [fx] { fx->world().Destroy(fx); }, fx);
  return fx;
}

GameObject* UIManager::ShowParticle3D(float x, float y, float z) {
  return ShowParticle3D(nullptr, x, y, z, kTouchSparkle);
}

void UIManager::AddBackAction(Component& page, std::function<void()> close) {
  std::erase_if(backActions_, [](const BackAction& a) { return !a.page; });
  backActions_.push_back({Ref<Component>(&page), std::move(close)});
}

bool UIManager::BackPressed() {
  std::erase_if(backActions_, [](const BackAction& a) { return !a.page; });
  for (auto it = backActions_.rbegin(); it != backActions_.rend(); ++it) {
    Component* page = it->page.get();
    // Asked to go this frame, or hidden: not what the player sees on top.
    if (!page->IsAlive() || !page->gameObject().IsAlive() || !page->gameObject().activeInHierarchy()) continue;
    // A copy: the action may close pages, and so register or drop entries.
    auto close = it->close;
    close();
    return true;
  }
  return false;
}

bool UIManager::CalculateTime(const std::string& time) {
  if (time.empty()) return true;
  const auto then = DateTime::Parse(time);
  if (!then) return true;
  return (WallClock::Now().ToSeconds() - then->ToSeconds()) / kDaySeconds > 0;
}

void UIManager::isShowEvalute(Transform* canvas) {
  Prefs& prefs = Prefs::Shared();
  if (prefs.GetInt("Evalute") != 0) return;
  if (!CalculateTime(prefs.GetString("EvaluteTime"))) return;
  if (GameTime >= kVisitsBeforePrompt) {
    GameTime = 0;
    // The moment is stored only for a prompt the player actually saw.
    if (ShowEvalute(canvas)) prefs.SetString("EvaluteTime", WallClock::Now().Format());
    return;
  }
  ++GameTime;
}

}  // namespace bs
