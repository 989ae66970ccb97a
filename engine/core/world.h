// The World owns every scene object, runs the frame and the host scenes.
//
// A frame (Step), always in this order:
//   1. systems of phase Input (the UI's pointer events), over the input the
//      backend or a test fed in before the frame
//   2. Start of new components, then Update of every active component
//   3. routines, delayed calls, then the systems of phase Animate (tweens,
//      animators, particles, audio)
//   4. systems of phase Physics (bodies, trigger notifications)
//   5. deferred destruction, then a pending host-scene change
//   6. systems of phase Layout (UI rectangles), so nothing is drawn before
//      it has its place
//   7. systems of phase Draw (skipped when the world does not draw)
// Within a phase, systems run by their order number (SystemOrder), then in
// order of adding; a system added while a phase runs joins once that phase is
// over, so the list being walked never changes under it.
//
// Host scenes are builders registered by name. Loading one destroys every root
// object not marked persistent and runs the builder. Modules keep their own
// per-world state as services (Service<T>()).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace bs {

enum class Phase { Input, Animate, Physics, Layout, Draw };
inline constexpr int kPhaseCount = 5;

/// Fixed places of the engine's own systems within their phases, so that the
/// order never depends on which service happened to be created first.
struct SystemOrder {
  static constexpr int kUiEvents = 100;   // Input
  static constexpr int kWeb = 200;        //   then answers of web requests
  static constexpr int kTweens = 100;     // Animate: tweens move things first,
  static constexpr int kAnimators = 200;  //   then animators and particles,
  static constexpr int kAudio = 300;      //   then sound follows its sources
  static constexpr int kBodies = 100;     // Physics
  static constexpr int kUiLayout = 100;   // Layout
  static constexpr int kScene = 100;      // Draw
};

/// Per-world state of a module (tween manager, physics world, renderer...).
class Service {
 public:
  virtual ~Service() = default;
};

/// Progress of a host scene loaded in the background.
class SceneLoad {
 public:
  const std::string& sceneName() const { return name_; }
  /// 0 until the scene is ready, 1 when it is ready or active.
  float progress() const { return ready_ ? 1.f : 0.f; }
  /// True once the scene has replaced the previous one.
  bool isDone() const { return done_; }
  /// While false, the ready scene waits; set it to let it replace the current one.
  bool allowActivation = true;

 private:
  friend class World;
  std::string name_;
  bool ready_ = false;
  bool done_ = false;
  std::uint64_t readyFrame_ = 0;
};

/// A delayed call; Cancel before its time and it never fires.
class DelayedCall {
 public:
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  bool fired() const { return fired_; }

 private:
  friend class World;
  std::function<void()> fn_;
  std::weak_ptr<bool> owner_;
  const Object* ownerPtr_ = nullptr;  // read only while owner_ says it lives
  bool hasOwner_ = false;
  double at_ = 0;
  bool real_ = false;
  bool cancelled_ = false;
  bool fired_ = false;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;

  // ---- objects ----
  /// Creates an active root object in the current host scene.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Destroys at the end of the frame (children included). Safe to repeat.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  /// Destroys now; inside a frame at its end, and inside an event or handler
  /// call once that has returned (used at shutdown and by tests).
  void DestroyImmediate(GameObject* go);
  /// Marks a root object (or the root of the given object) to survive
  /// host-scene loads.
  void KeepAcrossScenes(GameObject* go);
  /// Root objects, persistent ones included, in creation order.
  std::vector<GameObject*> Roots() const;
  /// Every live object, depth-first from the roots.
  std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
  /// Root object by name, then path beneath it: "Canvas/UI/PlayBtn".
  GameObject* FindByPath(std::string_view path) const;

  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (GameObject* go : AllObjects(includeInactive)) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* go : AllObjects(includeInactive)) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  // ---- host scenes ----
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  /// Replaces the current host scene at the end of this frame; outside a
  /// frame at once, or, inside an event, handler call or runner command, as
  /// soon as that has returned, so nothing still running loses its object.
  /// Unknown names are logged and ignored.
  void LoadScene(const std::string& name);
  /// Prepares the scene in the background; it is ready one frame later and
  /// replaces the current one at the end of the first frame on which
  /// allowActivation is true.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  /// Raised after a host scene has been built (its objects exist and were created).
  Event<const std::string&> onSceneLoaded;

  // ---- frame ----
  /// Runs one frame: dt game seconds before scaling, realDt real seconds.
  void Step(float dt, float realDt);
  void Step(float dt) { Step(dt, dt); }
  bool inFrame() const { return inFrame_; }
  const FrameTime& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  /// Window size in pixels (the canvas scales from it).
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 s) { screenSize_ = s; }
  /// Whether Draw systems run (off for logic-only tests).
  bool drawing() const { return drawing_; }
  void setDrawing(bool on) { drawing_ = on; }

  /// Runs the Layout and Draw systems once, outside a frame (the play-script
  /// runner draws only when it needs a picture).
  void Draw();
  /// Focus and pause notices to every active component.
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);

  // ---- timing helpers ----
  RoutineScheduler& routines() { return routines_; }
  /// The moment routines started now count their waits from.
  RoutineScheduler::Moment routineMoment() const {
    return {time_.time, time_.realtimeSinceStart, time_.frameCount};
  }
  /// Starts a routine owned by nobody (runs until it ends or StopRoutine).
  RoutineHandle StartRoutine(Routine r);
  /// Calls fn after `seconds` (game time; real time when `real`), on the first
  /// frame at or past that moment. With an owner, the call is dropped if the
  /// owner is gone by then.
  std::shared_ptr<DelayedCall> Delay(double seconds, std::function<void()> fn,
                                     const Object* owner = nullptr, bool real = false);

  // ---- systems and services ----
  using SystemFn = std::function<void(World&)>;
  /// Adds a per-frame system at `order` within `phase` (lower runs first, ties
  /// in order of adding). Added while a phase runs, it joins after that phase.
  void AddSystem(Phase phase, int order, SystemFn fn);
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it == services_.end())
      it = services_.emplace(typeid(T), std::make_unique<T>(*this)).first;
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  /// Raised whenever a component is destroyed (services drop references).
  Event<Component*> onComponentDestroyed;

  // ---- used by GameObject/Component ----
  void RunCreate(GameObject* go);  // creation hooks of a freshly built subtree
  /// While building, components added get no hooks until RunCreate.
  void BeginBuild() { ++building_; }
  void EndBuild() { --building_; }
  void ComponentAdded(Component* c);
  void ActiveChanged(GameObject* go, bool nowActive);
  void EnabledChanged(Component* c, bool nowEnabled);

  /// Destroys everything (used by the destructor and by tests).
  void Clear();

 private:
  friend class Transform;
  friend class GameObject;
  void Update();
  void RunDelayed();
  void FlushDestroy();
  void ActivateScene(const std::string& name);
  void RunPhase(Phase phase);
  void InsertSystem(Phase phase, int order, SystemFn fn);
  void DestroyNow(GameObject* go, bool detach);
  void CallCreate(Component* c);
  void CallEnable(Component* c);
  void CallDisable(Component* c);

  std::map<GameObject*, std::unique_ptr<GameObject>> objects_;  // owner of all objects
  std::vector<GameObject*> rootOrder_;                          // roots in sibling order
  std::vector<Component*> components_;              // update order
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
  int sceneId_ = 1;
  FrameTime time_;
  Input input_;
  Vec2 screenSize_{1280, 720};
  bool drawing_ = true;
  bool inFrame_ = false;
  RoutineScheduler routines_;
  std::vector<std::shared_ptr<DelayedCall>> delayed_;
  struct System {
    int order = 0;
    SystemFn fn;
  };
  struct JoiningSystem {
    Phase phase;
    int order;
    SystemFn fn;
  };
  std::vector<System> systems_[kPhaseCount];
  std::vector<JoiningSystem> joining_;  // added while a phase was being walked
  int walkingPhases_ = 0;
  std::map<std::type_index, std::unique_ptr<bs::Service>> services_;
  bool clearing_ = false;
  bool sceneQueued_ = false;  // a change waits for the running event to return
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int building_ = 0;  // >0 while a template is being built: hooks wait for RunCreate
};

}  // namespace bs
