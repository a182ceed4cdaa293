#pragma once
// The engine's random generator: a small, fast, seedable PCG32.

#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [min, max): max is exclusive. Returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max], both ends inclusive.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  // A seed for a fresh generator drawn from this one, so seeded runs stay reproducible.
  uint64_t NextSeed();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
