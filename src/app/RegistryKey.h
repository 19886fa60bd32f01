// An owned registry key handle that closes itself.
#pragma once

#include <windows.h>

#include <utility>

namespace app {

// Move-only owner of one key handle: a move leaves the source null, so only one object ever closes
// a given handle.
class RegistryKey {
 public:
  RegistryKey() = default;
  explicit RegistryKey(HKEY key) : key_(key) {}
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
      // The held key is closed before the other's is taken, so it does not leak; the self-check
      // keeps a self-move from closing the key it would keep.
      Close();
      key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { Close(); }

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  void Close() {
    // Nulling after the close lets the destructor run after Close without closing the same handle
    // twice.
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

  HKEY key_ = nullptr;
};

// HKEY_CURRENT_USER\subkey with full access, created when missing; empty when that fails.
inline RegistryKey CreateUserKey(const wchar_t* subkey) {
  HKEY key = nullptr;
  // Opens the key if it exists or creates it; on failure the empty object tells the caller through
  // operator bool.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return RegistryKey();
  }
  return RegistryKey(key);
}

}  // namespace app
