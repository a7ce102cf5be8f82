#pragma once
// The one random generator behind all game randomness. Tests and tools seed it for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform integer in [min, max) like the engine convention for ints; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [0, 1].
  static float Value();
  static std::mt19937_64& Generator();
};

}  // namespace engine
