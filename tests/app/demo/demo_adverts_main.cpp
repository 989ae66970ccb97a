// bandstars_demo_adverts: the runner's demo game with the simulated advert
// network, for the play scripts that prove the advert commands.
#include "app/app.h"
#include "tests/app/demo/demo_adverts.h"

int main(int argc, char** argv) { return bs::app::Main(argc, argv, bs::app::DemoAdvertHooks()); }
