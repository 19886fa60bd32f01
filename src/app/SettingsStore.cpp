// Reading and writing the settings key and the autorun entry.
#include "app/SettingsStore.h"

#include "app/RegistryKey.h"
#include "app/SettingsValues.h"
#include "app/core/UiLanguage.h"
#include "base/win32/ModulePath.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace app {
namespace {

// Five names carry their double quotes in the registry; the editor wrote them that way.
constexpr wchar_t kShowDialogName[] = L"Show dialog";
constexpr wchar_t kSleepTimeName[] = L"\"Sleep time\"";
constexpr wchar_t kPicturePositionName[] = L"\"PicPos\"";
constexpr wchar_t kSoundVolumeName[] = L"\"Sound Volume\"";
constexpr wchar_t kMuteName[] = L"\"Mute\"";
constexpr wchar_t kIconSmoothingName[] = L"\"Icon smoothing\"";
// Settings of the player's own, with plain names.
constexpr wchar_t kPauseOnBatteryName[] = L"Pause on battery";
constexpr wchar_t kMonitorsName[] = L"Monitors";

constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
constexpr wchar_t kAutorunValueName[] = L"Vivistra";
// Enough for a quoted path as long as Windows allows, with arguments.
constexpr DWORD kLongestRunTextBytes = 65536 * sizeof(wchar_t);

// A DWORD value into `value`, left alone when missing or not four bytes long.
void QueryDword(HKEY key, const wchar_t* name, int& value) {
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
      size == sizeof(data)) {
    value = static_cast<int>(data);
  }
}

// The text of a string value (REG_EXPAND_SZ with its variables expanded), cut at its first NUL;
// nothing for a missing value, a value of another type, or one too long to be a command.
std::optional<std::wstring> QueryText(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > kLongestRunTextBytes) return std::nullopt;
  // One unit more than the value, so that a text stored without its NUL still ends in the buffer.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  text.resize(std::min(text.find(L'\0'), static_cast<std::size_t>(size / sizeof(wchar_t))));
  if (type == REG_SZ) return text;
  const DWORD expanded = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (expanded == 0) return std::nullopt;
  std::wstring result(expanded, L'\0');
  if (ExpandEnvironmentStringsW(text.c_str(), result.data(), expanded) != expanded) return std::nullopt;
  result.resize(expanded - 1);
  return result;
}

}  // namespace

SettingsStore::SettingsStore(std::wstring keyPath)
    : keyPath_(std::move(keyPath)),
      sleepTime_{kSleepTimeName, kDefaultSleepTime},
      picturePosition_{kPicturePositionName, kDefaultPicturePosition},
      soundVolume_{kSoundVolumeName, kDefaultSoundVolume},
      mute_{kMuteName, kDefaultMute},
      iconSmoothing_{kIconSmoothingName, kDefaultIconSmoothing},
      pauseOnBattery_{kPauseOnBatteryName, kDefaultPauseOnBattery},
      monitors_{kMonitorsName, kDefaultMonitors} {}

int SettingsStore::ReadSetting(const wchar_t* name, int defaultValue) const noexcept {
  const RegistryKey key = CreateUserKey(keyPath_.c_str());
  int value = defaultValue;
  if (key) QueryDword(key.get(), name, value);
  return value;
}

void SettingsStore::WriteSetting(const wchar_t* name, int value) const noexcept {
  const RegistryKey key = CreateUserKey(keyPath_.c_str());
  if (!key) return;
  const DWORD data = static_cast<DWORD>(value);
  RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

bool SettingsStore::LoadSettings() noexcept {
  {
    const RegistryKey key = CreateUserKey(keyPath_.c_str());
    if (!key) return false;
    QueryDword(key.get(), kShowDialogName, showDialog_);
  }
  // The menu, the dialog and the balloon speak the user's language when we carry it.
  languageId_ = TextLanguageFor(GetUserDefaultUILanguage());
  return true;
}

void SettingsStore::SetShowDialog(bool show) noexcept {
  showDialog_ = show ? 1 : 0;
  WriteSetting(kShowDialogName, showDialog_);
}

int SettingsStore::Get(CachedValue& setting) const noexcept {
  if (!setting.read) {
    setting.read = true;
    setting.value = ReadSetting(setting.name, setting.defaultValue);
  }
  return setting.value;
}

void SettingsStore::Set(CachedValue& setting, int value) noexcept {
  Get(setting);  // a later read must not bring back what the registry held before
  setting.value = value;
  WriteSetting(setting.name, value);
}

int SettingsStore::FrameIntervalMs() const noexcept {
  return app::FrameIntervalMs(SleepTime());
}

int SettingsStore::PrimaryBufferVolume() const noexcept {
  return app::PrimaryBufferVolume(Mute(), SoundVolume());
}

int SettingsStore::BackgroundAudioVolume() const noexcept {
  return app::BackgroundAudioVolume(Mute(), SoundVolume());
}

std::wstring SettingsStore::ModulePath() noexcept {
  try {
    return base::win32::ModulePath();
  } catch (...) {
    return {};  // no memory for the path: autorun then counts as off and is not written
  }
}

bool SettingsStore::IsAutorunEnabled() noexcept {
  return IsAutorunEnabled(ModulePath());
}

bool SettingsStore::IsAutorunEnabled(const std::wstring& modulePath) noexcept {
  if (modulePath.empty()) return false;
  try {
    const RegistryKey key = CreateUserKey(kRunKeyPath);
    if (!key) return false;
    const std::optional<std::wstring> text = QueryText(key.get(), kAutorunValueName);
    if (!text) return false;
    // The entry starts with a quote; one that starts with the bare path was not written by us.
    const std::size_t position = text->find(modulePath);
    return position != std::wstring::npos && position > 0;
  } catch (...) {
    return false;
  }
}

void SettingsStore::EnableAutorun() noexcept {
  EnableAutorun(ModulePath());
}

void SettingsStore::EnableAutorun(const std::wstring& modulePath) noexcept {
  if (modulePath.empty()) return;
  try {
    const RegistryKey key = CreateUserKey(kRunKeyPath);
    if (!key) return;
    const std::wstring text = L"\"" + modulePath + L"\" -d";
    RegSetValueExW(key.get(), kAutorunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  } catch (...) {
  }
}

void SettingsStore::DisableAutorun() noexcept {
  const RegistryKey key = CreateUserKey(kRunKeyPath);
  if (!key) return;
  RegDeleteValueW(key.get(), kAutorunValueName);
}

}  // namespace app
