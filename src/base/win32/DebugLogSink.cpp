// The debugger sink of the debug log: each line as UTF-16 with a prefix and a line break.
#include "base/win32/DebugLogSink.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "base/DebugLog.h"

namespace base::win32 {
namespace {

void WriteToDebugger(std::string_view message) {
  std::wstring line = L"vivistra: ";
  const int size = static_cast<int>(message.size());
  const int wide = size ? MultiByteToWideChar(CP_UTF8, 0, message.data(), size, nullptr, 0) : 0;
  if (wide > 0) {
    const std::size_t prefix = line.size();
    line.resize(prefix + static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, message.data(), size, line.data() + prefix, wide);
  }
  line += L"\n";
  OutputDebugStringW(line.c_str());
}

}  // namespace

void InstallDebugLogSink() {
  base::SetDebugLogSink(WriteToDebugger);
}

}  // namespace base::win32
