// The debug log's switch (read from the environment once) and its sink.
#include "base/DebugLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base {
namespace {

// Only the exact value "1" turns the log on; any other value, an empty one included, leaves it
// off.
bool EnabledByEnvironment() {
  const char* value = std::getenv("VIVISTRA_DEBUG_LOG");
  return value && std::strcmp(value, "1") == 0;
}

// The local static reads the environment once, on the first call of DebugLog, DebugLogEnabled or
// SetDebugLogEnabled; a later SetDebugLogEnabled overrides that for the rest of the run.
std::atomic<bool>& Enabled() {
  static std::atomic<bool> enabled{EnabledByEnvironment()};
  return enabled;
}

std::atomic<DebugLogSink> sink{nullptr};

}  // namespace

void DebugLog(std::string_view message) {
  if (!DebugLogEnabled()) return;
  // The sink is loaded once into a local, so the pointer tested is the one called even if
  // SetDebugLogSink runs meanwhile.
  if (const DebugLogSink current = sink.load()) {
    current(message);
    return;
  }
  std::fprintf(stderr, "vivistra: %.*s\n", static_cast<int>(message.size()), message.data());
}

bool DebugLogEnabled() {
  return Enabled().load();
}

void SetDebugLogEnabled(bool enabled) {
  Enabled().store(enabled);
}

void SetDebugLogSink(DebugLogSink newSink) {
  sink.store(newSink);
}

}  // namespace base
