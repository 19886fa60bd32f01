// The settings dialog's procedure: texts from the string tables, values from the settings,
// and each control's change written and applied as it happens.
#include "app/SettingsDialog.h"

#include <commctrl.h>

#include <string>

#include "VivistraVersion.h"
#include "app/Application.h"
#include "app/Language.h"
#include "app/OpenUrl.h"
#include "app/ShellResources.h"
#include "app/Subsystems.h"

namespace app {
namespace {

// Built at compile time by joining the literal with the version macro.
constexpr wchar_t kCreditTitle[] = L"Vivistra " VIVISTRA_VERSION_STRING;

void SetCheck(HWND dialog, int control, bool checked) {
  CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChecked(HWND dialog, int control) {
  return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

void SetText(HWND dialog, int control, UINT string) {
  SetDlgItemTextW(dialog, control, GetString(string).c_str());
}

// Adds exactly three items from consecutive string ids, so the index is the stored value: with
// kHighString and selected 1 the box shows Normal. An index past the list leaves nothing selected.
void FillCombo(HWND dialog, int control, UINT firstString, int selected) {
  SendDlgItemMessageW(dialog, control, CB_RESETCONTENT, 0, 0);
  for (UINT i = 0; i < 3; ++i) {
    const std::wstring text = GetString(firstString + i);
    SendDlgItemMessageW(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageW(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int ComboSelection(HWND dialog, int control) {
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, and that value is passed on as it is.
  return static_cast<int>(SendDlgItemMessageW(dialog, control, CB_GETCURSEL, 0, 0));
}

// Mute and volume are both read from the store, so a change from either control applies the pair
// together.
void ApplyStoredVolumes() {
  const SettingsStore& settings = TheApplication().Settings();
  ApplyVolumes(settings.SoundVolume(), settings.Mute());
}

}  // namespace

HWND SettingsDialog::Create(HWND owner) {
  // The volume slider's class exists only once registered.
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  // Must run before the dialog is created, or the slider's window class is unknown and creation
  // fails.
  InitCommonControlsEx(&controls);
  HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSettingsDialogResource),
                                   owner, DialogProc, 0);
  // The application keeps the handle so that the tray can find the dialog again and the message
  // loop can route keys to it.
  if (dialog) TheApplication().SetSettingsDialog(dialog);
  return dialog;
}

void ShowSettingsDialog(HWND owner) {
  HWND dialog = TheApplication().SettingsDialog();
  // IsWindow catches a handle left over from a destroyed dialog, which is then created again.
  if (!dialog || !IsWindow(dialog)) dialog = SettingsDialog::Create(owner);
  if (!dialog) return;
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
}

INT_PTR CALLBACK SettingsDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept {
  // The procedure is noexcept and called by Windows, so every exception ends here and the message
  // counts as unhandled.
  try {
    switch (message) {
      case WM_INITDIALOG:
        Init(dialog);
        // TRUE lets the system give focus to the first tab-stop control.
        return TRUE;
      case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
      case WM_HSCROLL:
        OnVolumeMoved(dialog);
        return TRUE;
      case WM_DESTROY:
        // The handle is cleared only while it is still this dialog's, so a newer dialog's handle
        // is not forgotten.
        if (TheApplication().SettingsDialog() == dialog) TheApplication().SetSettingsDialog(nullptr);
        return FALSE;
      default:
        return FALSE;
    }
  } catch (...) {
    return FALSE;
  }
}

void SettingsDialog::Init(HWND dialog) {
  SettingsStore& settings = TheApplication().Settings();
  // Set here as well because WM_INITDIALOG arrives before CreateDialogParamW returns and Create
  // can record it.
  TheApplication().SetSettingsDialog(dialog);
  // The box means "hide", so it shows the inverse of ShowDialog.
  SetCheck(dialog, kHideAtStartBox, !settings.ShowDialog());
  SetCheck(dialog, kMuteBox, settings.Mute());
  SendDlgItemMessageW(dialog, kVolumeSlider, TBM_SETTICFREQ, 10, 0);
  // The slider's 0..100 is the stored volume itself, with a tick every 10.
  SendDlgItemMessageW(dialog, kVolumeSlider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
  SendDlgItemMessageW(dialog, kVolumeSlider, TBM_SETPOS, TRUE, settings.SoundVolume());
  SetCheck(dialog, kShowIconsBox, DesktopIconsVisible());
  SetCheck(dialog, kAutorunBox, SettingsStore::IsAutorunEnabled());

  SetWindowTextW(dialog, GetString(kSettingsString).c_str());
  SetText(dialog, kHideAtStartBox, kHideAtStartString);
  SetText(dialog, kShowIconsBox, kShowIconsString);
  SetText(dialog, kAutorunBox, kAutorunString);
  SetText(dialog, kMoreWallpapersButton, kMoreWallpapersString);
  SetText(dialog, kFaqButton, kFaqString);
  SetText(dialog, IDCANCEL, kHideString);
  SetText(dialog, kPicturePositionLabel, kPicturePositionString);
  SetText(dialog, kMonitorsLabel, kMonitorsString);
  SetText(dialog, kMuteBox, kMuteString);
  // One template serves every language, so the labels and the credit line get their texts too.
  SetText(dialog, kSettingsGroup, kSettingsString);
  SetText(dialog, kPriorityLabel, kPriorityString);
  SetText(dialog, kVolumeLabel, kVolumeString);
  // The version line and the notice share one static control, one per line.
  const std::wstring credit = std::wstring(kCreditTitle) + L"\r\n" + GetString(kNoticeString);
  SetDlgItemTextW(dialog, kCreditLine, credit.c_str());

  // The stored 0, 1 and 2 select High, Normal and Low in that order.
  FillCombo(dialog, kPriorityCombo, kHighString, settings.SleepTime());
  FillCombo(dialog, kPicturePositionCombo, kStretchString, settings.PicturePosition());
  // A stored value outside 0..2 shows as it acts: primary only.
  const int monitors = settings.Monitors();
  FillCombo(dialog, kMonitorsCombo, kPrimaryMonitorString, monitors >= 0 && monitors <= 2 ? monitors : 0);
}

void SettingsDialog::OnCommand(HWND dialog, int control, int notification) {
  SettingsStore& settings = TheApplication().Settings();
  switch (control) {
    // The system turns Escape and the close box into IDCANCEL for a dialog, so those hide it too.
    case IDCANCEL:
      // Modeless: hiding is all; the window stays for the next "Settings...".
      ShowWindow(dialog, SW_HIDE);
      break;
    case kMoreWallpapersButton:
      OpenUrl(GetString(kGalleryUrlString));
      break;
    case kFaqButton:
      OpenUrl(GetString(kFaqUrlString));
      break;
    case kAutorunBox:
      // The box's state decides whether the Run entry is written or deleted.
      if (IsChecked(dialog, kAutorunBox)) {
        SettingsStore::EnableAutorun();
      } else {
        SettingsStore::DisableAutorun();
      }
      break;
    case kHideAtStartBox:
      settings.SetShowDialog(!IsChecked(dialog, kHideAtStartBox));
      break;
    case kMuteBox:
      // The box's new state, not a toggle: right even if the tray changed mute meanwhile.
      settings.SetMute(IsChecked(dialog, kMuteBox));
      ApplyStoredVolumes();
      break;
    case kShowIconsBox:
      if (IsChecked(dialog, kShowIconsBox) != DesktopIconsVisible()) ToggleDesktopIcons();
      // Checked again from the real state, so the box stays right even when the toggle did not
      // take.
      SetCheck(dialog, kShowIconsBox, DesktopIconsVisible());
      break;
    case kPriorityCombo:
      // Only CBN_SELENDOK writes, so moving through an open list stores nothing until a choice is
      // made.
      if (notification == CBN_SELENDOK) settings.SetSleepTime(ComboSelection(dialog, kPriorityCombo));
      break;
    case kPicturePositionCombo:
      if (notification == CBN_SELENDOK) {
        const int position = ComboSelection(dialog, kPicturePositionCombo);
        settings.SetPicturePosition(position);
        SetPlayerPicturePosition(position);
      }
      break;
    case kMonitorsCombo:
      if (notification == CBN_SELENDOK) {
        const int monitors = ComboSelection(dialog, kMonitorsCombo);
        // Stored before FollowDisplays is called, so the new choice is already in the store when
        // displays are rearranged.
        settings.SetMonitors(monitors);
        TheApplication().FollowDisplays();
      }
      break;
    default:
      break;
  }
}

void SettingsDialog::OnVolumeMoved(HWND dialog) {
  SettingsStore& settings = TheApplication().Settings();
  // Each slider notification stores its position and applies it with the current mute, so a drag
  // writes the registry at every step.
  const int volume = static_cast<int>(SendDlgItemMessageW(dialog, kVolumeSlider, TBM_GETPOS, 0, 0));
  settings.SetSoundVolume(volume);
  ApplyVolumes(volume, settings.Mute());
}

HWND CreateSettingsDialog(HWND owner) {
  return SettingsDialog::Create(owner);
}

bool RouteToSettingsDialog(MSG& message) {
  HWND dialog = TheApplication().SettingsDialog();
  // True means the dialog consumed the message (Tab, Escape, Enter), so the caller must not
  // translate and dispatch it again.
  return dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &message);
}

}  // namespace app
