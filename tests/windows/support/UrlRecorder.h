// The browser stand-in (url-recorder.exe) as tests use it: the command that runs it with its
// own output file, and the command line it recorded.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

class UrlRecorder {
 public:
  // `name` tells the output file apart from other tests'; an old one is removed.
  explicit UrlRecorder(const std::wstring& name);
  ~UrlRecorder();
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  // `"...\url-recorder.exe" "OUTPUT" arguments`: what a registered browser command would be.
  std::wstring Command(const std::wstring& arguments) const;
  // The recorded command line once it is written within `timeoutMs`; empty otherwise.
  std::wstring Wait(DWORD timeoutMs = 10000) const;

 private:
  std::wstring output_;
};

}  // namespace testsupport
