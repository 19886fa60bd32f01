// Helpers for Windows integration tests: child processes, waiting while pumping messages, window lookup.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// A program started by a test. The destructor terminates it if it still runs. While waiting, the
// calling thread keeps serving its messages, so a child may talk to windows the test owns (a fake
// desktop in the test process) without both of them blocking.
class TestProcess {
 public:
  // Starts `program` with the command line `"program" arguments`. Throws std::runtime_error when
  // the program cannot be started.
  TestProcess(const std::wstring& program, const std::wstring& arguments);
  ~TestProcess();
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;

  // The exit code once the process has ended within `timeoutMs`; nothing if it still runs.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs);
  bool IsRunning() const;
  // Ends a running process with `exitCode` and waits for it to be gone.
  void Terminate(UINT exitCode = 1);

  DWORD id() const { return id_; }
  HANDLE handle() const { return process_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// The folder of the running executable, with a trailing backslash: every program and library of
// the build sits there, e.g. BinDirectory() + L"fixture-desktop.exe".
std::wstring BinDirectory();

// Checks `condition` until it holds or `timeoutMs` has passed, serving this thread's messages in
// between. Returns the last result of `condition`.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// The first window of the class among the top-level windows and all their descendants; or null.
HWND FindWindowAnywhere(const wchar_t* className);

}  // namespace testsupport
