// The tray menu's commands (and 40010, mute, which no item carries).
#pragma once

#include <windows.h>

namespace app {

// Carries out command `id` (the whole WM_COMMAND wParam); unknown ids do nothing.
void OnCommand(HWND window, WPARAM id);

}  // namespace app
