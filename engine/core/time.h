// Frame time of a world: game time (scaled), real time since start, frame time.
#pragma once
#include <cstdint>

namespace bs {

struct FrameTime {
  double time = 0;              ///< game seconds since start (scaled)
  double realtimeSinceStart = 0;
  float deltaTime = 0;          ///< game seconds of this frame (scaled)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;
  std::uint64_t frameCount = 0;
};

}  // namespace bs
