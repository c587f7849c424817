/*
 * Holds one xorshift128 state of four words, shared by all callers, and derives integers, floats
 * and points from Next. A point takes two draws; an empty integer range takes none.
 */
#include "platform/random.h"

#include <cmath>

namespace gyre {

namespace {
struct State {
  std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SharedRandom::InitState(std::int32_t seed) {
  // Expand the seed with the Mersenne-Twister initialisation multiplier, as xorshift128 needs four words.
  State& s = S();
  std::uint32_t v = static_cast<std::uint32_t>(seed);
  s.x = v;
  // The + 1 keeps seed 0 from giving four zero words, which xorshift could never leave: x = 0
  // gives y = 1.
  s.y = s.x * 1812433253u + 1;
  s.z = s.y * 1812433253u + 1;
  s.w = s.z * 1812433253u + 1;
}

std::uint32_t SharedRandom::Next() {
  State& s = S();
  std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int SharedRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int: the full range gives 4294967295.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float SharedRandom::Range(float min, float max) {
  float t = static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
  return min + (max - min) * t;
}

Vec2 SharedRandom::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // Without the square root, half the points would fall within radius 0.5, which holds only a
  // quarter of the area.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace gyre
