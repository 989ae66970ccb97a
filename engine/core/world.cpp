/*
 * Owns the game objects and drives components, routines, delayed calls and scene changes frame by
 * frame. Step advances the clocks and then runs everything in a fixed order, from the input
 * systems to drawing. Destroy only marks and queues; FlushDestroy later runs the hooks and frees
 * the memory, so pointers stay usable for the rest of the frame's updates. components_ is one flat
 * list in order of addition that Update walks by index; destroyed entries become null there and
 * are removed at the end of FlushDestroy. While building_ is above zero no lifecycle hooks run
 * from additions or state changes.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace bs {
namespace {
constexpr double kEpsilon = 1e-6;
}

World::World() = default;

World::~World() {
  // Goes first so that calls queued with AfterDispatch find the world gone. The services go last,
  // so hooks run by Clear come before their removal.
  alive_.reset();
  Clear();
  services_.clear();
}

void World::Clear() {
  clearing_ = true;
  // A copy, because DestroyNow erases from rootOrder_. The lookup below skips a root that a hook
  // has already destroyed.
  auto roots = rootOrder_;
  for (GameObject* r : roots)
    if (objects_.count(r)) DestroyNow(r, true);
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  components_.clear();
  routines_.StopAll();
  delayed_.clear();
  asyncLoads_.clear();
  pendingScene_.clear();
  clearing_ = false;
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = go.get();
  objects_.emplace(raw, std::move(go));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
  } else {
    rootOrder_.push_back(raw);
    raw->sceneId_ = sceneId_;
  }
  return raw;
}

namespace {
// Collects the components of the whole subtree, parents first; the flags themselves are set by
// Destroy.
void MarkRequested(GameObject* go, std::vector<Component*>& out) {
  for (auto& c : go->components()) out.push_back(c.get());
  for (Transform* ch : go->transform().children()) MarkRequested(ch->gameObject(), out);
}
}  // namespace

void World::Destroy(GameObject* go) {
  if (!go || go->destroyRequested_ || !objects_.count(go)) return;
  std::vector<Component*> comps;
  MarkRequested(go, comps);
  // Everything beneath reads as gone at once; hooks run at the end of the frame.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyRequested_ = true;
    for (Transform* ch : g->transform().children()) stack.push_back(ch->gameObject());
  }
  for (Component* c : comps) c->destroyRequested_ = true;
  // Only the top object is queued, since DestroyNow takes everything beneath it along.
  pendingDestroy_.push_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  // The component stays in its object's list and in components_ until FlushDestroy; the flag alone
  // keeps Update from calling it.
  pendingComponentDestroy_.push_back(c);
}

// Destroys at once only when neither a frame nor a dispatch is under way. Within a frame it falls
// back to Destroy, and within a dispatch it waits for the end of it.
void World::DestroyImmediate(GameObject* go) {
  if (!go || !objects_.count(go)) return;
  if (inFrame_) return Destroy(go);
  if (DispatchScope::Active()) {
    // Weak tokens are captured because the world or the object may be gone when this runs. The
    // object's token also tells it apart from a new object that happens to get the same address.
    DispatchScope::AfterDispatch([this, go, alive = std::weak_ptr<bool>(alive_),
                                  object = std::weak_ptr<bool>(go->AliveToken())] {
      auto lives = object.lock();
      if (alive.lock() && lives && *lives && objects_.count(go)) DestroyNow(go, true);
    });
    return;
  }
  DestroyNow(go, true);
}

void World::KeepAcrossScenes(GameObject* go) {
  if (!go) return;
  Transform* t = &go->transform();
  while (t->parent()) t = t->parent();
  // The mark goes on the topmost parent because ActivateScene looks at roots only, so the whole
  // tree around `go` is kept.
  t->gameObject()->persistent_ = true;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (GameObject* r : rootOrder_)
    if (!r->destroyRequested_) out.push_back(r);
  return out;
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  std::vector<const Transform*> stack;
  // Pushed in reverse so that they pop in order: with roots A and B, A comes out first, then
  // everything under A, then B. An object that is skipped below takes its whole subtree with it.
  for (auto it = rootOrder_.rbegin(); it != rootOrder_.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    if (g->destroyRequested_) continue;
    if (!includeInactive && !g->activeSelf()) continue;
    out.push_back(g);
    const auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

GameObject* World::FindByPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (GameObject* r : rootOrder_) {
    if (r->destroyRequested_ || r->name() != rootName) continue;
    if (rest.empty()) return r;
    // Several roots may share a name, so a failed search goes on to the next one.
    if (GameObject* g = r->Find(rest)) return g;
  }
  return nullptr;
}

// ---- lifecycle ----

void World::CallCreate(Component* c) {
  if (c->created_ || c->destroyRequested_) return;
  // Set before the hook, so a hook that leads back here does not run OnCreate twice.
  c->created_ = true;
  c->OnCreate();
}

void World::CallEnable(Component* c) {
  // enabledCalled_ pairs the hooks: OnEnable is not repeated until CallDisable has cleared it, and
  // OnDisable runs only after an OnEnable. CallDisable does not look at destroyRequested_, so a
  // component being destroyed still gets its OnDisable.
  if (c->enabledCalled_ || !c->enabled_ || !c->created_ || c->destroyRequested_) return;
  if (!c->owner_->activeInHierarchy()) return;
  c->enabledCalled_ = true;
  c->OnEnable();
}

void World::CallDisable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void World::ComponentAdded(Component* c) {
  // Listed even when the hooks must wait, because the frame walk finds components only here;
  // RunCreate or EnabledChanged runs the hooks later.
  components_.push_back(c);
  if (building_ > 0) return;
  if (!c->owner_->activeInHierarchy()) return;
  CallCreate(c);
  CallEnable(c);
}

// Creates all components of an object before enabling the first, so an OnEnable can count on its
// siblings' OnCreate having run; children follow after their parent. Components already created or
// enabled are passed over, which lets ActiveChanged use this for reactivation too.
void World::RunCreate(GameObject* go) {
  if (!go || go->destroyRequested_ || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get()) CallCreate(c);
  for (auto& r : comps)
    if (Component* c = r.get()) CallEnable(c);
  auto children = go->transform().children();
  for (Transform* ch : children) RunCreate(ch->gameObject());
}

void World::ActiveChanged(GameObject* go, bool nowActive) {
  if (building_ > 0) return;  // RunCreate at the end of the build sees the final state
  if (nowActive) {
    RunCreate(go);
    return;
  }
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get()) CallDisable(c);
  auto children = go->transform().children();
  // A child that is itself inactive is left out, as its subtree was already disabled when it was
  // switched off.
  for (Transform* ch : children)
    if (ch->gameObject()->activeSelf()) ActiveChanged(ch->gameObject(), false);
}

void World::EnabledChanged(Component* c, bool nowEnabled) {
  if (building_ > 0 || !c->owner_->activeInHierarchy()) return;
  if (nowEnabled) {
    CallCreate(c);
    CallEnable(c);
  } else {
    CallDisable(c);
  }
}

void World::DestroyNow(GameObject* go, bool detach) {
  // Hooks first, for the whole subtree, while it is still intact.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* ch : g->transform().children()) stack.push_back(ch->gameObject());
  }
  // The flags are set on the whole subtree before the first hook, so a hook that calls Destroy on
  // a part of it queues nothing.
  for (GameObject* g : order) {
    g->destroyRequested_ = true;
    for (auto& c : g->components_) c->destroyRequested_ = true;
  }
  for (GameObject* g : order)
    for (auto& c : g->components_) CallDisable(c.get());
  for (GameObject* g : order) {
    for (auto& c : g->components_) {
      if (c->created_) c->OnDestroy();
      // Comes after OnDestroy, so a routine started in that hook for this owner is dropped as
      // well.
      routines_.StopOwnedBy(c.get());
      onComponentDestroyed(c.get());
      std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
    }
  }
  if (detach) {
    if (Transform* p = go->transform().parent())
      std::erase(p->children_, &go->transform());
    else
      std::erase(rootOrder_, go);
  }
  // Children first so that no object outlives the pointer to its parent.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    (*it)->components_.clear();
    // `order` lists parents before children, so the reverse walk frees {P, C} as C, then P.
    objects_.erase(*it);
  }
}

void World::FlushDestroy() {
  // Hooks may ask for more destruction, which lands in the emptied queues and is handled in the
  // next round. After 64 rounds the remainder stays queued for a later flush, so hooks that keep
  // destroying new objects cannot hang the frame.
  for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
      GameObject* owner = c->owner_;
      if (!objects_.count(owner)) continue;  // went with its object
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it == list.end()) continue;
      CallDisable(c);
      if (c->created_) c->OnDestroy();
      routines_.StopOwnedBy(c);
      onComponentDestroyed(c);
      std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
      // OnDestroy may have added components: find the slot again.
      it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto gos = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* g : gos)
      if (objects_.count(g)) DestroyNow(g, true);
  }
  std::erase(components_, nullptr);
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    LogError("no host scene named " + name);
    return;
  }
  // The last request wins: two calls in one frame load only the second scene.
  pendingScene_ = name;
  if (inFrame_ || sceneQueued_) return;  // the end of the frame, or the queued change, takes it
  sceneQueued_ = true;
  DispatchScope::AfterDispatch([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.lock()) return;
    sceneQueued_ = false;
    if (inFrame_ || pendingScene_.empty()) return;  // a frame in between took it
    std::string next = std::move(pendingScene_);
    // A moved-from string has an unspecified value, and an empty name is what marks that no change
    // is pending.
    pendingScene_.clear();
    ActivateScene(next);
  });
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoad>();
  op->name_ = name;
  if (!HasScene(name)) {
    LogError("no host scene named " + name);
    return op;
  }
  // Asked for in frame 10, the load becomes ready late in frame 11, and the scene is built then if
  // allowActivation is set.
  op->readyFrame_ = time_.frameCount + 1;
  asyncLoads_.push_back(op);
  return op;
}

void World::ActivateScene(const std::string& name) {
  for (GameObject* r : Roots())
    if (!r->persistent_) Destroy(r);
  // Flushed before the name and id change, so the old scene's hooks run while activeScene_ is
  // still the old one and before the builder makes new objects.
  FlushDestroy();
  activeScene_ = name;
  // Raised before the builder runs, so new roots get the new id while kept roots hold on to
  // theirs.
  ++sceneId_;
  auto builder = scenes_[name];  // copy: a builder may register scenes
  if (builder) builder(*this);
  onSceneLoaded(name);
}

// ---- frame ----

void World::Update() {
  // The count is fixed before the walk and entries are read by index, because a hook may add
  // components and make the vector reallocate. A component added during this walk gets its Start
  // and first Update next frame, since the second walk skips what has not started.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || c->destroyRequested_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  const std::size_t m = components_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || c->destroyRequested_ || !c->enabledCalled_) continue;
    c->Update();
  }
}

void World::RunDelayed() {
  // A callback may call Delay; the new entry lies beyond n and waits for the next frame, even with
  // a delay of 0. The shared_ptr is copied below for the same reason, as the vector may
  // reallocate.
  const std::size_t n = delayed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto d = delayed_[i];
    if (d->cancelled_ || d->fired_) continue;
    double now = d->real_ ? time_.realtimeSinceStart : time_.time;
    if (now + kEpsilon < d->at_) continue;
    d->fired_ = true;
    if (d->hasOwner_) {
      // The token is tested before ownerPtr_ is followed, since that pointer dangles once the
      // owner is freed.
      auto alive = d->owner_.lock();
      // An owner whose destruction was asked for this frame is gone too.
      if (!alive || !*alive || !d->ownerPtr_->IsAlive()) continue;
    }
    if (d->fn_) d->fn_();
  }
  std::erase_if(delayed_, [](const auto& d) { return d->cancelled_ || d->fired_; });
}

void World::Step(float dt, float realDt) {
  inFrame_ = true;
  time_.unscaledDeltaTime = realDt;
  // Only game time is scaled. With a timeScale of 0 it stands still, while waits and delays in
  // real time go on.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += static_cast<double>(time_.deltaTime);
  time_.realtimeSinceStart += static_cast<double>(realDt);
  ++time_.frameCount;

  RunPhase(Phase::Input);
  Update();
  routines_.Tick(routineMoment());
  RunDelayed();
  RunPhase(Phase::Animate);
  RunPhase(Phase::Physics);
  FlushDestroy();

  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    ActivateScene(name);
  }
  for (auto& op : asyncLoads_) {
    if (!op->ready_ && time_.frameCount >= op->readyFrame_) op->ready_ = true;
  }
  for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto op = asyncLoads_[i];
    if (op->ready_ && op->allowActivation && !op->done_) {
      // Removed before activation, because the scene's builder may start another load and change
      // the list.
      asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
      ActivateScene(op->name_);
      op->done_ = true;
      break;  // one scene change per frame
    }
  }

  // Comes after the scene change, so layout and drawing already see a scene built this frame,
  // although its components get Start and Update in the next one.
  RunPhase(Phase::Layout);
  if (drawing_) RunPhase(Phase::Draw);
  input_.EndFrame();
  inFrame_ = false;
}

void World::NotifyFocus(bool focused) {
  auto comps = components_;
  for (Component* c : comps)
    if (c && !c->destroyRequested_ && c->enabledCalled_) c->OnApplicationFocus(focused);
}

void World::NotifyPause(bool paused) {
  auto comps = components_;
  for (Component* c : comps)
    if (c && !c->destroyRequested_ && c->enabledCalled_) c->OnApplicationPause(paused);
}

RoutineHandle World::StartRoutine(Routine r) {
  // No owner is passed, so the routine runs until it ends or is stopped; Clear also stops it.
  return routines_.Start(std::move(r), {}, nullptr, {}, routineMoment());
}

std::shared_ptr<DelayedCall> World::Delay(double seconds, std::function<void()> fn, const Object* owner,
                                          bool real) {
  auto d = std::make_shared<DelayedCall>();
  d->fn_ = std::move(fn);
  d->real_ = real;
  // The clocks move only in Step, so the delay counts from the current frame's time: 0.5 seconds
  // asked for at 2.0 is due on the first frame at 2.5 or later.
  d->at_ = (real ? time_.realtimeSinceStart : time_.time) + seconds;
  if (owner) {
    d->owner_ = owner->AliveToken();
    d->ownerPtr_ = owner;
    d->hasOwner_ = true;
  }
  delayed_.push_back(d);
  return d;
}

void World::Draw() {
  RunPhase(Phase::Layout);
  RunPhase(Phase::Draw);
}

void World::RunPhase(Phase phase) {
  // A count and not a flag, because a system may run another phase, for example through Draw. Only
  // the outermost walk lets waiting systems in, when no list is being walked.
  ++walkingPhases_;
  auto& list = systems_[static_cast<int>(phase)];
  // By index and never resized while walked: additions wait in joining_.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].fn(*this);
  if (--walkingPhases_ > 0) return;
  auto joining = std::move(joining_);
  joining_.clear();
  for (auto& j : joining) InsertSystem(j.phase, j.order, std::move(j.fn));
}

void World::AddSystem(Phase phase, int order, SystemFn fn) {
  if (walkingPhases_ > 0)
    joining_.push_back({phase, order, std::move(fn)});
  else
    InsertSystem(phase, order, std::move(fn));
}

void World::InsertSystem(Phase phase, int order, SystemFn fn) {
  auto& list = systems_[static_cast<int>(phase)];
  // upper_bound puts a system behind those of equal order: with orders 0, 10, 10, a new 10 goes
  // last and a 5 goes to index 1. Systems of the same order therefore run in the order they were
  // added.
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const System& sys) { return o < sys.order; });
  list.insert(at, System{order, std::move(fn)});
}

}  // namespace bs
