// The subsystems' entry functions as they stand: the player start shows the window and sets
// up the Windows 5.x desktop; the frame clock pauses with the player.
#include "app/Subsystems.h"

#include "desktop/DesktopHost.h"
#include "gfx/d3d9/GlobalTimer.h"

namespace app {

void CreateSoundDevice(HWND) {}
void StopPrimarySoundBuffer() {}

void AttachDesktopBrowser(HWND) {}
void UpdateDesktopIcons() {}

bool StartPlayer(HWND window) {
  ShowWindow(window, SW_SHOW);
  if (desktop::IsWindows5x()) {
    // Explorer keeps drawing its icons: its list view becomes regional and the player goes
    // below it, so the animation shows through everywhere but on the icons.
    HWND listView = desktop::FindExplorerListView(GetParent(window));
    if (!listView) return false;
    desktop::SetListViewRegional(listView, true);
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return true;
}

// Until the device draws, a frame is the cleared back buffer: black over the whole window.
void RenderFrame(HWND window) {
  if (!IsWindowVisible(window)) return;
  RECT client;
  GetClientRect(window, &client);
  if (HDC dc = GetDC(window)) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
  }
}

void PausePlayer(bool pause) {
  if (pause) {
    gfx::d3d9::TheGlobalTimer().Pause();
  } else {
    gfx::d3d9::TheGlobalTimer().Resume();
  }
}

void DeleteDocument() {}
void OnAudioGraphEvent() {}

HWND CreateSettingsDialog(HWND) {
  return nullptr;
}

bool AddTrayIcon(HWND) {
  return true;
}
void DeleteTrayIcon(HWND) {}
void OnTrayIconEvent(HWND, LPARAM) {}
void OnTrayCommand(HWND, WPARAM) {}

}  // namespace app
