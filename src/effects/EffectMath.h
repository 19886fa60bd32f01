// Small computations the image effects share: turned unit vectors, the fractal noise of their
// animations, and colours as three floats.
#pragma once

#include <array>
#include <cstdint>

#include "base/Vector.h"

namespace effects {

inline constexpr float kPi = 3.1415927f;

// (x, 0, 0, 0) times the rotation about z by `degrees`.
base::Vector4 TurnedX(float degrees, float x);
// (0, y, 0, 0) times the rotation about z by `degrees`.
base::Vector4 TurnedY(float degrees, float y);

// n_k(x): FractalNoise(x, 75, 0.5, k).
float Noise(float x, int octaves);

// The colour's three bytes from the lowest, each / 255.
std::array<float, 3> ColorFloats(std::int32_t color);

}  // namespace effects
