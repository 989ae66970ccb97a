// Every test binary runs headless and records addresses instead of opening
// them, whatever the caller's environment says. Set before main, so before
// any SDL start.
#include <cstdlib>

namespace {

const bool kHeadlessEnvironment = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BANDSTARS_TEST", "1", 1);
  return true;
}();

}  // namespace
