/*
 * Draws every number from one shared generator, so each call shifts the results of later ones.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
  // Starts from a fixed seed, so runs repeat unless Seed is called.
  static std::mt19937_64 gen{20261223u};
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Gen());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes its upper end, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Gen()); }

std::mt19937_64& Random::Generator() { return Gen(); }

}  // namespace engine
