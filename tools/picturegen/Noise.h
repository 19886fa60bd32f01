// Smooth value noise in one and two dimensions and its fractal sums, seeded, for terrain,
// clouds and water.
#pragma once

#include <cstdint>

namespace picturegen {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}

  // In [0, 1].
  float Value1(float x) const;
  float Value2(float x, float y) const;
  // Octaves of halving amplitude and doubling frequency, normalised to [0, 1].
  float Fbm1(float x, int octaves) const;
  float Fbm2(float x, float y, int octaves) const;
  // Sharp crests, as mountain ridges have: 1 on a crest.
  float Ridged1(float x, int octaves) const;

 private:
  float Hash(std::int32_t x, std::int32_t y) const;

  std::uint32_t seed_;
};

}  // namespace picturegen
