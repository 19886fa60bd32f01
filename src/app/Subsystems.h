// The entry functions of the subsystems that start-up, the window procedure and the frame
// tick drive: sound, the private shell view, the player, the settings dialog and the tray
// icon. Each does the least that keeps the program running until its subsystem is in place.
#pragma once

#include <windows.h>

#include "player/DS_Player.h"

namespace app {

// Sound effects: the DirectSound device and its looping primary buffer for the window.
void CreateSoundDevice(HWND window);
// At exit: the primary buffer back to full volume and stopped, if it exists.
void StopPrimarySoundBuffer();
// Both volumes, the slides' sounds (primary buffer) and the background audio, from the
// stored volume (0-100) and mute flag: at start and from the tray's and the dialog's controls.
void ApplyVolumes(int volume, bool muted);
// Background audio: the graph's events are to come to the window as WM_APP (the graph itself
// is made once there is a file to play).
void CreateAudioGraph(HWND window);
// The player window was made anew: the sound device and the graph's events follow it.
void MoveSoundToWindow(HWND window);
// After the document is prepared: its audio files written out and the first one started.
void StartBackgroundAudio(DS_Player::Root& root);
// When the message loop has ended: the graph released and our audio files deleted.
void ReleaseBackgroundAudio();
// While frames are paused the slides' sounds stand still, and go on where they stood after.
void PauseSounds(bool pause);

// The private desktop view that serves the icons' input (not on Windows 5.x).
void AttachDesktopBrowser(HWND window);
// Captures the desktop icons when they changed.
void UpdateDesktopIcons();
// At the player window's WM_DESTROY: the private view goes before the windows do.
void DetachDesktopBrowser();
// At exit and suspend: explorer's own icons back if the icon toggle hid them.
void RestoreDesktopIcons();
// The tray menu's and the dialog's "show icons": whether icons show, and the toggle.
bool DesktopIconsVisible();
bool ToggleDesktopIcons();

// The player: device, document and runtime objects; shows the window. False on failure.
bool StartPlayer(HWND window);
// At the player window's WM_DESTROY, while the window still exists: the player, its document
// and the device go; the player's functions below then do nothing.
void ReleasePlayer();
// The player window has a new size: the device follows it at the next frame (a reset to the
// new back-buffer size, after which the icon texture and the document are placed again) and
// so does the private icon view. Nothing is reloaded. False when the window has no size.
bool FollowPlayerWindowSize();
// One frame in the player window: frame move, frame render, present.
void RenderFrame(HWND window);
// Pauses or resumes the frame clock and rendering.
void PausePlayer(bool pause);
// Deletes the loaded document; frames then draw nothing.
void DeleteDocument();
// Reads the embedded document again after a deletion, to play from its first slide.
void ReloadDocument();
// A background-audio graph event arrived (WM_APP).
void OnAudioGraphEvent();

// The modeless settings dialog owned by the player window; null when it cannot be created.
HWND CreateSettingsDialog(HWND owner);
// Gives `message` to the settings dialog's keyboard handling (IsDialogMessageW) while the
// dialog exists; true when the dialog took it.
bool RouteToSettingsDialog(MSG& message);

// The player's share of a changed setting: the picture position of the player and of every
// slide of the document, and the icons' texture filter.
void SetPlayerPicturePosition(int position);
void SetPlayerIconSmoothing(bool smoothing);
// Which monitors show the wallpaper (0 primary only, 1 each, 2 across all): the frame is drawn
// again for the monitors the player window covers (the window's size is the application's:
// Application::FollowDisplays).
void SetPlayerMonitors(int monitors);

// The notification-area icon and its popup menu.
bool AddTrayIcon(HWND window);
void DeleteTrayIcon(HWND window);
void OnTrayIconEvent(HWND window, LPARAM event);
void OnTrayCommand(HWND window, WPARAM command);

}  // namespace app
