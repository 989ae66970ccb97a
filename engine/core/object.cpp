/*
 * Implements the scene tree: transform links and cached world matrices, active flags, and the
 * points where components join the World. Local values are the stored truth; changing them marks
 * the whole subtree dirty, and localToWorld rebuilds matrices on demand. Objects without a parent
 * are ordered in the World's root list instead of a children list, so re-parenting and sibling
 * moves handle both. Changes of effective active state, and enabled changes on attached
 * components, are reported to the World after the new state is in place.
 */
#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace bs {

// ---- Transform ----

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

// Walks one name at a time and takes the first live child that matches, without backtracking: if
// two siblings are called "a" and only the second has a "b", "a/b" yields null. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty segments, so "/a//b/" resolves like "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* ch : cur->children_)
      if (ch->owner_->IsAlive() && ch->owner_->name() == part) { next = ch; break; }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// Recurses even into children that are already dirty, because each change must also bump their
// version for caches that compare it.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* ch : children_) ch->MarkDirty();
}

// Recursion climbs only as far as the first clean ancestor. A clean cache can be trusted without
// looking upwards because MarkDirty reaches all descendants of whatever changed.
const Affine2D& Transform::localToWorld() const {
  if (dirty_) {
    Affine2D local = Affine2D::TRS(localPosition_, localEuler_.z, {localScale_.x, localScale_.y});
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Affine2D& m = localToWorld();
  return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vec3 worldPos) {
  setLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos);
}

// Summed from the angles, not read from the matrix, so it does not wrap: 300 under 100 gives 400.
float Transform::rotationZ() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localEuler_.z;
  return r;
}

void Transform::setRotationZ(float worldDeg) {
  float parentRot = parent_ ? parent_->rotationZ() : 0.f;
  setLocalEulerAngles({localEuler_.x, localEuler_.y, worldDeg - parentRot});
}

Vec3 Transform::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent_)
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

// A transform counts as its own child here, which is also how SetParent refuses to parent an
// object to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

std::string Transform::Path() const {
  std::string p = owner_->name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_->name() + "/" + p;
  return p;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  World& w = owner_->world();
  const bool wasActive = owner_->activeInHierarchy();
  // World values and the active state must be captured before the links change, since each is
  // computed through the old parent chain.
  Vec3 wp = position();
  float wr = rotationZ();
  Vec3 ws = lossyScale();

  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(w.rootOrder_, owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // Only roots can be persistent, so gaining a parent clears the flag.
    owner_->persistent_ = false;
  } else {
    w.rootOrder_.push_back(owner_);
    owner_->sceneId_ = w.sceneId_;
  }
  // The cached matrices of this whole subtree were built through the old parent.
  MarkDirty();
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent scale of 4 gives local 0.5. Where the parent scale is 0, the
    // world value is kept as the local one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    localEuler_.z = wr - (parent_ ? parent_->rotationZ() : 0.f);
    MarkDirty();
    setPosition(wp);
  }
  const bool nowActive = owner_->activeInHierarchy();
  // Reported last, once links and transform are final, and only if moving between active and
  // inactive parents changed the effective state.
  if (wasActive != nowActive) w.ActiveChanged(owner_, nowActive);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i] == this) return static_cast<int>(i);
    return 0;
  }
  auto& roots = owner_->world().rootOrder_;
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& list, auto* item) {
    // Removal comes first, so the index refers to the list without the item: in A, B, C, moving A
    // to 1 gives B, A, C. Negative indices go to the front, too large ones to the end.
    std::erase(list, item);
    std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list.size());
    list.insert(list.begin() + static_cast<long>(at), item);
  };
  if (parent_)
    move(parent_->children_, this);
  else
    move(owner_->world().rootOrder_, owner_);
  // Order does not affect the matrix, so only the version is bumped and the cached world map stays
  // valid.
  ++version_;
}

// Relies on SetSiblingIndex clamping the huge index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// ---- GameObject ----

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent the flag is stored, but nothing is reported because the effective
  // state stays inactive.
  if (was != now) world_->ActiveChanged(this, now);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before ComponentAdded, as world() and transform() go through it. The raw
  // pointer stays valid when the vector grows, since only the unique_ptrs move.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  world_->ComponentAdded(raw);
  return raw;
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? t->gameObject() : nullptr;
}

// ---- Component ----

Component::~Component() = default;

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before Attach there is no owner, so the flag is just remembered.
  if (owner_) owner_->world().EnabledChanged(this, e);
}

// The run condition does not look at enabled_, so disabling the component alone does not make it
// fail. Passing this as owner is what lets StopAllRoutines find the routine later.
RoutineHandle Component::StartRoutine(Routine r) {
  World& w = world();
  return w.routines().Start(
      std::move(r), alive_, this,
      // Destruction asked for this frame counts as gone: the memory lives until
      // the end of the frame, but the routine must not resume.
      [this] { return IsAlive() && owner_->activeInHierarchy(); }, w.routineMoment());
}

void Component::StopRoutine(RoutineHandle h) { world().routines().Stop(h); }

void Component::StopAllRoutines() { world().routines().StopOwnedBy(this); }

void Component::DescribeState(nlohmann::json& /*out*/) const {}

}  // namespace bs
