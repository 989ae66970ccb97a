/*
 * Advances the enabled animators and then the particle emitters once a frame, and offers the
 * emitters' particles to the renderer. Components enter and leave the two lists through Add and
 * Remove. Callbacks may do so in the middle of a pass, so running_ makes Remove blank an entry
 * instead of erasing it, and Run sweeps the blanks out at the end.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/render/renderer.h"

namespace bs {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  world.AddSystem(Phase::Animate, SystemOrder::kAnimators, [this](World& w) { Run(w); });
}

template <class T>
static void AddUnique(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}

template <class T>
static void RemoveItem(std::vector<Ref<T>>& list, T* item, bool running) {
  // Erasing during a pass would shift later entries down, and the loop in Run would skip one of
  // them.
  for (auto& r : list)
    if (r.get() == item) r = Ref<T>();
  if (!running) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

void AnimationSystem::Add(Animator* a) { AddUnique(animators_, a); }
void AnimationSystem::Remove(Animator* a) { RemoveItem(animators_, a, running_); }
void AnimationSystem::Add(ParticleEmitter* e) {
  AddUnique(emitters_, e);
  if (!drawHooked_) HookDrawing();
}
void AnimationSystem::Remove(ParticleEmitter* e) { RemoveItem(emitters_, e, running_); }

std::size_t AnimationSystem::animatorCount() const {
  // Entries blanked during a pass are still in the list, so size() could count too many.
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

void AnimationSystem::Run(World& world) {
  const FrameTime& t = world.time();
  running_ = true;
  // Only those present at the start run: callbacks may add more.
  const std::size_t na = animators_.size();
  // Indexing stays valid when a callback adds a component and the vector reallocates; an iterator
  // would not.
  for (std::size_t i = 0; i < na; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->IsAlive() && a->isActiveAndEnabled())
      a->Tick(a->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  const std::size_t ne = emitters_.size();
  for (std::size_t i = 0; i < ne; ++i) {
    ParticleEmitter* e = emitters_[i].get();
    if (e && e->IsAlive() && e->isActiveAndEnabled()) e->Tick(t.deltaTime);
  }
  running_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(emitters_, [](const Ref<ParticleEmitter>& r) { return !r; });
}

void AnimationSystem::HookDrawing() {
  drawHooked_ = true;
  Renderer& renderer = world_.Service<Renderer>();
  renderer.AddWorldDrawable([this, &renderer](std::vector<WorldDrawItem>& out) {
    for (const Ref<ParticleEmitter>& ref : emitters_) {
      ParticleEmitter* e = ref.get();
      if (!e || !e->isActiveAndEnabled() || e->particleCount() == 0) continue;
      WorldDrawItem item;
      item.layer = renderer.SortingLayerIndex(e->sortingLayer);
      item.order = e->sortingOrder;
      item.z = e->transform().position().z;
      item.serial = e->serial();
      // The lambda holds the Ref, not the raw pointer, so an emitter that dies between collecting
      // and drawing is simply not drawn.
      item.draw = [ref](DrawBatch& batch) {
        if (ParticleEmitter* live = ref.get()) live->Draw(batch);
      };
      out.push_back(std::move(item));
    }
  });
}

}  // namespace bs
