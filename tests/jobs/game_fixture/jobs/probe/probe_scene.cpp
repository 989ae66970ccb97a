/*
 * Counts clicks in a test scene and registers the component and its button handler by name.
 */
#include "jobs/probe/probe_scene.h"

#include "engine/core/events.h"
#include "engine/core/registry.h"

namespace bs {

void ProbeScene::ProbeBtnClick() { ++clicks; }

void RegisterProbeComponents() {
  ComponentRegistry::Get().RegisterDerived<ProbeScene, UIContainer>();
  BS_HANDLER(ProbeScene, ProbeBtnClick);
}

}  // namespace bs
