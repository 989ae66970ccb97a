// Internal: the track behind path tweens (waypoints joined by straight lines
// or a Catmull-Rom curve, walked at even speed).
//
// Needs: tween.h. Limits: from-mode is ignored for paths; overshooting eases
// (back, elastic) are clamped to the ends of the path.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace bs::tween_detail {

/// Builds the track of a path tween.
std::unique_ptr<Track> MakePathTrack(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                     std::vector<Vec3> waypoints, PathOptions options,
                                     std::function<void(float)> orient);

}  // namespace bs::tween_detail
