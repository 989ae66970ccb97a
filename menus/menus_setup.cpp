/*
 * Connects GameManager's touch and back-key hooks to UIManager, which is looked up at each call,
 * not at installation.
 */
#include "menus/menus_setup.h"

#include "core/game_manager.h"
#include "menus/ui_manager.h"

namespace bs {

void InstallMenus() {
  GameManager::SetTouchSparkle([](Vec3 p) { UIManager::Instance().ShowParticle3D(p.x, p.y, p.z); });
  GameManager::SetBackKey([] { UIManager::Instance().BackPressed(); });
}

}  // namespace bs
