// The render tool's --local-time: the clocks' time of day for reproducible renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/render/RenderArguments.h"

namespace render {
namespace {

TEST(RenderLocalTime, FixesTheTimeOfDayOrLeavesTheSystemClock) {
  // localTime is empty when the option is absent.
  EXPECT_FALSE(ParseRenderArguments({"clock.dds"}).localTime) << "without it, the system time";
  // The value is given as hours:minutes:seconds.
  const RenderArguments parsed = ParseRenderArguments({"clock.dds", "--local-time", "10:08:30"});
  ASSERT_TRUE(parsed.localTime);
  EXPECT_EQ(10, parsed.localTime->hour);
  EXPECT_EQ(8, parsed.localTime->minute);
  EXPECT_EQ(30, parsed.localTime->second);
}

TEST(RenderLocalTime, ABadTimeIsOneLineWithTheUsage) {
  // An hour out of range, a time without seconds and a missing value are each refused.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"clock.dds", "--local-time", "25:00:00"},
        std::vector<std::string>{"clock.dds", "--local-time", "10:08"},
        std::vector<std::string>{"clock.dds", "--local-time"}}) {
    try {
      ParseRenderArguments(args);
      ADD_FAILURE() << args.back();
    } catch (const ArgumentError& e) {
      const std::string what = e.what();
      EXPECT_NE(std::string::npos, what.find("--local-time")) << what;
      // Only the "usage:" marker is checked here, not the whole usage text.
      EXPECT_NE(std::string::npos, what.find("usage:")) << what;
      // One line, as for every other argument error.
      EXPECT_EQ(std::string::npos, what.find('\n')) << what;
    }
  }
}

}  // namespace
}  // namespace render
