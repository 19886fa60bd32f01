// Link keys for files on disk.
#include "resources/DiskFileKey.h"

#include <chrono>
#include <system_error>

namespace resources {

std::optional<LinkKey> DiskFileKey(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports a missing or unreadable file instead of throwing, and that
  // yields no key.
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  const auto system = std::chrono::clock_cast<std::chrono::system_clock>(written);
  // Flooring keeps times before 1970 from rounding toward zero: 1.5 s before the epoch gives -2.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count();
  return LinkKey{path.u16string(), static_cast<std::int64_t>(seconds)};
}

}  // namespace resources
