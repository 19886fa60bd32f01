// The modeless settings dialog (resource 106): priority, picture position, icons, mute and
// volume, autorun, the start-up display of the dialog itself, and two web links. Every
// change is stored and applied at once; there is no OK step.
#pragma once

#include <windows.h>

namespace app {

class SettingsDialog {
 public:
  // Creates the dialog hidden, owned by `owner`; null when it cannot be created.
  static HWND Create(HWND owner);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  static void Init(HWND dialog);
  static void OnCommand(HWND dialog, int control, int notification);
  static void OnVolumeMoved(HWND dialog);
};

// Shows the dialog, creating it again when it no longer exists (the tray's "Settings...").
void ShowSettingsDialog(HWND owner);

}  // namespace app
