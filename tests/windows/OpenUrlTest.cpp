// Opening a web page: the browser command registered under a root key (a test key here)
// runs with the URL in place of its "%1", expanded when stored as REG_EXPAND_SZ, and the
// launch leaves no handle open.
#include "app/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestProcess.h"
#include "support/UrlRecorder.h"

namespace {

// Each test passes this key, under HKEY_CURRENT_USER, to LaunchUrl as its root, so only this
// subtree is read or written.
constexpr wchar_t kRootPath[] = L"Software\\Vivistra Tests\\Classes";

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes a tree left by a run that stopped before TearDown, so each case starts with no
    // registered command; the error when there is none is ignored.
    RegDeleteTreeW(HKEY_CURRENT_USER, kRootPath);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kRootPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &root_, nullptr));
  }
  void TearDown() override {
    if (root_) RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kRootPath);
  }
  void Register(const std::wstring& command, DWORD type = REG_SZ) {
    // The size counts the terminating null: "ab" gives (2 + 1) * 2 = 6 bytes. The command becomes
    // the default value of http\shell\open\command.
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetKeyValueW(root_, L"http\\shell\\open\\command", nullptr, type, command.c_str(),
                              static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))));
  }
  HKEY root_ = nullptr;
};

TEST_F(OpenUrlTest, RunsTheRegisteredCommandWithTheUrlAndClosesItsHandles) {
  testsupport::UrlRecorder recorder(L"open-url");
  Register(recorder.Command(L"\"%1\""));
  // The URL carries %s, %n and %1, and the recorded command must hold them unchanged.
  const std::wstring url = L"http://www.quillmarsh.example/gallery.php?page=wallpaper&x=%s%n%1";
  const app::UrlLaunch launch = app::LaunchUrl(url, root_);
  ASSERT_TRUE(launch.started);
  DWORD flags = 0;
  // GetHandleInformation fails on a closed handle, so false here means LaunchUrl closed it.
  EXPECT_FALSE(GetHandleInformation(launch.process, &flags)) << "the process handle is left open";
  EXPECT_FALSE(GetHandleInformation(launch.thread, &flags)) << "the thread handle is left open";
  EXPECT_EQ(recorder.Command(L"\"" + url + L"\""), recorder.Wait());
}

TEST_F(OpenUrlTest, ExpandsAnExpandableCommandAndAppendsTheUrlWithoutPercentOne) {
  testsupport::UrlRecorder recorder(L"expand");
  SetEnvironmentVariableW(L"VIVISTRA_TEST_BIN", testsupport::BinDirectory().c_str());
  std::wstring command = recorder.Command(L"--new");
  const std::wstring bin = testsupport::BinDirectory();
  // Putting the variable set above in place of the bin directory means the recorded command
  // matches only if LaunchUrl expanded it.
  command.replace(command.find(bin), bin.size(), L"%VIVISTRA_TEST_BIN%");
  Register(command, REG_EXPAND_SZ);
  ASSERT_TRUE(app::LaunchUrl(L"http://a.example/", root_).started);
  EXPECT_EQ(recorder.Command(L"--new http://a.example/"), recorder.Wait());
}

TEST_F(OpenUrlTest, StartsNothingWithoutARegisteredCommandOrWithAnOverlongOne) {
  EXPECT_FALSE(app::LaunchUrl(L"http://a.example/", root_).started);
  testsupport::UrlRecorder recorder(L"long");
  Register(recorder.Command(L"\"%1\""));
  // 33000 characters is more than a Windows command line may hold (32767), so the launch must not
  // start.
  EXPECT_FALSE(app::LaunchUrl(std::wstring(33000, L'u'), root_).started);
}

}  // namespace
