/*
 * Runs the storage-permission exchange through a single manager object. RequestPermission either
 * asks the system or opens the tip page first, whose callback asks later; the plug-in's reply
 * arrives at one of the two handlers and goes through Answer to OnPermissionAction. That
 * continuation has to be set before the reply comes, because a reply without one is dropped.
 */
#include "platform/plugin_manager.h"

#include "core/game_world.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"

namespace bs {
namespace {

Ref<PluginManager>& Recorded() {
  static Ref<PluginManager> r;
  return r;
}

PluginManager::TipPageOpener& Opener() {
  static PluginManager::TipPageOpener opener;
  return opener;
}

}  // namespace

// Tries the recorded manager, then one already in the world, and creates an object only when both
// fail; a new component records itself in OnCreate.
PluginManager* PluginManager::Instance() {
  if (PluginManager* pm = Recorded().get(); pm && pm->IsAlive()) return pm;
  World* world = GameWorld();
  if (!world) return nullptr;
  if (auto* found = world->FindComponent<PluginManager>(true)) return Recorded() = found, found;
  GameObject* go = world->CreateObject(kObjectName);
  return go->AddComponent<PluginManager>();
}

void PluginManager::SetTipPageOpener(TipPageOpener opener) { Opener() = std::move(opener); }

void PluginManager::OnCreate() {
  // A second manager removes its whole game object, not just the component, while the recorded one
  // lives.
  if (PluginManager* other = Recorded().get(); other && other != this && other->IsAlive()) {
    world().Destroy(&gameObject());
    return;
  }
  Recorded() = this;
  if (!transform().parent()) world().KeepAcrossScenes(&gameObject());
}

void PluginManager::OnDestroy() {
  // A rejected duplicate is destroyed as well and must not wipe the record of the surviving
  // manager.
  if (Recorded().get() == this) Recorded() = Ref<PluginManager>();
}

RuntimePermissionScript& PluginManager::permissiom() {
  if (!m_permissiom) {
    m_permissiom = std::make_unique<RuntimePermissionScript>();
    m_permissiom->setVorbelName(gameObject().name());
  }
  return *m_permissiom;
}

void PluginManager::AskSystem() { permissiom().requestRuntimePermissions(kStorageRequestCode, kStoragePermission); }

void PluginManager::RequestPermission() {
  Prefs& prefs = Prefs::Shared();
  if (prefs.GetInt(kStorageTipKey) == 1) {
    AskSystem();
    return;
  }
  World& w = world();
  w.setTimeScale(0);
  // Stored before the page opens, so later requests skip the tip whatever becomes of this page.
  prefs.SetInt(kStorageTipKey, 1);
  GameObject* canvas = nullptr;
  for (GameObject* go : w.AllObjects(false))
    if (go->name() == "Canvas") {
      canvas = go;
      break;
    }
  Ref<PluginManager> self(this);
  auto onAsk = [self] {
    PluginManager* pm = self.get();
    if (!pm) return;
    pm->world().setTimeScale(1);
    pm->AskSystem();
  };
  const TipPageOpener& open = Opener();
  // The order matters: calling an empty std::function throws, and the canvas is dereferenced for
  // the argument.
  if (!canvas || !open || !open(&canvas->transform(), onAsk)) {
    // Without the page the game would stay frozen; ask straight away instead.
    LogWarning("permission: the storage tip page could not be shown; asking at once");
    onAsk();
  }
}

void PluginManager::Answer(bool granted) {
  if (OnPermissionAction) {
    // The continuation may set the next one; call a copy.
    auto action = OnPermissionAction;
    action(granted);
  }
}

void PluginManager::onPermissionGranted(const std::string&) { Answer(true); }
void PluginManager::onPermissionDenied(const std::string&) { Answer(false); }

void RegisterPluginManagerComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Get().Register<PluginManager>();
  BS_HANDLER(PluginManager, onPermissionGranted);
  BS_HANDLER(PluginManager, onPermissionDenied);
}

}  // namespace bs
