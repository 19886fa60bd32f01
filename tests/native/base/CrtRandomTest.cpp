// The generator must repeat the C runtime's sequence exactly: documents seed it and expect
// the same lightning and explosions on every platform.
#include "base/CrtRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace base {
namespace {

std::vector<int> Draw(CrtRandom& generator, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.Next());
  return values;
}

TEST(CrtRandom, RepeatsTheCRuntimeSequence) {
  struct Case {
    std::uint32_t seed;
    std::vector<int> first;
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
      {12345, {7584, 19164, 25795, 22125, 5828}},
      {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}},
  };
  for (const auto& c : cases) {
    CrtRandom generator(c.seed);
    EXPECT_EQ(c.first, Draw(generator, 5)) << "seed " << c.seed;
  }
}

TEST(CrtRandom, StaysInRangeAndReseedingRestarts) {
  CrtRandom generator(7);
  const auto first = Draw(generator, 1000);
  for (int value : first) {
    ASSERT_GE(value, 0);
    ASSERT_LE(value, kRandMax);
  }
  generator.Seed(7);
  EXPECT_EQ(first, Draw(generator, 1000));
}

TEST(CrtRandom, ProcessGeneratorIsSharedAndSeedable) {
  SRand(1);
  EXPECT_EQ(41, Rand());
  EXPECT_FLOAT_EQ(18467.0f / 32767.0f, RandUnit());
  SRand(1);
  EXPECT_EQ(41, ProcessRandom().Next());
}

}  // namespace
}  // namespace base
