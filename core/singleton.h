// The two ways the game reaches its managers.
//
// Singleton<T>: a plain object created on first read of Instance() and kept
// for the life of the process.
// ComponentSingleton<T>: a scene component found on first read (never
// created); once found, its object survives scene changes. A read before it
// exists returns null and is not remembered.
#pragma once
#include <memory>

#include "core/game_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

template <class T>
class Singleton {
 public:
  /// The one T, created on first use.
  static T& Instance() {
    if (!Slot()) Slot() = std::make_unique<T>();
    return *Slot();
  }
  /// Whether Instance() has been read.
  static bool Exists() { return Slot() != nullptr; }
  /// Drops the instance (tests start each case from a fresh process state).
  static void ResetForTests() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};

template <class T>
class ComponentSingleton : public Component {
 public:
  /// The scene's T (searched for when none is recorded), or null.
  static T* Instance() {
    if (!Recorded()) {
      World* w = GameWorld();
      T* found = w ? w->FindComponent<T>() : nullptr;
      if (found) {
        Recorded() = Ref<T>(found);
        w->KeepAcrossScenes(&found->gameObject());
      }
    }
    return Recorded().get();
  }
  /// Destroys the recorded instance's object.
  static void Destroy() {
    if (T* t = Recorded().get()) t->world().Destroy(&t->gameObject());
  }

 protected:
  void OnDestroy() override {
    if (Recorded().get() == static_cast<T*>(this)) Recorded() = Ref<T>();
  }

 private:
  static Ref<T>& Recorded() {
    static Ref<T> r;
    return r;
  }
};

}  // namespace bs
