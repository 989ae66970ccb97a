// bandstars: the game on the desktop. Until the game's own bootstrap is wired
// in, the program runs the demo scene; the real game only swaps the hooks.
#include "app/app.h"
#include "app/demo_game.h"

int main(int argc, char** argv) { return bs::app::Main(argc, argv, bs::app::DemoGameHooks()); }
