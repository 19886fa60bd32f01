// Ids of the player's own resources (res/shell): the tray icon, the tray menu and its
// commands, the settings dialog and its controls, and the strings the shell shows.
#pragma once

#include <windows.h>

namespace app {

inline constexpr WORD kTrayIconResource = 101;
inline constexpr WORD kTrayMenuResource = 102;
inline constexpr WORD kSettingsDialogResource = 106;

// Commands of the tray menu (and 40010, mute, which no item carries).
inline constexpr WORD kCommandExit = 40001;
inline constexpr WORD kCommandMoreWallpapers = 40006;
inline constexpr WORD kCommandSettings = 40008;
inline constexpr WORD kCommandShowIcons = 40009;
inline constexpr WORD kCommandMute = 40010;
inline constexpr WORD kCommandIconSmoothing = 40012;
inline constexpr WORD kCommandStretch = 40014;
inline constexpr WORD kCommandFit = 40015;
inline constexpr WORD kCommandFill = 40016;
inline constexpr WORD kCommandPrimaryMonitor = 40017;  // then each monitor, across all monitors

// The settings dialog's controls.
inline constexpr int kCreditLine = 1001;
inline constexpr int kMoreWallpapersButton = 1004;
inline constexpr int kFaqButton = 1005;
inline constexpr int kAutorunBox = 1007;
inline constexpr int kHideAtStartBox = 1009;
inline constexpr int kMuteBox = 1016;
inline constexpr int kShowIconsBox = 1017;
inline constexpr int kVolumeSlider = 1020;
inline constexpr int kPriorityCombo = 1022;
inline constexpr int kPicturePositionLabel = 1031;
inline constexpr int kPicturePositionCombo = 1032;
inline constexpr int kMonitorsLabel = 1033;
inline constexpr int kMonitorsCombo = 1034;
inline constexpr int kSettingsGroup = 300;
inline constexpr int kPriorityLabel = 306;
inline constexpr int kVolumeLabel = 325;

// Strings.
inline constexpr UINT kGalleryUrlString = 3;
inline constexpr UINT kFaqUrlString = 5;
inline constexpr UINT kSettingsString = 300;
inline constexpr UINT kRunningString = 301;
inline constexpr UINT kProductString = 302;
inline constexpr UINT kPriorityString = 306;
inline constexpr UINT kHideAtStartString = 308;
inline constexpr UINT kShowIconsString = 309;
inline constexpr UINT kAutorunString = 311;
inline constexpr UINT kMoreWallpapersString = 313;
inline constexpr UINT kFaqString = 314;
inline constexpr UINT kHideString = 315;
inline constexpr UINT kHighString = 316;  // then Normal, Low
inline constexpr UINT kNoticeString = 319;
inline constexpr UINT kPicturePositionString = 320;
inline constexpr UINT kStretchString = 321;  // then Fit, Fill
inline constexpr UINT kVolumeString = 325;
inline constexpr UINT kMuteString = 326;
inline constexpr UINT kMonitorsString = 327;
inline constexpr UINT kPrimaryMonitorString = 328;  // then each monitor, across all monitors

}  // namespace app
