// Puts the intro, the start screen and the rating prompt into the game:
// their components and handlers for templates, and the intro in the loading
// scene. Call once before the loading scene starts (a boot step will do).
#pragma once

namespace bs {

void RegisterStartComponents();

}  // namespace bs
