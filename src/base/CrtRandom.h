// The program's one random generator: the Microsoft C runtime's rand/srand sequence, so the
// animation draws the same numbers natively and on Windows, and tests can seed it.
#pragma once

#include <cstdint>

namespace base {

inline constexpr int kRandMax = 32767;

// The C runtime's generator: a linear congruential state, 15 bits out per call.
class CrtRandom {
 public:
  explicit CrtRandom(std::uint32_t seed = 1) : state_(seed) {}

  void Seed(std::uint32_t seed) { state_ = seed; }
  // 0 .. kRandMax.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fff);
  }

 private:
  std::uint32_t state_;
};

// The process-wide generator that rand() and srand() stand for in the program. Everything
// runs on one thread, as in the C runtime's per-thread generator of the UI thread.
CrtRandom& ProcessRandom();

inline int Rand() {
  return ProcessRandom().Next();
}
inline void SRand(std::uint32_t seed) {
  ProcessRandom().Seed(seed);
}
// rand() / 32767: a float in [0, 1].
inline float RandUnit() {
  return static_cast<float>(Rand()) / kRandMax;
}

}  // namespace base
