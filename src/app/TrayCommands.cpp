// The tray menu's commands (and 40010, mute): each changes a setting, stores it and applies
// it at once, and the settings dialog, when it exists, shows the new state.
#include "app/TrayCommands.h"

#include "app/Application.h"
#include "app/Language.h"
#include "app/OpenUrl.h"
#include "app/SettingsDialog.h"
#include "app/ShellResources.h"
#include "app/Subsystems.h"

namespace app {
namespace {

// The dialog when it exists.
HWND ExistingDialog() {
  HWND dialog = TheApplication().SettingsDialog();
  return dialog && IsWindow(dialog) ? dialog : nullptr;
}

void SetDialogCheck(int control, bool checked) {
  if (HWND dialog = ExistingDialog()) CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetPicturePosition(int position) {
  TheApplication().Settings().SetPicturePosition(position);
  SetPlayerPicturePosition(position);
  if (HWND dialog = ExistingDialog())
    SendDlgItemMessageW(dialog, kPicturePositionCombo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void SetMonitors(int monitors) {
  TheApplication().Settings().SetMonitors(monitors);
  // The window takes the size the new choice gives it, and the frames its monitors.
  TheApplication().FollowDisplays();
  if (HWND dialog = ExistingDialog())
    SendDlgItemMessageW(dialog, kMonitorsCombo, CB_SETCURSEL, static_cast<WPARAM>(monitors), 0);
}

}  // namespace

void OnCommand(HWND window, WPARAM command) {
  SettingsStore& settings = TheApplication().Settings();
  switch (command) {
    case kCommandExit:
      SendMessageW(window, WM_CLOSE, 0, 0);
      break;
    case kCommandMoreWallpapers:
      OpenUrl(GetString(kGalleryUrlString));
      break;
    case kCommandSettings:
      ShowSettingsDialog(window);
      break;
    case kCommandShowIcons:
      ToggleDesktopIcons();
      SetDialogCheck(kShowIconsBox, DesktopIconsVisible());
      break;
    case kCommandMute:
      settings.SetMute(!settings.Mute());
      ApplyVolumes(settings.SoundVolume(), settings.Mute());
      SetDialogCheck(kMuteBox, settings.Mute());
      break;
    case kCommandIconSmoothing:
      settings.SetIconSmoothing(!settings.IconSmoothing());
      SetPlayerIconSmoothing(settings.IconSmoothing());
      break;
    case kCommandStretch:
    case kCommandFit:
    case kCommandFill:
      SetPicturePosition(static_cast<int>(command - kCommandStretch));
      break;
    case kCommandPrimaryMonitor:
    case kCommandPrimaryMonitor + 1:
    case kCommandPrimaryMonitor + 2:
      SetMonitors(static_cast<int>(command - kCommandPrimaryMonitor));
      break;
    default:
      break;
  }
}

void OnTrayCommand(HWND window, WPARAM command) {
  OnCommand(window, command);
}

}  // namespace app
