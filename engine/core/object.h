// Scene objects, their transforms and components: the tree every screen is made
// of. Objects and components are owned by the World; code keeps Ref<T> handles,
// which read as null once the target is destroyed.
//
// Lifecycle of a component (hooks are virtual, all optional):
//   OnCreate   when it is added to an object that is active in the hierarchy,
//              or on the object's first activation; during Instantiate, after
//              the whole tree and every property exist, before anything links it
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   Update     every frame while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  when it is destroyed (at the end of the frame that asked for it)
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace bs {

class World;
class GameObject;
class Component;
class Transform;

/// Base of everything that can be destroyed: holds the liveness token that
/// Ref<T> handles observe.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }
  /// False once destruction was requested (even before the end of the frame).
  bool IsAlive() const { return *alive_ && !destroyRequested_; }
  const std::shared_ptr<bool>& AliveToken() const { return alive_; }

 protected:
  friend class World;
  std::shared_ptr<bool> alive_;
  bool destroyRequested_ = false;
};

/// Non-owning handle that reads as null once the target's memory is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) token_ = p->AliveToken();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  T* get() const {
    auto t = token_.lock();
    return (t && *t) ? p_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<bool> token_;
};

/// Position, rotation (Euler degrees; z drives 2D drawing) and scale of an
/// object relative to its parent, and the tree links.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  /// Finds a descendant by "a/b/c" path of names (inactive ones included).
  Transform* Find(std::string_view path) const;
  /// Re-parents; with worldPositionStays the world position, rotation and
  /// scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;
  /// "Root/child/grandchild" from the top of the tree.
  std::string Path() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; MarkDirty(); }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) { localEuler_ = e; MarkDirty(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; MarkDirty(); }

  Vec3 position() const;
  void setPosition(Vec3 worldPos);
  /// World z rotation in degrees (sum along the chain).
  float rotationZ() const;
  void setRotationZ(float worldDeg);
  /// Product of scales along the chain.
  Vec3 lossyScale() const;

  const Affine2D& localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().Apply(world); }

  /// Bumped on every change of this transform or an ancestor; lets caches
  /// (draw lists, layout) skip unchanged subtrees.
  unsigned version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Affine2D world_{};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
};

/// A node of a scene: name, active flag, layer, transform and components.
class GameObject final : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  /// Physics and touch layer, 0..31 (layer masks test 1 << layer).
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  /// Survives host-scene changes (only root objects can).
  bool persistent() const { return persistent_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already-built component (used by the template loader).
  Component* Attach(std::unique_ptr<Component> c);

  /// First live component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Convenience: transform().Find(path)->gameObject(), or null.
  GameObject* Find(std::string_view path) const;

  /// The template node this object was built from (null for objects made in
  /// code); CloneObject builds copies from it.
  const std::shared_ptr<const nlohmann::json>& sourceNode() const { return sourceNode_; }
  void setSourceNode(std::shared_ptr<const nlohmann::json> node) { sourceNode_ = std::move(node); }

 private:
  friend class World;
  friend class Transform;
  void PropagateActive(bool wasActive);
  World* world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
  int sceneId_ = 0;  // host scene that owns this root (0 = none yet)
  std::shared_ptr<const nlohmann::json> sourceNode_;
};

/// Behaviour attached to a GameObject.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// Registered type name (the name templates use).
  virtual std::string_view TypeName() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  /// Starts a routine owned by this component: it stops when the component is
  /// destroyed or its object deactivated. The body runs at once up to its
  /// first wait.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();

  /// Adds fields to the state dump (text, sprite, screen rectangle, ...).
  virtual void DescribeState(nlohmann::json& out) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Application focus gained or lost (window focus on the desktop).
  virtual void OnApplicationFocus(bool /*focused*/) {}
  /// Application paused or resumed (phones; minimise on the desktop).
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

/// Declares the registered type name of a component class.
#define BS_COMPONENT(Name)                                          \
 public:                                                            \
  static constexpr std::string_view kTypeName = #Name;              \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                    \
 private:

// ---- template definitions ----

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* ch : transform_.children())
    if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* ch : transform_.children())
    for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace bs
