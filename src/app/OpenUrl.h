// Opens a web page with the browser registered for http.
#pragma once

#include <windows.h>

#include <string>

namespace app {

// What a launch left behind, for checking that nothing leaks: the handles are closed by the
// time the call returns.
struct UrlLaunch {
  bool started = false;
  HANDLE process = nullptr;
  HANDLE thread = nullptr;
  DWORD processId = 0;
};

// Runs the open command registered under `root`\http\shell\open\command with `url` in place of
// its "%1". Nothing starts when no command is registered or the command line would be too long.
UrlLaunch LaunchUrl(const std::wstring& url, HKEY root);
// With the system's registration (HKEY_CLASSES_ROOT); false when nothing started.
bool OpenUrl(const std::wstring& url);

}  // namespace app
