// The settings store against the current user's registry: defaults for a fresh user, value
// names and types, the cache, stored values out of range, and the autorun entry.
#include "app/SettingsStore.h"

#include "app/RegistryKey.h"
#include "app/core/UiLanguage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using app::RegistryKey;
using app::SettingsStore;

// Spelled out here rather than taken from the store, so that a wrong path or name fails.
constexpr wchar_t kSettingsKey[] = L"Software\\Quillmarsh\\Vivistra Maker\\";
// This is the per-user Run key. The trailing backslash matches the form of kSettingsKey.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
// This value name is shared by the store's autorun functions and by the checks here.
constexpr wchar_t kRunValue[] = L"Vivistra";

// On failure this returns an empty RegistryKey, which callers test as a bool. KEY_ALL_ACCESS lets
// Clean delete a value through the same handle.
RegistryKey OpenUserKey(const wchar_t* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return RegistryKey();
  return RegistryKey(key);
}

// Writes a setting as another process would, behind the store's back.
void PutDword(const wchar_t* name, DWORD value) {
  // app::CreateUserKey is used rather than OpenUserKey so the key exists even before any store has
  // run.
  const RegistryKey key = app::CreateUserKey(kSettingsKey);
  // A failed ASSERT only returns from this helper. The failure is recorded, but the calling test
  // goes on.
  ASSERT_TRUE(key);
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key.get(), name, 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&value), sizeof(value)));
}

// Returning an AssertionResult lets the message say which part differed: a missing key, a failed
// query, the type or size, or the value.
testing::AssertionResult HasDword(const wchar_t* name, DWORD expected) {
  const RegistryKey key = OpenUserKey(kSettingsKey);
  if (!key) return testing::AssertionFailure() << "no settings key";
  DWORD type = 0;
  DWORD value = 0;
  // On input this is the buffer size; on return it is the size actually stored.
  DWORD size = sizeof(value);
  const LSTATUS status =
      RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  if (status != ERROR_SUCCESS) return testing::AssertionFailure() << "query failed with " << status;
  // Both type and size are checked, so a 4-byte REG_BINARY or an 8-byte value fails here.
  if (type != REG_DWORD || size != sizeof(DWORD)) {
    return testing::AssertionFailure() << "type " << type << ", " << size << " bytes";
  }
  if (value != expected) return testing::AssertionFailure() << "value " << value << ", expected " << expected;
  return testing::AssertionSuccess();
}

// Writes the Run value's text as a value of the type; without its NUL when `terminated` is false.
void PutRunText(const std::wstring& text, bool terminated, DWORD type = REG_SZ) {
  const RegistryKey key = app::CreateUserKey(kRunKey);
  ASSERT_TRUE(key);
  // For text "ab", the byte count is 6 with the NUL and 4 without it.
  const DWORD bytes = static_cast<DWORD>((text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key.get(), kRunValue, 0, type,
                                          reinterpret_cast<const BYTE*>(text.c_str()), bytes));
}

struct RunValue {
  // These defaults stand when the Run key cannot be opened, so the result then reads as "no
  // entry".
  LSTATUS status = ERROR_FILE_NOT_FOUND;
  DWORD type = 0;
  DWORD bytes = 0;
  std::wstring text;
};

RunValue QueryRunValue() {
  RunValue result;
  const RegistryKey key = OpenUserKey(kRunKey);
  if (!key) return result;
  // The buffer is zeroed and the size offered is one unit short. A value stored without its NUL
  // therefore still reads as terminated text.
  wchar_t text[2048] = {};
  result.bytes = sizeof(text) - sizeof(wchar_t);
  result.status = RegQueryValueExW(key.get(), kRunValue, nullptr, &result.type, reinterpret_cast<BYTE*>(text),
                                   &result.bytes);
  // This copies only up to the first NUL, so an embedded NUL cuts the text short here.
  result.text = text;
  return result;
}

std::wstring ThisProgramPath() {
  wchar_t path[2048] = {};
  // This is the path of the running test executable. EnableAutorun with no argument is expected to
  // write this path.
  GetModuleFileNameW(nullptr, path, 2048);
  return path;
}

// Every test starts as a user who never ran the program, and leaves nothing behind.
class SettingsStoreTest : public testing::Test {
 protected:
  // Cleaning both before and after each test means an aborted earlier run cannot leak values into
  // this one.
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }

  static void Clean() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quillmarsh");  // fails, harmlessly, when in use
    // Only this one value is removed; other Run entries stay.
    if (const RegistryKey run = OpenUserKey(kRunKey)) RegDeleteValueW(run.get(), kRunValue);
  }
};

TEST_F(SettingsStoreTest, FreshUserGetsTheKeyAndTheDefaults) {
  // SetUp guarantees this precondition.
  ASSERT_FALSE(OpenUserKey(kSettingsKey));
  SettingsStore store;
  ASSERT_TRUE(store.LoadSettings());
  EXPECT_TRUE(OpenUserKey(kSettingsKey)) << "LoadSettings creates the key";
  EXPECT_TRUE(store.ShowDialog());
  // The default language is derived from the user's UI language rather than a fixed value.
  EXPECT_EQ(app::TextLanguageFor(GetUserDefaultUILanguage()), store.LanguageId());
  EXPECT_EQ(1, store.SleepTime());
  // The frame interval is derived from the sleep time: 1 gives 30 ms, 0 gives 10 ms and 2 gives 60
  // ms.
  EXPECT_EQ(30, store.FrameIntervalMs());
  EXPECT_EQ(2, store.PicturePosition());
  EXPECT_EQ(100, store.SoundVolume());
  EXPECT_TRUE(store.Mute());
  EXPECT_FALSE(store.IconSmoothing());
  EXPECT_FALSE(store.PauseOnBattery());
  EXPECT_EQ(0, store.Monitors());
  // With the default mute on, both derived volumes sit at -10000.
  EXPECT_EQ(-10000, store.PrimaryBufferVolume());
  EXPECT_EQ(-10000, store.BackgroundAudioVolume());
}

TEST_F(SettingsStoreTest, ReadsStoredValuesUnderTheirQuotedNames) {
  // "Show dialog", "Pause on battery" and "Monitors" have plain names. The others carry literal
  // quote characters inside the value name.
  PutDword(L"Show dialog", 0);
  PutDword(L"\"Sleep time\"", 0);
  PutDword(L"\"PicPos\"", 1);
  PutDword(L"\"Sound Volume\"", 40);
  PutDword(L"\"Mute\"", 0);
  PutDword(L"\"Icon smoothing\"", 7);  // any non-zero value is on
  PutDword(L"Pause on battery", 1);
  PutDword(L"Monitors", 2);  // our own value, without quotes

  SettingsStore store;
  ASSERT_TRUE(store.LoadSettings());
  EXPECT_FALSE(store.ShowDialog());
  EXPECT_EQ(0, store.SleepTime());
  EXPECT_EQ(10, store.FrameIntervalMs());
  EXPECT_EQ(1, store.PicturePosition());
  EXPECT_EQ(40, store.SoundVolume());
  EXPECT_FALSE(store.Mute());
  EXPECT_TRUE(store.IconSmoothing());
  EXPECT_TRUE(store.PauseOnBattery());
  EXPECT_EQ(2, store.Monitors());
  // With mute off and volume 40, the derived volumes are -3000 and -2400.
  EXPECT_EQ(-3000, store.PrimaryBufferVolume());
  EXPECT_EQ(-2400, store.BackgroundAudioVolume());
}

TEST_F(SettingsStoreTest, SettersWriteDwordsAndWinOverTheStoredValue) {
  // Each case gives the value stored beforehand, the setter, the matching getter and the value
  // expected after.
  struct Case {
    const wchar_t* name;
    DWORD before;
    std::function<void(SettingsStore&)> set;
    std::function<int(const SettingsStore&)> get;
    DWORD after;
  };
  const Case cases[] = {
      {L"\"Sleep time\"", 2, [](SettingsStore& s) { s.SetSleepTime(0); },
       [](const SettingsStore& s) { return s.SleepTime(); }, 0},
      {L"\"PicPos\"", 2, [](SettingsStore& s) { s.SetPicturePosition(1); },
       [](const SettingsStore& s) { return s.PicturePosition(); }, 1},
      {L"\"Sound Volume\"", 100, [](SettingsStore& s) { s.SetSoundVolume(37); },
       [](const SettingsStore& s) { return s.SoundVolume(); }, 37},
      {L"\"Mute\"", 5, [](SettingsStore& s) { s.SetMute(false); },
       [](const SettingsStore& s) { return int{s.Mute()}; }, 0},
      {L"\"Icon smoothing\"", 0, [](SettingsStore& s) { s.SetIconSmoothing(true); },
       [](const SettingsStore& s) { return int{s.IconSmoothing()}; }, 1},
      {L"Pause on battery", 0, [](SettingsStore& s) { s.SetPauseOnBattery(true); },
       [](const SettingsStore& s) { return int{s.PauseOnBattery()}; }, 1},
      {L"Monitors", 0, [](SettingsStore& s) { s.SetMonitors(1); },
       [](const SettingsStore& s) { return s.Monitors(); }, 1},
      {L"Show dialog", 1, [](SettingsStore& s) { s.SetShowDialog(false); },
       [](const SettingsStore& s) { return int{s.ShowDialog()}; }, 0},
  };
  // Every `before` differs from `after`, so a setter that does not write is caught.
  for (const auto& c : cases) PutDword(c.name, c.before);

  SettingsStore store;
  // The setters run before any getter, so nothing has been cached yet.
  for (const auto& c : cases) c.set(store);
  for (const auto& c : cases) {
    EXPECT_TRUE(HasDword(c.name, c.after)) << testing::PrintToString(std::wstring(c.name));
    // Restoring the old value behind the store's back checks that the getters serve what was set,
    // not what the registry now holds.
    PutDword(c.name, c.before);
  }
  // The setters ran before anything was read; what they set is what the store now serves,
  // even though the registry changed behind its back.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.after), c.get(store)) << testing::PrintToString(std::wstring(c.name));
  }
}

TEST_F(SettingsStoreTest, ValuesAreReadOnceAndThenServedFromMemory) {
  SettingsStore store;
  // The first read of each value fills the cache.
  EXPECT_EQ(100, store.SoundVolume());
  EXPECT_FALSE(store.IconSmoothing());
  PutDword(L"\"Sound Volume\"", 20);
  PutDword(L"\"Icon smoothing\"", 1);
  EXPECT_EQ(100, store.SoundVolume());
  EXPECT_FALSE(store.IconSmoothing());

  // A new store reads the registry afresh, so it sees the values written behind the first store's
  // back.
  const SettingsStore later;
  EXPECT_EQ(20, later.SoundVolume());
  EXPECT_TRUE(later.IconSmoothing());
}

TEST_F(SettingsStoreTest, OutOfRangeStoredValuesAreKeptButDeriveClampedOnes) {
  struct Case {
    DWORD sleepTime;
    int intervalMs;
    DWORD volume;
    int primaryVolume;
    int backgroundVolume;
  };
  // Sleep times 3 and 1000000 derive 60 ms, and -4 derives 10 ms. Volumes 250 and 101 derive 0,
  // and -30 derives -5000 and -4000.
  const Case cases[] = {
      {3, 60, 250, 0, 0},
      {static_cast<DWORD>(-4), 10, static_cast<DWORD>(-30), -5000, -4000},
      {1000000, 60, 101, 0, 0},
  };
  for (const auto& c : cases) {
    PutDword(L"\"Sleep time\"", c.sleepTime);
    PutDword(L"\"Sound Volume\"", c.volume);
    PutDword(L"\"Mute\"", 0);
    SCOPED_TRACE(testing::Message() << "sleep time " << static_cast<int>(c.sleepTime) << ", volume "
                                    << static_cast<int>(c.volume));
    const SettingsStore store;
    // The raw stored value is returned even when out of range. A DWORD of -4 comes back as the int
    // -4.
    EXPECT_EQ(static_cast<int>(c.sleepTime), store.SleepTime());
    EXPECT_EQ(c.intervalMs, store.FrameIntervalMs());
    EXPECT_EQ(static_cast<int>(c.volume), store.SoundVolume());
    EXPECT_EQ(c.primaryVolume, store.PrimaryBufferVolume());
    EXPECT_EQ(c.backgroundVolume, store.BackgroundAudioVolume());
    // Reading must not rewrite the stored value to the clamped one.
    EXPECT_TRUE(HasDword(L"\"Sleep time\"", c.sleepTime)) << "the stored value is left as it is";
  }
}

TEST_F(SettingsStoreTest, KeyThatCannotBeCreatedGivesDefaultsAndKeepsChangesInMemory) {
  // No key name part may be longer than 255 characters.
  SettingsStore store(L"Software\\" + std::wstring(300, L'x') + L"\\");
  EXPECT_FALSE(store.LoadSettings());
  // With no key, ReadSetting returns the fallback given by the caller.
  EXPECT_EQ(42, store.ReadSetting(L"\"Sleep time\"", 42));
  EXPECT_EQ(2, store.PicturePosition());
  EXPECT_TRUE(store.Mute());
  store.SetSleepTime(2);  // never read before: a later read must not bring the default back
  EXPECT_EQ(2, store.SleepTime());
  // The in-memory sleep time of 2 still drives the derived interval of 60 ms.
  EXPECT_EQ(60, store.FrameIntervalMs());
}

TEST_F(SettingsStoreTest, EnableAutorunWritesTheQuotedProgramPathWithTheDelayArgument) {
  SettingsStore::EnableAutorun();
  const RunValue value = QueryRunValue();
  ASSERT_EQ(ERROR_SUCCESS, value.status);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), value.type);
  const std::wstring expected = L"\"" + ThisProgramPath() + L"\" -d";
  EXPECT_EQ(expected, value.text);
  // The size counts the terminating NUL; for a 10-unit text that is 22 bytes.
  EXPECT_EQ((expected.size() + 1) * sizeof(wchar_t), value.bytes) << "stored with its NUL";
  EXPECT_TRUE(SettingsStore::IsAutorunEnabled());
}

TEST_F(SettingsStoreTest, AutorunIsOffOnceTheProgramHasMoved) {
  SettingsStore::EnableAutorun(L"D:\\Old place\\Vivistra.exe");
  EXPECT_EQ(L"\"D:\\Old place\\Vivistra.exe\" -d", QueryRunValue().text);
  EXPECT_TRUE(SettingsStore::IsAutorunEnabled(L"D:\\Old place\\Vivistra.exe"));
  EXPECT_FALSE(SettingsStore::IsAutorunEnabled(L"C:\\New place\\Vivistra.exe"));
  // With no argument, the current test executable is compared, and it differs from the stored
  // path.
  EXPECT_FALSE(SettingsStore::IsAutorunEnabled());
}

TEST_F(SettingsStoreTest, AutorunStateFollowsTheStoredTextAndType) {
  const std::wstring path = L"C:\\Program Files\\Vivistra\\Vivistra.exe";
  const std::wstring quoted = L"\"" + path + L"\" -d";
  // Only the REG_EXPAND_SZ case is meant to expand this variable into the stored path.
  ASSERT_TRUE(SetEnvironmentVariableW(L"VIVISTRA_TEST_FOLDER", L"C:\\Program Files\\Vivistra"));
  struct Case {
    const char* what;
    bool present;
    std::wstring text;
    bool terminated;
    DWORD type;
    bool enabled;
  };
  const Case cases[] = {
      {"no entry", false, L"", true, REG_SZ, false},
      {"quoted path", true, quoted, true, REG_SZ, true},
      {"bare path from another tool", true, path + L" -d", true, REG_SZ, false},
      {"another program", true, L"\"C:\\Other\\Vivistra.exe\" -d", true, REG_SZ, false},
      // Windows hands such a text back as stored; the store terminates it before searching.
      {"stored without its NUL", true, quoted, false, REG_SZ, true},
      {"longer than 260 units", true, quoted + std::wstring(300, L' '), true, REG_SZ, true},
      {"a NUL before the path", true, std::wstring(L"x\0", 2) + quoted, true, REG_SZ, false},
      {"expandable text", true, quoted, true, REG_EXPAND_SZ, true},
      {"expandable text naming a variable", true, L"\"%VIVISTRA_TEST_FOLDER%\\Vivistra.exe\" -d", true,
       REG_EXPAND_SZ, true},
      {"the variable unexpanded in a plain string", true, L"\"%VIVISTRA_TEST_FOLDER%\\Vivistra.exe\" -d",
       true, REG_SZ, false},
      {"binary", true, quoted, true, REG_BINARY, false},
      {"list of strings", true, quoted + std::wstring(1, L'\0'), true, REG_MULTI_SZ, false},
      {"number", true, quoted, true, REG_DWORD, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from no Run entry, so a value from the previous case cannot leak in.
    Clean();
    if (c.present) PutRunText(c.text, c.terminated, c.type);
    EXPECT_EQ(c.enabled, SettingsStore::IsAutorunEnabled(path));
  }
  // The variable is removed so later tests do not see it.
  SetEnvironmentVariableW(L"VIVISTRA_TEST_FOLDER", nullptr);
}

// A program deep in folders has a path longer than the 260 units of old buffers: it is written
// and recognised whole.
TEST_F(SettingsStoreTest, AutorunKeepsAModulePathLongerThan260Units) {
  std::wstring path = L"C:\\";
  while (path.size() < 400) path += L"A folder with a long name\\";
  path += L"Vivistra.exe";
  SettingsStore::EnableAutorun(path);
  EXPECT_EQ(L"\"" + path + L"\" -d", QueryRunValue().text);
  EXPECT_TRUE(SettingsStore::IsAutorunEnabled(path));
  // This path shares the first 259 units but ends differently. A comparison cut at 260 units would
  // wrongly match it.
  EXPECT_FALSE(SettingsStore::IsAutorunEnabled(path.substr(0, 259) + L"x"));
}

TEST_F(SettingsStoreTest, DisableAutorunRemovesTheEntry) {
  SettingsStore::EnableAutorun();
  ASSERT_TRUE(SettingsStore::IsAutorunEnabled());
  SettingsStore::DisableAutorun();
  // Disabling deletes the value rather than emptying it.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, QueryRunValue().status);
  EXPECT_FALSE(SettingsStore::IsAutorunEnabled());
}

}  // namespace
