// Safe file names for embedded files.
#include "tools/scene/SceneNames.h"

#include <cstdio>

namespace scene {

std::string EmbeddedFileName(std::size_t number, const base::ds_string& name) {
  const std::string utf8 = base::Utf16ToUtf8(name);
  // Everything up to the last '/', '\' or ':' is dropped, so "C:\art\sky.png" keeps "sky.png".
  const std::size_t slash = utf8.find_last_of("/\\:");
  const std::string last = slash == std::string::npos ? utf8 : utf8.substr(slash + 1);
  std::string safe;
  // The limit is 80 UTF-8 bytes, and each byte of a multi-byte character becomes its own '_', so
  // "é.png" gives "__.png".
  for (const char c : last.substr(0, 80)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    safe.push_back(plain ? c : '_');
  }
  // Never "", "." or "..": the number prefix makes every name an ordinary file name.
  char prefix[24];
  // At least four digits: 7 gives "0007-", while 12345 gives "12345-".
  std::snprintf(prefix, sizeof(prefix), "%04zu-", number);
  // An empty or fully stripped name becomes "file", e.g. (3, "") gives "0003-file".
  return prefix + (safe.empty() ? std::string("file") : safe);
}

bool IsSafeRelativePath(const std::string& path) {
  // Rejects empty and rooted paths, and any colon, which covers drive letters such as "C:x".
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  // Checks each part between '/' or '\' separators, so "a/../b" fails while "a/..b" passes.
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace scene
