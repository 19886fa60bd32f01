// The wallpaper on a desktop of two monitors of different shapes: with "Monitors" 1 each monitor
// shows the whole picture placed for its own size (in Fit, the border bars follow each monitor's
// aspect); with 2 one picture spans both. Runs on a virtual screen of two Xinerama screens side
// by side (see CMakeLists.txt); elsewhere it is skipped unless two monitors are demanded.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/WideString.h"
#include "support/FakeDesktop.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/PackWallpaper.h"
#include "tools/scene/SceneTranscoder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeDesktop;
using testsupport::TestProcess;
using testsupport::WaitForPlayerWindow;
using testsupport::WaitUntil;

constexpr wchar_t kSettingsKey[] = L"Software\\Quillmarsh\\Vivistra Maker\\";

std::string Utf8(const fs::path& path) {
  const std::wstring wide = path.wstring();
  return base::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

// A 24-bit BMP of one colour.
void WriteBmp(const fs::path& path, int width, int height, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::vector<std::uint8_t> file(54 + pixelBytes, 0);
  auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, pixelBytes);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel =
          &file[54 + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * 3];
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// A still picture twice as wide as high in red, with blue border bars around it.
nlohmann::json Scene() {
  auto picture = [](const char* name, int stamp) {
    return nlohmann::json{{"name", name},
                          {"stamp", stamp},
                          {"files", {{{"resourceId", 0}, {"library", ""}, {"name", name}, {"file", name}}}}};
  };
  nlohmann::json layer = {{"class", "DS_2D_Light"},
                          {"version", 3},
                          {"picture", {{"name", "red.bmp"}, {"stamp", 0}}},
                          {"camera",
                           {{"class", "DSM_Camera"},
                            {"version", 2},
                            {"motion", 0},
                            {"zoom", 100},
                            {"borderLink", {{"name", "blue.bmp"}, {"stamp", 1}}}}}};
  return {{"header", "KVR v 4.0.0"},
          {"root",
           {{"class", "DS_SlideShow_Light"},
            {"version", 1},
            {"slides",
             {{{"class", "DS_SlideContainer"},
               {"version", 2},
               {"name", "Only"},
               {"fadeIn", 0},
               {"showTime", 3600},
               {"layer", layer}}}}}},
          {"resources",
           {{"class", "DS_DocResManager"},
            {"version", 3},
            {"imageFiles", {picture("red.bmp", 0), picture("blue.bmp", 1)}}}}};
}

// The wallpaper program made once for the whole run, in a folder removed at the end.
class Wallpaper {
 public:
  Wallpaper() {
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH + 1, temp)) throw std::runtime_error("no temporary folder");
    folder_ = fs::path(temp) / (L"vivistra-monitors-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(folder_);
    WriteBmp(folder_ / L"red.bmp", 200, 100, 255, 0, 0);
    WriteBmp(folder_ / L"blue.bmp", 64, 64, 0, 0, 255);
    const fs::path document = folder_ / L"monitors.dds";
    scene::WriteFileAtomically(document, scene::CompileScene(Scene(), folder_));
    program_ = folder_ / L"Monitors.exe";
    const fs::path player = fs::path(testsupport::BinDirectory()) / L"Vivistra.exe";
    scene::PackWallpaper(Utf8(document), Utf8(program_), Utf8(player));
  }
  ~Wallpaper() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  Wallpaper(const Wallpaper&) = delete;
  Wallpaper& operator=(const Wallpaper&) = delete;

  const fs::path& program() const { return program_; }

 private:
  fs::path folder_;
  fs::path program_;
};

// Sets DWORD settings for one test and puts back what was there before.
class SettingsScope {
 public:
  SettingsScope(std::initializer_list<std::pair<const wchar_t*, DWORD>> values) {
    for (const auto& [name, value] : values) {
      DWORD before = 0;
      DWORD size = sizeof(before);
      const bool had = RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &before,
                                    &size) == ERROR_SUCCESS;
      saved_.push_back({name, had ? std::optional<DWORD>(before) : std::nullopt});
      RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof(value));
    }
  }
  ~SettingsScope() {
    for (const auto& [name, before] : saved_) {
      if (before) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &*before, sizeof(*before));
      } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name);
      }
    }
  }
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

 private:
  std::vector<std::pair<const wchar_t*, std::optional<DWORD>>> saved_;
};

std::vector<RECT> Monitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT rect, LPARAM context) noexcept -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(context)->push_back(*rect);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// What the screen shows at a point, as 0x00RRGGBB.
std::uint32_t ScreenPixel(POINT point) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

enum class Shade { Red, Blue, Other };

Shade ShadeAt(POINT point) {
  const std::uint32_t pixel = ScreenPixel(point);
  const int r = static_cast<int>(pixel >> 16 & 0xFF);
  const int g = static_cast<int>(pixel >> 8 & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  if (r > 160 && g < 90 && b < 90) return Shade::Red;
  if (b > 160 && r < 90 && g < 90) return Shade::Blue;
  return Shade::Other;
}

const char* Name(Shade shade) {
  return shade == Shade::Red ? "the picture" : shade == Shade::Blue ? "a border bar" : "something else";
}

struct Probe {
  const char* where;
  POINT point;
  Shade expected;
};

// The screen shows every probe's shade within the time, and still does a moment later.
void ExpectShades(const std::vector<Probe>& probes) {
  auto allMatch = [&] {
    for (const Probe& probe : probes) {
      if (ShadeAt(probe.point) != probe.expected) return false;
    }
    return true;
  };
  WaitUntil(allMatch, 15000);
  WaitUntil([] { return false; }, 300);
  for (const Probe& probe : probes) {
    EXPECT_EQ(Name(probe.expected), std::string(Name(ShadeAt(probe.point))))
        << probe.where << " at (" << probe.point.x << ", " << probe.point.y << ")";
  }
}

class TwoMonitors : public testing::Test {
 protected:
  static void SetUpTestSuite() { wallpaper_ = new Wallpaper(); }
  static void TearDownTestSuite() {
    delete wallpaper_;
    wallpaper_ = nullptr;
  }

  void SetUp() override {
    monitors_ = Monitors();
    const char* demanded = std::getenv("VIVISTRA_EXPECTED_MONITORS");
    if (monitors_.size() < 2) {
      if (demanded) FAIL() << "only " << monitors_.size() << " monitor(s), " << demanded << " expected";
      GTEST_SKIP() << "needs a desktop of two monitors (a virtual screen of two Xinerama screens)";
    }
    // Xvfb puts the second screen right of the first; the tests expect that layout.
    ASSERT_EQ(2u, monitors_.size());
    ASSERT_EQ(0, monitors_[0].left);
    ASSERT_EQ(0, monitors_[0].top);
    ASSERT_EQ(monitors_[0].right, monitors_[1].left);
  }

  // Starts the wallpaper with the settings and waits for its window.
  void Play(DWORD monitors, const std::vector<Probe>& probes) {
    const SettingsScope settings{{L"Show dialog", 0}, {L"\"PicPos\"", 1}, {L"Monitors", monitors}};
    FakeDesktop desktop;
    TestProcess player(wallpaper_->program().wstring(), L"");
    const HWND window = WaitForPlayerWindow(desktop.defView(), player, 15000);
    ASSERT_NE(nullptr, window) << "the player did not start";
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(monitors_[1].right, rect.right) << "the window covers both monitors";
    ExpectShades(probes);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(std::optional<DWORD>(0), player.WaitForExit(10000));
  }

  // Points of monitor `index` given as fractions of its width and height.
  POINT At(std::size_t index, double x, double y) const {
    const RECT& m = monitors_[index];
    return {m.left + static_cast<LONG>((m.right - m.left) * x),
            m.top + static_cast<LONG>((m.bottom - m.top) * y)};
  }
  // The row `offset` pixels above (negative) or below the picture's edge on monitor `index`,
  // in Fit, for a picture twice as wide as high that fills the monitor's width.
  POINT NearBar(std::size_t index, bool top, int offset) const {
    const RECT& m = monitors_[index];
    const int width = m.right - m.left;
    const int height = m.bottom - m.top;
    const int bar = (height - width / 2) / 2;
    const int edge = top ? bar : height - bar;
    return {m.left + width / 2, m.top + edge + offset};
  }

  static Wallpaper* wallpaper_;
  std::vector<RECT> monitors_;
};

Wallpaper* TwoMonitors::wallpaper_ = nullptr;

TEST_F(TwoMonitors, EachMonitorShowsThePictureWithBarsForItsOwnShape) {
  Play(1, {
              {"first monitor's centre", At(0, 0.5, 0.5), Shade::Red},
              {"second monitor's centre", At(1, 0.5, 0.5), Shade::Red},
              {"first monitor, above the picture", NearBar(0, true, -12), Shade::Blue},
              {"first monitor, top of the picture", NearBar(0, true, 12), Shade::Red},
              {"first monitor, below the picture", NearBar(0, false, 12), Shade::Blue},
              {"second monitor, above the picture", NearBar(1, true, -12), Shade::Blue},
              {"second monitor, top of the picture", NearBar(1, true, 12), Shade::Red},
              {"second monitor, bottom of the picture", NearBar(1, false, -12), Shade::Red},
              {"second monitor, below the picture", NearBar(1, false, 12), Shade::Blue},
          });
}

// Across both monitors the picture is fitted to the whole desktop: the second monitor shows its
// part of the one picture where, on its own, it would show a bar.
TEST_F(TwoMonitors, AcrossAllMonitorsOnePictureSpansBoth) {
  const RECT all{0, 0, monitors_[1].right, std::max(monitors_[0].bottom, monitors_[1].bottom)};
  const int width = all.right;
  const int height = all.bottom;
  const int pictureHeight = std::min(height, width / 2);
  const int top = (height - pictureHeight) / 2;
  Play(2, {
              {"the middle of the desktop", {width / 2, height / 2}, Shade::Red},
              {"second monitor where it would have a bar", NearBar(1, true, -12), Shade::Red},
              {"just inside the picture's top", {width / 2, top + 12}, Shade::Red},
          });
}

}  // namespace
