// Reading and writing the settings key and the autorun entry.
#include "app/SettingsStore.h"

#include "app/RegistryKey.h"
#include "app/SettingsValues.h"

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

constexpr std::uint16_t kEnglish = 1033;

constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
constexpr wchar_t kAutorunValueName[] = L"Vivistra";
// The Run value is read into 260 UTF-16 units.
constexpr DWORD kAutorunBufferBytes = 520;
constexpr DWORD kModulePathMax = 260;

// A DWORD value into `value`, left alone when missing or not four bytes long.
void QueryDword(HKEY key, const wchar_t* name, int& value) {
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
      size == sizeof(data)) {
    value = static_cast<int>(data);
  }
}

}  // namespace

SettingsStore::SettingsStore(std::wstring keyPath)
    : keyPath_(std::move(keyPath)),
      sleepTime_{kSleepTimeName, kDefaultSleepTime},
      picturePosition_{kPicturePositionName, kDefaultPicturePosition},
      soundVolume_{kSoundVolumeName, kDefaultSoundVolume},
      mute_{kMuteName, kDefaultMute},
      iconSmoothing_{kIconSmoothingName, kDefaultIconSmoothing} {}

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
  languageId_ = kEnglish;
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
  wchar_t path[kModulePathMax] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, kModulePathMax);
  return std::wstring(path, length);
}

bool SettingsStore::IsAutorunEnabled() noexcept {
  return IsAutorunEnabled(ModulePath());
}

bool SettingsStore::IsAutorunEnabled(const std::wstring& modulePath) noexcept {
  const RegistryKey key = CreateUserKey(kRunKeyPath);
  if (!key) return false;
  // One unit more than is read, so a stored text without its NUL still ends in the buffer.
  wchar_t text[kAutorunBufferBytes / sizeof(wchar_t) + 1] = {};
  DWORD size = kAutorunBufferBytes;
  if (RegQueryValueExW(key.get(), kAutorunValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                       &size) != ERROR_SUCCESS) {
    return false;
  }
  text[size / sizeof(wchar_t)] = L'\0';
  // The entry starts with a quote; one that starts with the bare path was not written by us.
  const std::size_t position = std::wstring_view(text).find(modulePath);
  return position != std::wstring_view::npos && position > 0;
}

void SettingsStore::EnableAutorun() noexcept {
  EnableAutorun(ModulePath());
}

void SettingsStore::EnableAutorun(const std::wstring& modulePath) noexcept {
  const RegistryKey key = CreateUserKey(kRunKeyPath);
  if (!key) return;
  const std::wstring text = L"\"" + modulePath + L"\" -d";
  RegSetValueExW(key.get(), kAutorunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SettingsStore::DisableAutorun() noexcept {
  const RegistryKey key = CreateUserKey(kRunKeyPath);
  if (!key) return;
  RegDeleteValueW(key.get(), kAutorunValueName);
}

}  // namespace app
