// bandstars: the game on the desktop, or driven by a play script.
#include "app/app.h"
#include "app/band_stars_game.h"

int main(int argc, char** argv) { return bs::app::Main(argc, argv, bs::app::BandStarsHooks()); }
