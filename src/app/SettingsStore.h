// The user's settings in the registry (shared with Vivistra Maker) and the autorun entry.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Under HKEY_CURRENT_USER; the editor uses the same key, trailing backslash included.
inline constexpr wchar_t kSettingsKeyPath[] = L"Software\\Quillmarsh\\Vivistra Maker\\";

// DWORD settings. The cached ones are read from the registry on first use and then served
// from memory, so changes made by another process while the player runs are not seen. Every
// change is written at once. When the key cannot be opened, reads give the defaults and writes
// are dropped, but the in-memory value still changes.
class SettingsStore {
 public:
  explicit SettingsStore(std::wstring keyPath = kSettingsKeyPath);

  // One REG_DWORD value; the default when the key or the value is missing. Each call opens
  // (creating it when missing) and closes the key.
  int ReadSetting(const wchar_t* name, int defaultValue) const noexcept;
  void WriteSetting(const wchar_t* name, int value) const noexcept;

  // At start: creates the key when missing (false when that fails), reads "Show dialog" and
  // chooses the language of the shell's texts from the user's UI language (1031, 1036, 1033).
  bool LoadSettings() noexcept;
  // Whether the settings dialog shows at start.
  bool ShowDialog() const noexcept { return showDialog_ != 0; }
  void SetShowDialog(bool show) noexcept;
  // 0 until LoadSettings.
  std::uint16_t LanguageId() const noexcept { return languageId_; }

  // Execution priority: 0 High, 1 Normal, 2 Low, as stored.
  int SleepTime() const noexcept { return Get(sleepTime_); }
  void SetSleepTime(int sleepTime) noexcept { Set(sleepTime_, sleepTime); }
  // 0 Stretch, 1 Fit, 2 Fill.
  int PicturePosition() const noexcept { return Get(picturePosition_); }
  void SetPicturePosition(int position) noexcept { Set(picturePosition_, position); }
  // 0..100 for sound effects and background audio.
  int SoundVolume() const noexcept { return Get(soundVolume_); }
  void SetSoundVolume(int volume) noexcept { Set(soundVolume_, volume); }
  bool Mute() const noexcept { return Get(mute_) != 0; }
  void SetMute(bool mute) noexcept { Set(mute_, mute ? 1 : 0); }
  // Icons drawn with linear filtering.
  bool IconSmoothing() const noexcept { return Get(iconSmoothing_) != 0; }
  void SetIconSmoothing(bool smoothing) noexcept { Set(iconSmoothing_, smoothing ? 1 : 0); }
  // Frames stop while the machine runs on battery.
  bool PauseOnBattery() const noexcept { return Get(pauseOnBattery_) != 0; }
  void SetPauseOnBattery(bool pause) noexcept { Set(pauseOnBattery_, pause ? 1 : 0); }
  // Where the wallpaper shows: 0 on the primary monitor, 1 on each monitor, 2 one picture
  // across all of them; as stored (other values count as 0).
  int Monitors() const noexcept { return Get(monitors_); }
  void SetMonitors(int monitors) noexcept { Set(monitors_, monitors); }

  // Derived from the settings above (see SettingsValues.h).
  int FrameIntervalMs() const noexcept;
  int PrimaryBufferVolume() const noexcept;
  int BackgroundAudioVolume() const noexcept;

  // The "Vivistra" value under the current user's Run key: the quoted module path and "-d",
  // which makes the player wait for the shell at log-on. It counts as enabled only while it is
  // a string (REG_SZ, or REG_EXPAND_SZ once expanded) that names the program where it is now
  // and in quotes. An empty module path is never written and never enabled.
  static bool IsAutorunEnabled() noexcept;
  static bool IsAutorunEnabled(const std::wstring& modulePath) noexcept;
  static void EnableAutorun() noexcept;
  static void EnableAutorun(const std::wstring& modulePath) noexcept;
  static void DisableAutorun() noexcept;
  // This program's full path, however long; empty when it cannot be told.
  static std::wstring ModulePath() noexcept;

 private:
  struct CachedValue {
    const wchar_t* name;
    int defaultValue;
    int value = 0;
    bool read = false;
  };

  int Get(CachedValue& setting) const noexcept;
  void Set(CachedValue& setting, int value) noexcept;

  std::wstring keyPath_;
  int showDialog_ = 1;
  std::uint16_t languageId_ = 0;
  mutable CachedValue sleepTime_;
  mutable CachedValue picturePosition_;
  mutable CachedValue soundVolume_;
  mutable CachedValue mute_;
  mutable CachedValue iconSmoothing_;
  mutable CachedValue pauseOnBattery_;
  mutable CachedValue monitors_;
};

}  // namespace app
