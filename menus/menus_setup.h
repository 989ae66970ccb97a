// Puts the pop-up layer into the game: the touch sparkle that GameManager
// shows on every touch that begins. Call before BootGame.
#pragma once

namespace bs {

void InstallMenus();

}  // namespace bs
