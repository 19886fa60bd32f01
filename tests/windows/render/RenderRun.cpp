// A child process with its stderr on a pipe that the test drains until the child closes it.
#include "render/RenderRun.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "support/TestProcess.h"

namespace rendertest {
namespace {

// Deleter that lets std::unique_ptr close a Win32 handle, so the pipe, process and thread handles
// are closed on every way out, including the throws below.
struct HandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

}  // namespace

std::wstring Quoted(const std::wstring& argument) {
  return L"\"" + argument + L"\"";
}

RenderRun RunRenderTool(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("cannot create a pipe");
  Handle reader(readEnd);
  Handle writer(writeEnd);
  // Only the write end may be inherited: the child gets a copy of it and none of the read end.
  SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

  const std::wstring program = testsupport::BinDirectory() + L"vivistra-render.exe";
  // The program path is quoted so a folder with spaces stays the first argument; the line is a
  // mutable std::wstring because CreateProcessW may write into the buffer it is given.
  std::wstring commandLine = Quoted(program) + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = writer.get();
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &info)) {
    throw std::runtime_error("cannot start vivistra-render.exe");
  }
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  writer.reset();  // the child holds the only write end now, so reading ends when it does

  RenderRun run;
  char buffer[512];
  DWORD got = 0;
  // The pipe is drained before the wait, since a child that fills the pipe's buffer would block
  // and never end; ReadFile fails or reads 0 bytes once every write end is closed.
  while (ReadFile(reader.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0)
    run.errors.append(buffer, got);
  // 120000 ms is the two-minute limit; the process is terminated first so it does not outlive the
  // failed test.
  if (WaitForSingleObject(process.get(), 120000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
    throw std::runtime_error("vivistra-render.exe did not end");
  }
  GetExitCodeProcess(process.get(), &run.exitCode);
  return run;
}

}  // namespace rendertest
