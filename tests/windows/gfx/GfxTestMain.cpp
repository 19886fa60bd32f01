// The entry point of the graphics tests. After the tests have run and written their report,
// the process ends without unloading its libraries: now and then Wine's display driver
// crashes while it is unloaded after a Direct3D device has lived in the process, which would
// turn a passing run into a failed one. Everything the tests made is released by then.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
