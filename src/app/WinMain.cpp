// The player's entry point.
#include <windows.h>

#include "app/Application.h"
#include "base/win32/DebugLogSink.h"

// The ANSI command line: start-up compares it byte for byte with "-d".
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  base::win32::InstallDebugLogSink();
  return app::TheApplication().Run(instance, commandLine);
}
