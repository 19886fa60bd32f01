// Finding the window of a player started by a test.
#include "support/PlayerWindow.h"

namespace testsupport {

HWND WaitForPlayerWindow(HWND host, const TestProcess& process, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window = FindWindowExW(host, nullptr, L"KRXManager", nullptr); window;
             window = FindWindowExW(host, window, L"KRXManager", nullptr)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == process.id() && IsWindowVisible(window)) found = window;
        }
        return found != nullptr || !process.IsRunning();
      },
      timeoutMs);
  return found;
}

}  // namespace testsupport
