/*
 * Draws numbers from one process-wide engine, seeded from std::random_device on first use until
 * Seed replaces its state.
 */
#include "engine/core/random.h"

#include <random>

namespace bs {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // uniform_int_distribution includes both ends, so Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(Engine());
}

float Random::Value() { return Range(0.f, 1.f); }

}  // namespace bs
