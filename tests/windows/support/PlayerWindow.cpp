// Finding the windows of a player started by a test.
#include "support/PlayerWindow.h"

namespace testsupport {

// Polls for the player window, serving this thread's messages between checks so a player that
// talks to the test's own windows is not left blocked.
HWND WaitForPlayerWindow(HWND host, const TestProcess& process, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // FindWindowExW with a parent walks only that parent's direct children, so a player window
        // nested deeper under `host` is not found here.
        for (HWND window = FindWindowExW(host, nullptr, L"KRXManager", nullptr); window;
             window = FindWindowExW(host, window, L"KRXManager", nullptr)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          // The loop does not stop at a match, so when several qualify the last one in the
          // enumeration wins.
          if (owner == process.id() && IsWindowVisible(window)) found = window;
        }
        // An ended process ends the wait at once, with `found` still null, instead of running out
        // the timeout.
        return found != nullptr || !process.IsRunning();
      },
      timeoutMs);
  return found;
}

namespace {

struct ProcessWindowSearch {
  DWORD processId;
  const wchar_t* className;
  HWND found = nullptr;
};

}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
  ProcessWindowSearch search{processId, className};
  EnumWindows(
      [](HWND window, LPARAM context) noexcept -> BOOL {
        auto* search = reinterpret_cast<ProcessWindowSearch*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        // The class compare is case-sensitive, and names longer than 63 characters are cut short
        // and never match.
        if (owner != search->processId || lstrcmpW(name, search->className) != 0) return TRUE;
        search->found = window;
        // FALSE stops EnumWindows, so only the first matching top-level window is kept.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace testsupport
