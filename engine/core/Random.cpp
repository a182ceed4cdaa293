/*
 * Implements PCG32: a 64-bit state advances on each draw, and its old value is scrambled into 32
 * output bits. The integer, float and seed functions all take their bits from that one draw.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period of 2^64.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps max - min from overflowing. With a span of 10, 2^32 % 10 is 6, so the six
  // highest draws are thrown away and each remainder is equally likely.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps the distribution exact.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits over [0, 2^24] inclusive so that both 0 and 1 can be drawn.
  uint32_t r = NextU32() % ((1u << 24) + 1u);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

uint64_t Random::NextSeed() { return (static_cast<uint64_t>(NextU32()) << 32) | NextU32(); }

}  // namespace engine
