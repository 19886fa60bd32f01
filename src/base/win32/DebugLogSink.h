// Sends the debug log to the debugger (OutputDebugStringW), where DebugView and debuggers show
// it; the player has no console.
#pragma once

namespace base::win32 {

// Called once at start-up, before anything can log.
void InstallDebugLogSink();

}  // namespace base::win32
