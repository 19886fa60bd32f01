// The local time of day that the clock's hands show, behind a small interface: the system's
// clock in the player, a fixed time in tests and in reproducible renders.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace objects3d {

struct LocalTime {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59 (60 in a leap second)
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // Nothing when the time cannot be read.
  virtual std::optional<LocalTime> Now() = 0;
};

// The system's local time, read at every call.
class SystemLocalClock final : public LocalClock {
 public:
  std::optional<LocalTime> Now() override;
};

// Always the time it was given; no time at all stands for a clock that cannot be read.
class FixedLocalClock final : public LocalClock {
 public:
  explicit FixedLocalClock(std::optional<LocalTime> time) : time(time) {}
  std::optional<LocalTime> Now() override { return time; }

  std::optional<LocalTime> time;
};

// The clock every clock object reads: the system's until another is set; null sets the
// system's again.
LocalClock& TheLocalClock();
void SetLocalClock(std::shared_ptr<LocalClock> clock);

// "HH:MM:SS" with two digits each (hours 00 to 23); nothing for any other text.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

}  // namespace objects3d
