// Value noise: lattice values from the integer hash, cosine blending between them, octaves.
#include "base/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// The lattice value worked out in 64-bit arithmetic and reduced to 32 bits only at the end.
double Lattice(std::int64_t n) {
  const std::uint64_t low = static_cast<std::uint64_t>(n) & 0xFFFFFFFFu;
  const std::uint64_t m = (low ^ (low << 13)) & 0xFFFFFFFFu;
  const std::uint64_t hashed = (m * (m * m * 15731 + 789221) + (0x100000000ull - 771171059)) & 0x7FFFFFFFu;
  return 1.0 - static_cast<double>(hashed) / (1 << 30);
}

TEST(Noise, LatticeMatchesTheHash) {
  // At 0 the hash is -771171059, whose low 31 bits are 1376312589.
  EXPECT_FLOAT_EQ(static_cast<float>(1.0 - 1376312589.0 / 1073741824.0), base::NoiseLattice(0));
  for (int n : {-70000, -3, -1, 1, 2, 57, 12345, 2147483647}) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(static_cast<float>(Lattice(n)), base::NoiseLattice(n));
  }
}

TEST(Noise, EqualsTheLatticeAtIntegersAndTheMeanHalfwayBetween) {
  for (int n : {-40, -2, -1, 0, 1, 7, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(Lattice(n), base::Noise1D(static_cast<float>(n)), 1e-6);
  }
  // Truncation goes towards zero, so a negative x blends the lattice values of trunc(x) and the
  // integer above it: -2.5 lies between -2 and -1.
  const struct {
    float x;
    int below;
  } halves[] = {{0.5f, 0}, {1.5f, 1}, {7.5f, 7}, {-0.5f, 0}, {-2.5f, -2}, {-39.5f, -39}};
  for (const auto& half : halves) {
    SCOPED_TRACE(half.x);
    EXPECT_NEAR((Lattice(half.below) + Lattice(half.below + 1)) / 2, base::Noise1D(half.x), 1e-6);
  }
}

TEST(Noise, EasesWithACosine) {
  // A quarter of the way the cosine ease has covered (1 - cos(pi / 4)) / 2 of the step.
  const double t = (1 - std::cos(3.14159265358979 / 4)) / 2;
  EXPECT_NEAR(Lattice(3) * (1 - t) + Lattice(4) * t, base::Noise1D(3.25f), 1e-6);
}

TEST(Noise, StaysWithinMinusOneAndOne) {
  for (float x = -500.0f; x < 500.0f; x += 0.37f) {
    const float value = base::Noise1D(x);
    ASSERT_GE(value, -1.0f) << x;
    ASSERT_LE(value, 1.0f) << x;
  }
}

TEST(Noise, FractalSumsOctavesOfDoublingFrequency) {
  const float x = 13.7f, scale = 4.0f, persistence = 0.5f;
  EXPECT_EQ(0.0f, base::FractalNoise(x, scale, persistence, 0));
  EXPECT_NEAR(base::Noise1D(x / scale), base::FractalNoise(x, scale, persistence, 1), 1e-6);
  const float three =
      base::Noise1D(x / scale) + 0.5f * base::Noise1D(2 * x / scale) + 0.25f * base::Noise1D(4 * x / scale);
  EXPECT_NEAR(three, base::FractalNoise(x, scale, persistence, 3), 1e-6);
}

}  // namespace
