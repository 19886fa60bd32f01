// A developer's log of what went wrong while loading resources (effect files that do not parse,
// shaders that do not compile, unknown states). Off unless VIVISTRA_DEBUG_LOG=1 is set or a
// caller switches it on; the player shows and reports nothing to the user either way.
#pragma once

#include <string_view>

namespace base {

// Where the lines go; a null sink means stderr.
using DebugLogSink = void (*)(std::string_view message);

// Writes one line when the log is on.
void DebugLog(std::string_view message);
bool DebugLogEnabled();
void SetDebugLogEnabled(bool enabled);
void SetDebugLogSink(DebugLogSink sink);

}  // namespace base
