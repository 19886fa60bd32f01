// Finding the window of a player started by a test.
#pragma once

#include <windows.h>

#include "support/TestProcess.h"

namespace testsupport {

// The visible "KRXManager" window of `process` under `host`, once it appears; null when it
// does not appear within `timeoutMs` or the process ends first.
HWND WaitForPlayerWindow(HWND host, const TestProcess& process, DWORD timeoutMs = 10000);

}  // namespace testsupport
