// The registered command is read with its real size, expanded, and never used as a format.
#include "app/OpenUrl.h"

#include <vector>

#include "app/core/BrowserCommand.h"

namespace app {
namespace {

constexpr wchar_t kHttpOpenCommand[] = L"http\\shell\\open\\command";

// The key's default value (REG_SZ, or REG_EXPAND_SZ expanded); empty when there is none.
std::wstring RegisteredCommand(HKEY root) {
  constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ;
  for (int attempt = 0; attempt < 3; ++attempt) {  // the value may grow between the two calls
    DWORD bytes = 0;
    if (RegGetValueW(root, kHttpOpenCommand, nullptr, kFlags, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
      return std::wstring();
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG result = RegGetValueW(root, kHttpOpenCommand, nullptr, kFlags, nullptr, text.data(), &bytes);
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return std::wstring();
    return std::wstring(text.data());
  }
  return std::wstring();
}

}  // namespace

UrlLaunch LaunchUrl(const std::wstring& url, HKEY root) {
  UrlLaunch launch;
  const std::wstring registered = RegisteredCommand(root);
  if (registered.empty()) return launch;
  const auto command = BuildBrowserCommand(std::u16string(registered.begin(), registered.end()),
                                           std::u16string(url.begin(), url.end()));
  if (!command) return launch;
  std::wstring commandLine(command->begin(), command->end());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    return launch;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  launch.started = true;
  launch.process = info.hProcess;
  launch.thread = info.hThread;
  launch.processId = info.dwProcessId;
  return launch;
}

bool OpenUrl(const std::wstring& url) {
  return LaunchUrl(url, HKEY_CLASSES_ROOT).started;
}

}  // namespace app
