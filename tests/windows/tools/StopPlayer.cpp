// stop-player: closes every running player the way a newer instance does (WM_CLOSE to each
// "KRXManager" window, wherever it sits in the window tree) and waits for the players to end.
// Exit codes: 0 all ended, 1 no player found, 2 a player did not end within 10 seconds.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

struct Search {
  std::vector<HWND> players;
};

BOOL CALLBACK CollectPlayers(HWND window, LPARAM context) noexcept {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (lstrcmpW(className, L"KRXManager") == 0) reinterpret_cast<Search*>(context)->players.push_back(window);
  return TRUE;
}

BOOL CALLBACK SearchTopLevel(HWND window, LPARAM context) noexcept {
  CollectPlayers(window, context);
  EnumChildWindows(window, CollectPlayers, context);
  return TRUE;
}

}  // namespace

int wmain() {
  Search search;
  EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&search));
  if (search.players.empty()) {
    std::fputs("stop-player: no running player found\n", stderr);
    return 1;
  }
  std::vector<HANDLE> processes;
  for (HWND player : search.players) {
    DWORD processId = 0;
    GetWindowThreadProcessId(player, &processId);
    if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId)) processes.push_back(process);
    PostMessageW(player, WM_CLOSE, 0, 0);
  }
  int result = 0;
  for (HANDLE process : processes) {
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) result = 2;
    CloseHandle(process);
  }
  if (result != 0) std::fputs("stop-player: a player did not end within 10 seconds\n", stderr);
  return result;
}
