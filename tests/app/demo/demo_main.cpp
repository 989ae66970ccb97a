// bandstars_demo: the program around the runner's demo game, for the play
// scripts that test the runner itself.
#include "app/app.h"
#include "tests/app/demo/demo_game.h"

int main(int argc, char** argv) { return bs::app::Main(argc, argv, bs::app::DemoGameHooks()); }
