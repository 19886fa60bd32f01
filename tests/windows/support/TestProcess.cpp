// Child processes, message-pumping waits and window lookup for the Windows integration tests.
#include "support/TestProcess.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

// Serves every message waiting for this thread except WM_QUIT, which stays queued for whoever runs
// the thread's own message loop. Messages sent from other threads are served by PeekMessage too.
void PumpMessages() {
  // Two ranges leave out WM_QUIT: 0 to WM_QUIT - 1, then WM_QUIT + 1 to the largest UINT; a filter
  // of 0, 0 would take every message, WM_QUIT included.
  for (auto [first, last] : {std::pair<UINT, UINT>{0, WM_QUIT - 1}, {WM_QUIT + 1, ~0u}}) {
    MSG message;
    while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  // Each character at or above 0x80 becomes one '?', which is enough for an error message.
  for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

struct WindowSearch {
  const wchar_t* className;
  HWND found = nullptr;
};

// Serves both as the test on a top-level window and as the EnumChildWindows callback; the compare
// ignores case, and returning FALSE stops whichever enumeration is running.
BOOL CALLBACK MatchWindow(HWND window, LPARAM context) noexcept {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  wchar_t className[256] = {};
  GetClassNameW(window, className, 256);
  if (lstrcmpiW(className, search->className) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK SearchTopLevel(HWND window, LPARAM context) noexcept {
  // FALSE from MatchWindow means the top-level window itself matched, so the search ends without
  // looking at its descendants.
  if (!MatchWindow(window, context)) return FALSE;
  EnumChildWindows(window, MatchWindow, context);  // every descendant, not only the children
  return reinterpret_cast<WindowSearch*>(context)->found ? FALSE : TRUE;
}

}  // namespace

TestProcess::TestProcess(const std::wstring& program, const std::wstring& arguments) {
  // Quoting keeps a program path with spaces as one argument; the same path is also passed to
  // CreateProcessW as the application name.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    throw std::runtime_error("cannot start " + Narrow(program) + " (error " + std::to_string(GetLastError()) +
                             ")");
  }
  // The thread handle is not needed and is closed at once; the process handle is kept until the
  // destructor.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
}

TestProcess::~TestProcess() {
  // Terminate does nothing when the process has already ended, so the handle is always closed
  // here.
  Terminate();
  CloseHandle(process_);
}

std::optional<DWORD> TestProcess::WaitForExit(DWORD timeoutMs) {
  // A timeout gives nullopt; otherwise the process has ended and its exit code is final.
  if (!WaitUntil([this] { return !IsRunning(); }, timeoutMs)) return std::nullopt;
  DWORD exitCode = 0;
  GetExitCodeProcess(process_, &exitCode);
  return exitCode;
}

bool TestProcess::IsRunning() const {
  // A wait of zero returns WAIT_TIMEOUT only while the process object is unsignalled; a failed
  // wait therefore also counts as not running.
  return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void TestProcess::Terminate(UINT exitCode) {
  if (!IsRunning()) return;
  TerminateProcess(process_, exitCode);
  // Waits at most 5 seconds for the process to be gone, without checking the result.
  WaitForSingleObject(process_, 5000);
}

std::wstring BinDirectory() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length;
  // GetModuleFileNameW returns the full buffer size when it had to truncate, so the buffer doubles
  // (260, 520, ...) until the path fits.
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  std::wstring directory(path.data(), length);
  // The trailing separator is kept: "C:\b\t.exe" gives "C:\b\"; with no separator npos + 1 wraps
  // to 0 and the result is empty.
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    PumpMessages();
    // The condition is checked after the first pump, so even a timeout of 0 tests it once.
    if (condition()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Wakes early when a message arrives, so sent messages are answered at once.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(10, deadline - now)),
                              QS_ALLINPUT);
  }
}

HWND FindWindowAnywhere(const wchar_t* className) {
  WindowSearch search{className};
  EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace testsupport
