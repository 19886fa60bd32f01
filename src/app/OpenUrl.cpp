// The registered command is read with its real size, expanded, and never used as a format.
#include "app/OpenUrl.h"

#include <algorithm>
#include <vector>

#include "app/core/BrowserCommand.h"

namespace app {
namespace {

constexpr wchar_t kHttpOpenCommand[] = L"http\\shell\\open\\command";

// The key's default value, REG_SZ or REG_EXPAND_SZ (expanded); empty when there is none.
std::wstring RegisteredCommand(HKEY root) {
  DWORD bytes = 512;
  for (int attempt = 0; attempt < 4; ++attempt) {  // the value (or its expansion) may need more room
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG result =
        RegGetValueW(root, kHttpOpenCommand, nullptr, RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
    if (result == ERROR_MORE_DATA) {
      bytes = std::max<DWORD>(bytes, static_cast<DWORD>(text.size() * sizeof(wchar_t) * 2));
      continue;
    }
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
