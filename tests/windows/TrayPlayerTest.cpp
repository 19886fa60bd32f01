// The player program with its tray icon and settings dialog, inside a fake desktop and beside
// a fake taskbar: the icon's record, its removal and return, the popup menu, the menu commands
// and the dialog's controls (each writes its setting), and the texts in the user's language.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/ShellResources.h"
#include "app/TrayIcon.h"
#include "support/FakeDesktop.h"
#include "support/FakeTaskbar.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"
#include "support/UrlRecorder.h"

namespace {

using testsupport::FakeDesktop;
using testsupport::FakeTaskbar;
using testsupport::NotifyCall;
using testsupport::TestProcess;
using testsupport::WaitUntil;

// Settings hive the player reads and writes; deleting it before and after each test gives every
// run the first-start defaults.
constexpr wchar_t kSettingsKey[] = L"Software\\Quillmarsh\\Vivistra Maker\\";
// The per-user Run key in which the autorun box stores its value.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Reads one DWORD setting; an absent key, an absent value or a value of another type gives
// nullopt.
std::optional<DWORD> StoredSetting(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

// Polls for up to five seconds; nullopt never equals a DWORD, so an absent value keeps it waiting.
bool WaitForSetting(const wchar_t* name, DWORD expected) {
  return WaitUntil([&] { return StoredSetting(name) == expected; }, 5000);
}

// Only presence matters: any type is accepted and the data is not read.
bool HasAutorunValue() {
  return RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Vivistra", RRF_RT_ANY, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

// The player's top-level window of `className` while it shows; a hidden one counts as none.
HWND ShownProcessWindow(DWORD processId, const wchar_t* className) {
  // A window that exists but is hidden counts as none, so waiting for a menu or dialog to close
  // means waiting for null.
  const HWND window = testsupport::FindProcessWindow(processId, className);
  return window && IsWindowVisible(window) ? window : nullptr;
}

// WM_GETTEXT, which reaches another process's controls (GetWindowTextW does not ask them).
std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  // Text is capped at 255 characters plus the null.
  SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

// The texts the run's UI language should bring (the test run sets LC_ALL and says which).
std::uint16_t ExpectedTextLanguage() {
  // A missing variable means English, 1033; text that is not a number gives 0, which matches no
  // case.
  const char* expected = std::getenv("VIVISTRA_EXPECTED_TEXTS");
  return expected ? static_cast<std::uint16_t>(std::atoi(expected)) : 1033;
}

// A player started for a fresh user (no settings key), with its desktop and taskbar.
class TrayPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before the desktop and taskbar exist, so each player starts as it would for a new user.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    // Desktop and taskbar exist before Start, so the player finds its host and its first icon call
    // reaches the fake taskbar.
    desktop_ = std::make_unique<FakeDesktop>();
    taskbar_ = std::make_unique<FakeTaskbar>();
  }
  void TearDown() override {
    // Only a player still running is asked to close; tests that already ended it skip this.
    if (player_ && player_->IsRunning()) {
      PostMessageW(window_, WM_CLOSE, 0, 0);
      player_->WaitForExit(10000);
    }
    player_.reset();
    // Runs even after a failed assertion, so neither the settings nor the Run value carry into the
    // next test.
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    if (HKEY run; RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
      RegDeleteValueW(run, L"Vivistra");
      RegCloseKey(run);
    }
  }

  // Starts the player and waits for its window and its first icon call.
  void Start() {
    player_ = std::make_unique<TestProcess>(testsupport::BinDirectory() + L"Vivistra.exe", L"");
    window_ = testsupport::WaitForPlayerWindow(desktop_->defView(), *player_);
    ASSERT_NE(nullptr, window_) << "no player window";
    // A failed assertion here returns from Start only, and the test body goes on with whatever
    // window_ holds.
    ASSERT_TRUE(WaitUntil([&] { return !taskbar_->calls().empty(); }, 10000))
        << "no icon call reached the taskbar";
  }

  bool WaitForCalls(DWORD code, std::size_t count) {
    // Waits for at least `count` calls, so earlier calls with the same code count toward it.
    return WaitUntil([&] { return taskbar_->CallsWith(code).size() >= count; }, 5000);
  }

  // The settings dialog; with `visibleOnly` only while it shows.
  HWND Dialog(bool visibleOnly = true) {
    // #32770 is the system's dialog window class.
    return visibleOnly ? ShownProcessWindow(player_->id(), L"#32770")
                       : testsupport::FindProcessWindow(player_->id(), L"#32770");
  }
  // Posts what a menu selection would: the id in wParam and no control in lParam.
  void Command(WPARAM id) { PostMessageW(window_, WM_COMMAND, id, 0); }

  std::unique_ptr<FakeDesktop> desktop_;
  std::unique_ptr<FakeTaskbar> taskbar_;
  std::unique_ptr<TestProcess> player_;
  HWND window_ = nullptr;
};

TEST_F(TrayPlayer, AddsItsIconWithTheFullRecordAndDeletesItAtExit) {
  Start();
  ASSERT_TRUE(WaitForCalls(NIM_ADD, 1));
  const NotifyCall add = taskbar_->CallsWith(NIM_ADD).front();
  // The record keeps the window handle as 32 bits, so the truncated handle must match it.
  EXPECT_EQ(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window_)), add.window);
  EXPECT_EQ(1025u, add.id);
  // NIF_INFO makes the add carry the balloon title and text checked below.
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO), add.flags);
  EXPECT_EQ(1025u, add.callbackMessage);
  EXPECT_EQ(L"Quillmarsh Wallpaper Manager", add.tip);
  EXPECT_EQ(L"Vivistra", add.infoTitle);
  // The balloon text follows the run's expected language, with English for any other.
  const wchar_t* running = ExpectedTextLanguage() == 1031   ? L"Vivistra l\u00E4uft"
                           : ExpectedTextLanguage() == 1036 ? L"Vivistra est en marche"
                                                            : L"Vivistra is running";
  EXPECT_EQ(running, add.info) << "the balloon text is lost with a short record";

  Command(app::kCommandExit);
  EXPECT_EQ(std::optional<DWORD>(0), player_->WaitForExit(10000));
  // Exactly one delete, and for the same window and id as the add.
  ASSERT_EQ(1u, taskbar_->CallsWith(NIM_DELETE).size());
  EXPECT_EQ(add.window, taskbar_->CallsWith(NIM_DELETE).front().window);
  EXPECT_EQ(1025u, taskbar_->CallsWith(NIM_DELETE).front().id);
}

TEST_F(TrayPlayer, IconLeavesOnSuspendAndReturnsOnResumeAndWithANewTaskbar) {
  Start();
  ASSERT_TRUE(WaitForCalls(NIM_ADD, 1));
  PostMessageW(window_, app::kSuspendMessage, 0, 0);
  ASSERT_TRUE(WaitForCalls(NIM_DELETE, 1));
  // Suspended: a starting taskbar gets no icon.
  FakeTaskbar::BroadcastTaskbarCreated();
  // Half a second for any late add; the count must still be the single one from start-up.
  WaitUntil([] { return false; }, 500);
  EXPECT_EQ(1u, taskbar_->CallsWith(NIM_ADD).size());

  PostMessageW(window_, app::kResumeMessage, 0, 0);
  // Resume adds the icon again (2), and a restarted taskbar must bring a third add.
  ASSERT_TRUE(WaitForCalls(NIM_ADD, 2));
  taskbar_->Restart();
  EXPECT_TRUE(WaitForCalls(NIM_ADD, 3)) << "the icon must come back when explorer restarts";
  EXPECT_TRUE(player_->IsRunning());
}

TEST_F(TrayPlayer, ARefusedFirstAddIsRetriedWhenTheTaskbarStarts) {
  // The first add is recorded with accepted false; start-up must neither wait for it nor end over
  // it.
  taskbar_->RefuseNext(1);
  Start();
  ASSERT_TRUE(WaitForCalls(NIM_ADD, 1));
  EXPECT_FALSE(taskbar_->CallsWith(NIM_ADD).front().accepted);
  WaitUntil([] { return false; }, 500);
  EXPECT_TRUE(player_->IsRunning()) << "start-up goes on without the icon";
  // The broadcast is what triggers the retry, and the second add must be accepted.
  FakeTaskbar::BroadcastTaskbarCreated();
  ASSERT_TRUE(WaitForCalls(NIM_ADD, 2));
  EXPECT_TRUE(taskbar_->CallsWith(NIM_ADD)[1].accepted);
}

TEST_F(TrayPlayer, ButtonUpOnTheIconOpensTheMenuAndEscapeClosesIt) {
  Start();
  // Both button-up messages must open the menu; the callback's lParam carries the mouse message.
  for (LPARAM button : {LPARAM{WM_RBUTTONUP}, LPARAM{WM_LBUTTONUP}}) {
    PostMessageW(window_, app::kTrayIconMessage, app::kTrayIconId, button);
    HWND menu = nullptr;
    // #32768 is the system's popup-menu window class.
    ASSERT_TRUE(
        WaitUntil([&] { return (menu = ShownProcessWindow(player_->id(), L"#32768")) != nullptr; }, 5000))
        << "no menu for button message " << button;
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ShownProcessWindow(player_->id(), L"#32768") == nullptr; }, 5000));
  }
  // Other mouse messages open nothing.
  PostMessageW(window_, app::kTrayIconMessage, app::kTrayIconId, WM_MOUSEMOVE);
  PostMessageW(window_, app::kTrayIconMessage, app::kTrayIconId, WM_RBUTTONDOWN);
  // Neither message may open a menu within 700 ms, so this WaitUntil must time out.
  EXPECT_FALSE(WaitUntil([&] { return ShownProcessWindow(player_->id(), L"#32768") != nullptr; }, 700));
  EXPECT_TRUE(player_->IsRunning());
}

TEST_F(TrayPlayer, MenuCommandsStoreTheirSettings) {
  Start();
  Command(app::kCommandStretch);
  // Value names are used exactly as stored, quote characters included.
  EXPECT_TRUE(WaitForSetting(L"\"PicPos\"", 0));
  Command(app::kCommandFit);
  EXPECT_TRUE(WaitForSetting(L"\"PicPos\"", 1));
  Command(app::kCommandIconSmoothing);
  EXPECT_TRUE(WaitForSetting(L"\"Icon smoothing\"", 1));
  // Mute starts as 1 for a new user, so one toggle stores 0.
  Command(app::kCommandMute);  // muted by default
  EXPECT_TRUE(WaitForSetting(L"\"Mute\"", 0));
  // The toggle never writes the volume value, so it stays absent.
  EXPECT_EQ(std::nullopt, StoredSetting(L"\"Sound Volume\"")) << "mute leaves the volume alone";
  Command(app::kCommandIconSmoothing);
  EXPECT_TRUE(WaitForSetting(L"\"Icon smoothing\"", 0));
  EXPECT_EQ(std::optional<DWORD>(0), StoredSetting(L"\"Mute\"")) << "smoothing leaves mute alone";
  // An unknown id must be ignored; the next command must still store PicPos 2.
  Command(12345);  // no such command
  Command(app::kCommandFill);
  EXPECT_TRUE(WaitForSetting(L"\"PicPos\"", 2));
  // kCommandPrimaryMonitor + n stores Monitors n, for n from 0 to 2.
  Command(app::kCommandPrimaryMonitor + 2);
  EXPECT_TRUE(WaitForSetting(L"Monitors", 2));
  Command(app::kCommandPrimaryMonitor + 1);
  EXPECT_TRUE(WaitForSetting(L"Monitors", 1));
  Command(app::kCommandPrimaryMonitor);
  EXPECT_TRUE(WaitForSetting(L"Monitors", 0));
  EXPECT_TRUE(player_->IsRunning());
}

TEST_F(TrayPlayer, FirstStartShowsTheDialogWithTheDefaults) {
  Start();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000))
      << "the dialog shows at first start";
  // Defaults with no settings key: the hide box is clear, mute is ticked and autorun is off.
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, app::kHideAtStartBox));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, app::kMuteBox));
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, app::kAutorunBox));
  // Combo defaults are priority index 1, picture position 2 and monitors 0; the priority and
  // monitors combos hold three entries each.
  EXPECT_EQ(1, SendDlgItemMessageW(dialog, app::kPriorityCombo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(2, SendDlgItemMessageW(dialog, app::kPicturePositionCombo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(0, SendDlgItemMessageW(dialog, app::kMonitorsCombo, CB_GETCURSEL, 0, 0))
      << "primary monitor only";
  EXPECT_EQ(3, SendDlgItemMessageW(dialog, app::kMonitorsCombo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(3, SendDlgItemMessageW(dialog, app::kPriorityCombo, CB_GETCOUNT, 0, 0));
  // The volume starts at 100, which is also the slider's maximum.
  EXPECT_EQ(100, SendDlgItemMessageW(dialog, app::kVolumeSlider, TBM_GETPOS, 0, 0));
  EXPECT_EQ(100, SendDlgItemMessageW(dialog, app::kVolumeSlider, TBM_GETRANGEMAX, 0, 0));
}

TEST_F(TrayPlayer, EachDialogControlStoresItsValue) {
  Start();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000));

  // Each click flips the box: Show dialog goes to 0, then back to 1.
  SendDlgItemMessageW(dialog, app::kHideAtStartBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitForSetting(L"Show dialog", 0));
  SendDlgItemMessageW(dialog, app::kHideAtStartBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitForSetting(L"Show dialog", 1));

  SendDlgItemMessageW(dialog, app::kMuteBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitForSetting(L"\"Mute\"", 0));
  // The tray's mute and the box agree afterwards, whoever changed it last.
  Command(app::kCommandMute);
  EXPECT_TRUE(WaitForSetting(L"\"Mute\"", 1));
  EXPECT_TRUE(WaitUntil([&] { return IsDlgButtonChecked(dialog, app::kMuteBox) == BST_CHECKED; }, 5000));

  auto select = [&](int combo, int index) {
    // CB_SETCURSEL sends no notification, so the lambda sends CBN_SELENDOK itself to make the
    // dialog store the choice.
    SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
  };
  select(app::kPriorityCombo, 0);
  // Priority index 0 stores Sleep time 0.
  EXPECT_TRUE(WaitForSetting(L"\"Sleep time\"", 0));
  select(app::kPicturePositionCombo, 0);
  EXPECT_TRUE(WaitForSetting(L"\"PicPos\"", 0));
  select(app::kMonitorsCombo, 1);
  EXPECT_TRUE(WaitForSetting(L"Monitors", 1));

  // TBM_SETPOS moves the thumb without notifying; the WM_HSCROLL with TB_ENDTRACK is what the
  // dialog acts on.
  SendDlgItemMessageW(dialog, app::kVolumeSlider, TBM_SETPOS, TRUE, 40);
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, app::kVolumeSlider)));
  EXPECT_TRUE(WaitForSetting(L"\"Sound Volume\"", 40));

  // Ticking writes the Run value, and unticking removes it again.
  SendDlgItemMessageW(dialog, app::kAutorunBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil(HasAutorunValue, 5000));
  SendDlgItemMessageW(dialog, app::kAutorunBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return !HasAutorunValue(); }, 5000));

  // The tray's picture position shows in the open dialog at once.
  Command(app::kCommandFit);
  // Fit is index 1 of the picture-position combo.
  EXPECT_TRUE(WaitUntil(
      [&] { return SendDlgItemMessageW(dialog, app::kPicturePositionCombo, CB_GETCURSEL, 0, 0) == 1; },
      5000));
  // And so does the tray's choice of monitors.
  Command(app::kCommandPrimaryMonitor + 2);
  EXPECT_TRUE(WaitUntil(
      [&] { return SendDlgItemMessageW(dialog, app::kMonitorsCombo, CB_GETCURSEL, 0, 0) == 2; }, 5000));
}

TEST_F(TrayPlayer, HideEscapeAndSettingsCommandHideAndShowTheSameDialog) {
  Start();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000));
  // IDCANCEL is the hide button: the window must be hidden, not destroyed.
  SendDlgItemMessageW(dialog, IDCANCEL, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5000)) << "\"Hide this window\" hides it";
  Command(app::kCommandSettings);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 5000));
  // The shown dialog must be the same HWND as before, not a new window.
  EXPECT_EQ(dialog, Dialog()) << "the same window comes back";

  // Tab and Escape in a control reach the dialog through the player's message loop.
  auto focus = [&] {
    // The focus belongs to the player's GUI thread, so it is read from that thread's info.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
  };
  HWND first = focus();
  ASSERT_NE(nullptr, first);
  // Posted to the focused control, Tab moves the focus only if the player's loop hands the key to
  // the dialog.
  PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(WaitUntil([&] { return focus() != first && focus() != nullptr; }, 5000))
      << "Tab moves the focus";
  PostMessageW(GetDlgItem(dialog, app::kMuteBox), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5000)) << "Escape hides it";
  // Escape hides the dialog as well, and the window must still exist.
  EXPECT_TRUE(IsWindow(dialog));
  Command(app::kCommandSettings);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 5000));
}

TEST_F(TrayPlayer, DialogStaysHiddenAtStartOnceTicked) {
  DWORD zero = 0;
  // A stored 0 means the dialog is created but stays hidden at start.
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"Show dialog", REG_DWORD, &zero, sizeof(zero));
  Start();
  ASSERT_TRUE(WaitUntil([&] { return Dialog(false) != nullptr; }, 5000)) << "the dialog exists, hidden";
  // Half a second to catch a dialog that would show late.
  WaitUntil([] { return false; }, 500);
  EXPECT_EQ(nullptr, Dialog());
  Command(app::kCommandSettings);
  EXPECT_TRUE(WaitUntil([&] { return Dialog() != nullptr; }, 5000));
}

// Changes the system's http open command for the test's lifetime and puts the old one back.
class RegisteredBrowser {
 public:
  // Saves the current default value and its type, then writes the command; sizes are given in
  // bytes, including the null.
  explicit RegisteredBrowser(const std::wstring& command) {
    DWORD bytes = sizeof(old_);
    // On entry, bytes is the buffer's 4096 bytes (2048 wide characters); on success it holds the
    // stored size.
    hadOld_ = RegGetValueW(HKEY_CLASSES_ROOT, kKey, nullptr, RRF_RT_REG_SZ | RRF_NOEXPAND, &oldType_, old_,
                           &bytes) == ERROR_SUCCESS;
    RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, REG_SZ, command.c_str(),
                    static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }
  ~RegisteredBrowser() {
    // Restores the saved text with its saved type; when there was no old value, only the default
    // value is deleted and the key stays.
    if (hadOld_) {
      RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, oldType_, old_,
                      static_cast<DWORD>((lstrlenW(old_) + 1) * sizeof(wchar_t)));
    } else if (HKEY key; RegOpenKeyExW(HKEY_CLASSES_ROOT, kKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, nullptr);
      RegCloseKey(key);
    }
  }
  // Not copyable, so the restore runs once.
  RegisteredBrowser(const RegisteredBrowser&) = delete;
  RegisteredBrowser& operator=(const RegisteredBrowser&) = delete;

 private:
  static constexpr wchar_t kKey[] = L"http\\shell\\open\\command";
  wchar_t old_[2048] = {};
  DWORD oldType_ = REG_SZ;
  bool hadOld_ = false;
};

TEST_F(TrayPlayer, GetMoreWallpapersOpensTheGalleryInTheRegisteredBrowser) {
  testsupport::UrlRecorder recorder(L"gallery");
  // The registered command wraps %1 in quotes, and the player must put the URL there.
  RegisteredBrowser browser(recorder.Command(L"\"%1\""));
  Start();
  Command(app::kCommandMoreWallpapers);
  const std::wstring recorded = recorder.Wait();
  EXPECT_NE(std::wstring::npos, recorded.find(L"/gallery.php?page=wallpaper&utm_source=wallpaper"))
      << recorded;
  // The quote before the scheme shows that the URL took the place of %1 inside the quotes.
  EXPECT_NE(std::wstring::npos, recorded.find(L"\"http://")) << "the URL takes the quoted %1's place";
}

// Run under LC_ALL of several languages by the test list: the dialog and the combo boxes
// speak the user's language, English for one we do not carry.
TEST_F(TrayPlayer, LanguageOfTheDialogFollowsTheUser) {
  struct Texts {
    std::uint16_t language;
    const wchar_t* caption;
    const wchar_t* fill;
    const wchar_t* normal;
    const wchar_t* monitorsLabel;
    const wchar_t* primaryOnly;
  };
  const Texts all[] = {
      {1033, L"Settings", L"Fill", L"Normal", L"Monitors:", L"Primary monitor only"},
      {1031, L"Einstellungen", L"F\u00FCllen", L"Normal", L"Monitore:", L"Nur Hauptmonitor"},
      {1036, L"Param\u00E8tres", L"Remplir", L"Normale", L"\u00C9crans :", L"\u00C9cran principal"}};
  const std::uint16_t expected = ExpectedTextLanguage();
  // The first entry, English, stays when the expected language is not in the table.
  const Texts* texts = &all[0];
  for (const Texts& t : all) {
    if (t.language == expected) texts = &t;
  }
  Start();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000));
  EXPECT_EQ(texts->caption, WindowText(dialog));
  // A combo's text is its selected item: Fill at index 2 and Normal at index 1 are the first-start
  // defaults.
  EXPECT_EQ(texts->fill, WindowText(GetDlgItem(dialog, app::kPicturePositionCombo)));
  EXPECT_EQ(texts->normal, WindowText(GetDlgItem(dialog, app::kPriorityCombo)));
  EXPECT_EQ(texts->monitorsLabel, WindowText(GetDlgItem(dialog, app::kMonitorsLabel)));
  EXPECT_EQ(texts->primaryOnly, WindowText(GetDlgItem(dialog, app::kMonitorsCombo)));
  // The settings group box must carry the same text as the dialog caption.
  EXPECT_EQ(texts->caption, WindowText(GetDlgItem(dialog, app::kSettingsGroup)));
}

}  // namespace
