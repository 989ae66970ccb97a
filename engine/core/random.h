// The seedable random source every game draw uses, so a seed replays a run.
#pragma once
#include <cstdint>

namespace bs {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
};

}  // namespace bs
