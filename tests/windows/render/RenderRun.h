// Running vivistra-render from a test: a child process whose exit code and error output the
// test reads.
#pragma once

#include <windows.h>

#include <string>

namespace rendertest {

struct RenderRun {
  DWORD exitCode = 0;
  std::string errors;  // what the tool wrote to stderr
};

// Runs vivistra-render.exe from the test's own folder with `arguments` and waits for it (at
// most two minutes). Throws std::runtime_error when it cannot be started or does not end.
RenderRun RunRenderTool(const std::wstring& arguments);

// The argument quoted for a command line (paths with spaces stay one argument).
std::wstring Quoted(const std::wstring& argument);

}  // namespace rendertest
