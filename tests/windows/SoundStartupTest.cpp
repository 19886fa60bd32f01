// The player with sounds and background audio whose stored names are hostile: it runs, ends
// with exit code 0, writes only into a folder of its own under the temporary folder while it
// runs, and leaves no file of its own and every planted file as it was.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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
using nlohmann::json;
using testsupport::FakeDesktop;
using testsupport::TestProcess;

// Converts through the path's UTF-16 form: each wchar_t unit is copied into a u16string and handed
// to base::Utf16ToUtf8, giving the UTF-8 text that the scene tools take.
std::string Utf8(const fs::path& path) {
  const std::wstring wide = path.wstring();
  return base::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

// GetTempPathW returns the length without the terminating null, so the wstring holds exactly the
// path, trailing backslash included; a failed call returns 0 and yields an empty path.
fs::path TempPath() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  return fs::path(std::wstring(temp, length));
}

// Appends the low `size` bytes of value, least significant first, as WAV fields are little-endian:
// Put(b, 0x1234, 2) pushes 0x34 then 0x12.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A quiet square wave of `count` samples, 8-bit mono at 11,025 Hz.
std::vector<std::uint8_t> SmallWav(std::uint32_t count) {
  // The header is 44 bytes, and the RIFF size is 36 + count, the file size less the 8 bytes of
  // "RIFF" and the size field itself; SmallWav(4000) is therefore 4044 bytes.
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  Put(file, 36 + count, 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<std::uint8_t>(c));
  // The fmt chunk in order: chunk size 16, PCM format 1, one channel, 11025 samples a second,
  // 11025 bytes a second (one byte a sample), block align 1, 8 bits.
  for (const auto& [value, size] : std::vector<std::pair<std::uint32_t, int>>{
           {16, 4}, {1, 2}, {1, 2}, {11025, 4}, {11025, 4}, {1, 2}, {8, 2}}) {
    Put(file, value, size);
  }
  for (char c : std::string("data")) file.push_back(static_cast<std::uint8_t>(c));
  Put(file, count, 4);
  // Samples swing between 136 and 120, 8 either side of the 8-bit midpoint 128, and flip every 20
  // samples: a 40-sample period, about 276 Hz at 11025 Hz.
  for (std::uint32_t i = 0; i < count; ++i)
    file.push_back(static_cast<std::uint8_t>((i / 20) % 2 ? 120 : 136));
  return file;
}

// Folders the player with this process id made for its audio files.
std::vector<fs::path> AudioFoldersOf(DWORD process) {
  std::vector<fs::path> found;
  // The trailing dash keeps process 12 from matching the folders of process 123.
  const std::wstring prefix = L"vivistra-audio-" + std::to_wstring(process) + L"-";
  std::error_code error;
  // With the error_code overload, an unreadable temporary folder ends the loop with no entries
  // instead of throwing.
  for (const auto& entry : fs::directory_iterator(TempPath(), error)) {
    if (entry.path().filename().wstring().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

// Reads the whole file as bytes; a missing file gives an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundStartup, HostileAudioNamesStayInOurFolderWhichGoesAtExit) {
  // Named after this test's process id so that concurrent runs do not share a work folder.
  const fs::path work = TempPath() / (L"vivistra-sound-startup-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(work / L"sounds");
  // Every hostile name points at this file, and its text is checked again once the player has
  // exited.
  const fs::path planted = TempPath() / L"planted.wav";
  std::ofstream(planted, std::ios::binary) << "PLANTED";
  std::ofstream(work / L"sounds" / L"loop.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(SmallWav(4000).data()), 4000 + 44);
  // 22050 samples is two seconds at 11025 Hz, so these bytes differ from loop.wav's 4000-sample
  // file.
  const std::vector<std::uint8_t> tune = SmallWav(22050);
  std::ofstream(work / L"sounds" / L"tune.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));

  // The old way wrote into the temporary folder itself, under the name after the last
  // backslash, and played a file that exists under the stored name.
  const std::vector<std::string> hostile = {
      "..\\..\\planted.wav",          "C:\\x\\..\\planted.wav", Utf8(planted), "CON", "x.wav:s", "",
      std::string(300, 'n') + ".wav", "a/../../planted.wav"};
  json audioFiles = json::array();
  // Each hostile string serves as both the entry's fileName and its inner name, with bytes from
  // sounds/tune.wav, so every extracted file must equal tune.wav.
  for (const std::string& name : hostile) {
    audioFiles.push_back({{"fileName", name}, {"file", {{"name", name}, {"file", "sounds/tune.wav"}}}});
  }
  // This entry names no byte source, so no file is expected for it: the count below is
  // hostile.size(), 8, not 9.
  audioFiles.push_back({{"fileName", "empty"}, {"file", {{"name", "planted.wav"}}}});  // no bytes
  // The sound's wavLink name and stamp match the otherFiles resource that carries sounds/loop.wav.
  const json sound = {{"class", "DS_WAV_Constructor"},
                      {"version", 1},
                      {"wavLink", {{"name", "loop.wav"}, {"stamp", 1}}},
                      {"base", {{"class", "DS_Sound_Ctrl"}, {"version", 2}, {"playMode", 0}}}};
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root",
       {{"slides", json::array({{{"soundConstructors", json::array({sound})}}})},
        {"audioFiles", audioFiles}}},
      {"resources",
       {{"otherFiles",
         json::array({{{"name", "loop.wav"},
                       {"stamp", 1},
                       {"files", json::array({{{"name", "loop.wav"}, {"file", "sounds/loop.wav"}}})}}})}}}};
  const fs::path documentPath = work / L"sounds.dds";
  // Compiled with work as the base, so the relative "sounds/..." paths resolve under it.
  scene::WriteFileAtomically(documentPath, scene::CompileScene(scene, work));
  const fs::path packed = work / L"Sounds.exe";
  scene::PackWallpaper(Utf8(documentPath), Utf8(packed),
                       Utf8(fs::path(testsupport::BinDirectory()) / L"Vivistra.exe"));

  {
    // Scoped so that the desktop and the player are gone before the planted file is checked and
    // the work folder is removed.
    FakeDesktop desktop;
    TestProcess player(packed.wstring(), L"");
    const HWND window = testsupport::WaitForPlayerWindow(desktop.defView(), player, 15000);
    ASSERT_NE(nullptr, window) << "the player did not start";
    // A predicate that never holds turns WaitUntil into a plain three-second wait, giving the
    // player time to write its audio files.
    testsupport::WaitUntil([] { return false; }, 3000);
    ASSERT_TRUE(player.IsRunning());
    const std::vector<fs::path> folders = AudioFoldersOf(player.id());
    ASSERT_EQ(1u, folders.size()) << "one folder of its own while it runs";
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folders[0])) {
      ++files;
      // Bytes must come through unchanged; loop.wav is no audioFiles entry, so no file is expected
      // for it here.
      EXPECT_EQ(Contents(work / L"sounds" / L"tune.wav"), Contents(entry.path()));
      // The 304-character name (300 'n' plus ".wav") must come out at 64 characters or fewer.
      EXPECT_LE(entry.path().filename().wstring().size(), 64u);
    }
    EXPECT_EQ(hostile.size(), files) << "every entry with bytes, each under a name of its own";
    PostMessageW(window, WM_CLOSE, 0, 0);
    // Compared as an optional, so only an exit with code 0 within ten seconds passes.
    EXPECT_EQ(std::optional<DWORD>(0), player.WaitForExit(10000));
    EXPECT_TRUE(AudioFoldersOf(player.id()).empty()) << "our files and folder go at exit";
  }
  EXPECT_EQ("PLANTED", Contents(planted));
  std::error_code ignored;
  // Errors are ignored so that cleanup cannot fail the test.
  fs::remove(planted, ignored);
  fs::remove_all(work, ignored);
}

}  // namespace
