// The recorder's output lives in the temporary folder, named per test.
#include "support/UrlRecorder.h"

#include <vector>

#include "support/TestProcess.h"

namespace testsupport {

UrlRecorder::UrlRecorder(const std::wstring& name) {
  wchar_t folder[MAX_PATH + 1] = {};
  // GetTempPathW returns the folder with a trailing backslash, so the file name is appended
  // directly.
  GetTempPathW(MAX_PATH + 1, folder);
  output_ = std::wstring(folder) + L"vivistra-url-" + name + L".txt";
  // Removing a leftover file keeps Wait from returning what an earlier run recorded.
  DeleteFileW(output_.c_str());
}

UrlRecorder::~UrlRecorder() {
  DeleteFileW(output_.c_str());
}

std::wstring UrlRecorder::Command(const std::wstring& arguments) const {
  // Only the output path is quoted; `arguments` are appended exactly as given.
  return L"\"" + BinDirectory() + L"url-recorder.exe\" \"" + output_ + L"\" " + arguments;
}

std::wstring UrlRecorder::Wait(DWORD timeoutMs) const {
  std::wstring recorded;
  WaitUntil(
      [&] {
        HANDLE file =
            CreateFileW(output_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // Until the file exists (or can be opened for reading with read sharing only), the wait
        // goes on.
        if (file == INVALID_HANDLE_VALUE) return false;
        // The byte size is divided by the width of wchar_t, so an odd trailing byte is dropped.
        std::vector<wchar_t> text(GetFileSize(file, nullptr) / sizeof(wchar_t));
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
        CloseHandle(file);
        recorded.assign(text.begin(), text.end());
        return true;
      },
      timeoutMs);
  // Stays empty when the file never appeared within the timeout.
  return recorded;
}

}  // namespace testsupport
