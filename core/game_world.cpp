/*
 * Holds one non-owning pointer to the world, null until set.
 */
#include "core/game_world.h"

namespace bs {
namespace {
World* g_world = nullptr;
}

World* GameWorld() { return g_world; }
void SetGameWorld(World* world) { g_world = world; }

}  // namespace bs
