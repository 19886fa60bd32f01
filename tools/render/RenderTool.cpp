// The render tool's run: the player started on a hidden window, then frame moves up to each
// wanted time and one frame rendered and saved for each.
#include "tools/render/RenderTool.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/WideString.h"
#include "document/DocumentError.h"
#include "gfx/d3d9/DeviceHost.h"
#include "objects3d/LocalClock.h"
#include "player/DS_Player.h"
#include "resources/DS_DocResManager.h"
#include "tools/render/ContactSheet.h"
#include "tools/render/DocumentFile.h"
#include "tools/render/FrameCapture.h"
#include "tools/render/FrameSchedule.h"
#include "tools/render/HiddenWindow.h"
#include "tools/render/ProgramLibraryOpener.h"
#include "tools/render/RenderArguments.h"
#include "tools/render/RenderPlatform.h"

namespace render {
namespace {

namespace fs = std::filesystem;

int Fail(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  return 1;
}

std::string DocumentFailure(const std::string& document, const std::string& why) {
  return "vivistra-render: " + document + ": cannot read the document: " + why;
}

fs::path PathOf(const std::string& utf8) {
  return fs::path(base::Utf8ToUtf16(utf8));
}

// The player and its device host, as the program holds them: the player goes first, with
// everything it made on the device, then the document's resources, then the device.
struct PlayerSystem {
  PlayerSystem() : host(player), player(false) {}
  ~PlayerSystem() {
    player.DeleteDocument();
    DS_DocResManager::SetCurrent(nullptr);
  }
  PlayerSystem(const PlayerSystem&) = delete;
  PlayerSystem& operator=(const PlayerSystem&) = delete;

  gfx::d3d9::DeviceHost host;
  DS_Player player;  // no desktop icons: only the wallpaper is drawn
};

// The program whose own resources the document sees: the wallpaper program itself, or for a
// document file the player it would be packed into.
fs::path ProgramOf(const fs::path& document) {
  if (IsProgramFile(document)) return fs::absolute(document);
  wchar_t self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(std::wstring(self, length)).parent_path() / L"Vivistra.exe";
}

int Render(const RenderArguments& arguments, std::vector<std::uint8_t> document) {
  const fs::path outDir = PathOf(arguments.outDir);
  std::error_code error;
  fs::create_directories(outDir, error);
  if (!fs::is_directory(outDir, error))
    return Fail("vivistra-render: " + arguments.outDir + ": cannot create the folder");

  // Clocks show the asked time for the whole run, so that renders are reproducible.
  struct LocalTimeOverride {
    explicit LocalTimeOverride(const std::optional<objects3d::LocalTime>& time) {
      if (time) objects3d::SetLocalClock(std::make_shared<objects3d::FixedLocalClock>(time));
    }
    ~LocalTimeOverride() { objects3d::SetLocalClock(nullptr); }
    LocalTimeOverride(const LocalTimeOverride&) = delete;
    LocalTimeOverride& operator=(const LocalTimeOverride&) = delete;
  } localTime(arguments.localTime);

  HiddenWindow window(arguments.width, arguments.height);
  if (!window.handle()) return Fail("vivistra-render: cannot create the device window");
  auto system = std::make_unique<PlayerSystem>();
  RenderPlatform platform(system->host, window.handle(), arguments.width, arguments.height,
                          std::move(document),
                          std::make_shared<ProgramLibraryOpener>(ProgramOf(PathOf(arguments.document))),
                          static_cast<int>(arguments.mode));
  bool started = false;
  try {
    started = system->player.Start(platform);
  } catch (const DocumentError& e) {
    return Fail(DocumentFailure(arguments.document, e.what()));
  }
  const std::string size = std::to_string(arguments.width) + "x" + std::to_string(arguments.height);
  if (platform.deviceFailed() || !system->host.device()) {
    return Fail("vivistra-render: cannot create a Direct3D 9 device for " + size +
                " frames (it needs bump environment mapping and V8U8 textures)");
  }
  if (!started) return Fail("vivistra-render: the player did not start");

  // Every frame the clock moves is drawn, as the player draws it, so that what advances while it
  // draws (the falling code) shows as it does on the desktop; only the wanted frames are saved.
  FrameSchedule clock;
  std::optional<ContactSheet> sheet;
  if (arguments.sheetColumns != 0) {
    sheet.emplace(arguments.sheetColumns, arguments.sheetRows, arguments.width, arguments.height);
  }
  std::uint32_t index = 0;
  for (const RenderTime& time : arguments.times) {
    bool drawn = false;
    clock.AdvanceTo(time.seconds, [&](double t) {
      system->player.OnFrameMove(t);
      system->player.OnFrameRender();
      drawn = true;
    });
    if (!drawn) system->player.OnFrameRender();
    if (sheet) {
      try {
        sheet->Place(index++, ReadBackBuffer(*system->host.device()), time.text);
      } catch (const std::exception& e) {
        return Fail("vivistra-render: the frame at " + time.text + " s: " + e.what());
      }
      continue;
    }
    const std::string name = "frame-" + time.text + ".png";
    try {
      WriteBackBufferPng(*system->host.device(), outDir / name);
    } catch (const std::exception& e) {
      return Fail("vivistra-render: " + (fs::path(arguments.outDir) / name).string() + ": " + e.what());
    }
  }
  if (sheet) {
    const std::string name = "sheet.png";
    try {
      WritePng(sheet->picture(), outDir / name);
    } catch (const std::exception& e) {
      return Fail("vivistra-render: " + (fs::path(arguments.outDir) / name).string() + ": " + e.what());
    }
  }
  return 0;
}

}  // namespace

int RunRenderTool(const std::vector<std::string>& args) {
  try {
    const RenderArguments arguments = ParseRenderArguments(args);
    std::vector<std::uint8_t> document;
    try {
      document = ReadDocumentFile(PathOf(arguments.document));
    } catch (const std::exception& e) {
      return Fail(DocumentFailure(arguments.document, e.what()));
    }
    return Render(arguments, std::move(document));
  } catch (const ArgumentError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(std::string("vivistra-render: ") + e.what());
  }
}

}  // namespace render
