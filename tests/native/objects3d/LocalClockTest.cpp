// The local-time seam: the "HH:MM:SS" form, the system clock and replacing the process's clock.
#include "objects3d/LocalClock.h"

#include <gtest/gtest.h>

namespace objects3d {
namespace {

// ParseLocalTime accepts only "HH:MM:SS" with exactly two digits per field, hours 0–23, minutes
// and seconds 0–59, and nothing after the seconds.
TEST(LocalClock, ParsesOnlyTwoDigitHoursMinutesAndSeconds) {
  const auto ten = ParseLocalTime("10:08:30");
  ASSERT_TRUE(ten);
  EXPECT_EQ(10, ten->hour);
  EXPECT_EQ(8, ten->minute);
  EXPECT_EQ(30, ten->second);
  EXPECT_TRUE(ParseLocalTime("23:59:59"));
  EXPECT_TRUE(ParseLocalTime("00:00:00"));
  // Each bad string breaks one rule: hour 24, minute 60, second 60, a one-digit hour, the wrong
  // separator, a non-digit, an empty string, or a trailing space.
  for (const char* bad :
       {"24:00:00", "10:60:00", "10:00:60", "1:08:30", "10-08-30", "10:08:3x", "", "10:08:30 "}) {
    EXPECT_FALSE(ParseLocalTime(bad)) << bad;
  }
}

TEST(LocalClock, TheSystemClockIsTheDefaultAndComesBack) {
  const auto now = TheLocalClock().Now();
  ASSERT_TRUE(now);
  EXPECT_GE(now->hour, 0);
  EXPECT_LE(now->hour, 23);
  SetLocalClock(std::make_shared<FixedLocalClock>(LocalTime{1, 2, 3}));
  EXPECT_EQ(2, TheLocalClock().Now()->minute);
  // Passing nullptr puts the system clock back; the fixture's TearDown relies on this.
  SetLocalClock(nullptr);
  EXPECT_NE(nullptr, dynamic_cast<SystemLocalClock*>(&TheLocalClock()));
}

}  // namespace
}  // namespace objects3d
