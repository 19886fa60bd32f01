// The key of a link to a file on disk: its path and its modification time.
#pragma once

#include <filesystem>
#include <optional>

#include "resources/LinkKey.h"

namespace resources {

// Name = the path as given, stamp = the file's modification time in seconds since 1970.
// Nothing when the file's time cannot be read.
std::optional<LinkKey> DiskFileKey(const std::filesystem::path& path);

}  // namespace resources
