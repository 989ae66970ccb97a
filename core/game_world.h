// The world the game runs in. Managers reached through static Instance()
// calls find their scene objects here; the app sets it at start.
#pragma once

namespace bs {

class World;

/// The game's world, or null before the app (or a test) set it.
World* GameWorld();
/// Sets (or clears, with null) the game's world.
void SetGameWorld(World* world);

}  // namespace bs
