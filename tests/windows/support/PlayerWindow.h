// Finding the windows of a player started by a test.
#pragma once

#include <windows.h>

#include "support/TestProcess.h"

namespace testsupport {

// The visible "KRXManager" window of `process` under `host`, once it appears; null when it
// does not appear within `timeoutMs` or the process ends first.
HWND WaitForPlayerWindow(HWND host, const TestProcess& process, DWORD timeoutMs = 10000);

// A top-level window of `className` that belongs to `processId`, hidden or shown: the settings
// dialog ("#32770"), a popup menu ("#32768"), the hidden shell-watching window; null when none.
HWND FindProcessWindow(DWORD processId, const wchar_t* className);

}  // namespace testsupport
