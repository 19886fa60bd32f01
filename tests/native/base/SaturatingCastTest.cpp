// Float to integer conversions of document values: truncation inside the range, saturation
// outside it, 0 for NaN.
#include <gtest/gtest.h>

#include <limits>

#include "base/SaturatingCast.h"

namespace {

// Negating a quiet NaN only flips its sign bit, so -kNaN is still NaN and must map to 0 like kNaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(SaturatingCast, ByteTruncatesAndSaturates) {
  struct Case {
    float value;
    int byte;
  };
  // The fractional part is dropped before the clamp to 0..255: 254.99 gives 254 and 255.5 gives
  // 255. -0.0, -1 and -infinity all give 0.
  const Case cases[] = {{kNaN, 0},     {-kNaN, 0},    {-kInfinity, 0}, {-1.0f, 0},      {-0.0f, 0},
                        {0.0f, 0},     {0.99f, 0},    {1.0f, 1},       {127.9f, 127},   {254.99f, 254},
                        {255.0f, 255}, {255.5f, 255}, {1e30f, 255},    {kInfinity, 255}};
  for (const Case& c : cases) EXPECT_EQ(c.byte, base::SaturatingByte(c.value)) << c.value;
}

TEST(SaturatingCast, TruncateWithinInt32) {
  struct Case {
    float value;
    std::int32_t result;
  };
  // Truncation goes towards zero for both signs (-2.7 gives -2). Values past the int32 range
  // saturate to its limits instead of overflowing a plain cast.
  const Case cases[] = {{kNaN, 0},
                        {-2.7f, -2},
                        {2.7f, 2},
                        {1e30f, std::numeric_limits<std::int32_t>::max()},
                        {-1e30f, std::numeric_limits<std::int32_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(c.result, base::SaturatingTruncate(c.value)) << c.value;
}

}  // namespace
