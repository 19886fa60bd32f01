// wait-for-desktop: waits up to 20 seconds until a desktop host (explorer's view window, or
// the fixture desktop's) exists, so that a player started next finds it.
// Exit codes: 0 found, 1 none appeared.
#include <windows.h>

#include <cstdio>

#include "desktop/DesktopHost.h"

int main() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (desktop::FindDesktopHost()) return 0;
    Sleep(100);
  }
  std::fputs("wait-for-desktop: no desktop window appeared within 20 seconds\n", stderr);
  return 1;
}
