// Watches for the times when nothing of the wallpaper can be seen: the session locked, the
// display off, the primary monitor covered by another program's window, or (when the user
// asked for it) the machine running on battery. Frames pause while any of them holds.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ShellWatchWindow.h"

namespace app {

struct PauseCauses {
  bool locked = false;
  bool displayOff = false;
  bool covered = false;
  bool onBattery = false;  // counted only when pausing on battery is asked for

  bool any() const { return locked || displayOff || covered || onBattery; }
  // "locked, covered" and the like; "none" when nothing holds.
  std::string Describe() const;
};

class PauseWatch {
 public:
  using Handler = std::function<void(bool paused)>;

  PauseWatch();
  ~PauseWatch();
  PauseWatch(const PauseWatch&) = delete;
  PauseWatch& operator=(const PauseWatch&) = delete;

  // Starts listening through the hidden top-level window `watch` (the broadcasts reach only
  // top-level windows); `changed` hears every change of the answer to "pause?". Once only.
  void Start(ShellWatchWindow& watch, bool pauseOnBattery, Handler changed);
  // Stops listening; the causes stay as they were last seen.
  void Stop();

  bool paused() const { return causes_.any(); }
  const PauseCauses& causes() const { return causes_; }

 private:
  struct Registrations;

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void ScheduleCoverCheck();
  void CheckCover();
  void CheckBattery();
  void Update(const PauseCauses& causes);
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                  DWORD thread, DWORD time) noexcept;

  std::unique_ptr<Registrations> registrations_;
  HWND window_ = nullptr;
  bool pauseOnBattery_ = false;
  bool coverCheckPending_ = false;
  PauseCauses causes_;
  Handler changed_;
};

}  // namespace app
