// The random draws the sprite families share: a value in a range and a coin, both through the
// program's one generator so that every family draws in its fixed order.
#pragma once

#include "base/CrtRandom.h"

namespace sprites {

// a + r x (b - a) with r = rand() / 32767.
inline float RandomIn(float a, float b) {
  return a + base::RandUnit() * (b - a);
}

// One rand() value: true when it is odd.
inline bool Coin() {
  return (base::Rand() & 1) != 0;
}

// +1 for an even rand() value, -1 for an odd one.
inline float RandomSign() {
  return Coin() ? -1.0f : 1.0f;
}

}  // namespace sprites
