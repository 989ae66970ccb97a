/*
 * Runs each scheduled action as a coroutine on one shared component, recorded in g_inst. A
 * repeating coroutine checks its flag in the schedules map after each wait, and UnSchedule stops
 * it by clearing that flag.
 */
#include "core/schedule_manager.h"

#include "core/game_world.h"
#include "engine/core/world.h"

namespace bs {
namespace {
Ref<ScheduleManager> g_inst;

Routine Run(ScheduleManager* self, ScheduleAction action, float delayTime, bool loop, float loopTime) {
  co_await Wait(delayTime);
  if (action && *action) (*action)();
  if (!loop) co_return;
  // The coroutine's own shared pointer keeps this address in use, so the key cannot come to name
  // another action while the loop runs.
  const void* key = action.get();
  self->schedules[key] = true;
  for (;;) {
    co_await Wait(loopTime);
    auto it = self->schedules.find(key);
    if (it == self->schedules.end()) co_return;
    if (!it->second) {
      self->schedules.erase(it);
      co_return;
    }
    if (action && *action) (*action)();
  }
}
}  // namespace

ScheduleManager* ScheduleManager::inst() {
  if (!g_inst) {
    World* w = GameWorld();
    if (!w) return nullptr;
    GameObject* go = w->CreateObject("[Schedule]");
    go->AddComponent<ScheduleManager>();
  }
  // OnCreate, not this function, fills g_inst, so the result depends on it having run during
  // AddComponent.
  return g_inst.get();
}

void ScheduleManager::OnCreate() {
  if (g_inst && g_inst.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  g_inst = Ref<ScheduleManager>(this);
  world().KeepAcrossScenes(&gameObject());
}

void ScheduleManager::OnDestroy() {
  // A duplicate destroyed by OnCreate must not clear the record of the real manager.
  if (g_inst.get() == this) g_inst = Ref<ScheduleManager>();
}

void ScheduleManager::Schedule(ScheduleAction action, float delayTime, bool loop, float loopTime) {
  if (ScheduleManager* m = inst()) m->StartRoutine(Run(m, std::move(action), delayTime, loop, loopTime));
}

void ScheduleManager::UnScheduleAll() {
  // Reads g_inst rather than inst(), so cancelling never creates the manager.
  if (ScheduleManager* m = g_inst.get()) {
    m->StopAllRoutines();
    m->schedules.clear();
  }
}

void ScheduleManager::UnSchedule(const ScheduleAction& action) {
  ScheduleManager* m = g_inst.get();
  if (!m) return;
  auto it = m->schedules.find(action.get());
  if (it != m->schedules.end()) it->second = false;
}

}  // namespace bs
