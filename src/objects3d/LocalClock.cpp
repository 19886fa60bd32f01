// The system's local time and the process's choice of clock.
#include "objects3d/LocalClock.h"

#include <ctime>

namespace objects3d {
namespace {

std::shared_ptr<LocalClock>& CurrentClock() {
  // A function-local static is built on first use, so a call made during static initialisation
  // still finds a clock.
  static std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();
  return clock;
}

}  // namespace

std::optional<LocalTime> SystemLocalClock::Now() {
  std::tm parts{};
#ifdef _WIN32
  const __time64_t now = _time64(nullptr);
  // _time64 returns -1 when the time is unavailable, and _localtime64_s returns non-zero on
  // failure. Either gives no time.
  if (now == -1 || _localtime64_s(&parts, &now) != 0) return std::nullopt;
#else
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &parts)) return std::nullopt;
#endif
  // tm_sec can be 60 in a leap second.
  return LocalTime{parts.tm_hour, parts.tm_min, parts.tm_sec};
}

LocalClock& TheLocalClock() {
  return *CurrentClock();
}

void SetLocalClock(std::shared_ptr<LocalClock> clock) {
  // A null clock brings back the system clock, so TheLocalClock never dereferences null.
  CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemLocalClock>();
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  // Only the exact shape "07:05:09" passes: eight characters, with colons at positions 2 and 5.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  int values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char high = text[static_cast<std::size_t>(i) * 3];
    const char low = text[static_cast<std::size_t>(i) * 3 + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
    // Digits at positions 0/1, 3/4 and 6/7. For example, '0','7' gives 7.
    values[i] = (high - '0') * 10 + (low - '0');
  }
  // 60 seconds is rejected here, though the system clock can report it.
  if (values[0] > 23 || values[1] > 59 || values[2] > 59) return std::nullopt;
  return LocalTime{values[0], values[1], values[2]};
}

}  // namespace objects3d
