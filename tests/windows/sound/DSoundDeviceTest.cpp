// The sound device on DirectSound and DirectShow under Wine (ALSA's null device): the primary
// volume read back through mute and unmute and restored at exit, a buffer that loops until it
// is stopped, the background graph playing A, B, A through WM_APP to a window, and our audio
// folder, which never replaces a file and leaves nothing behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Volume.h"
#include "audio/WavReader.h"
#include "audio/dsound/DSoundDevice.h"
#include "base/DebugLog.h"
#include "sound/BackgroundAudio.h"
#include "sound/win32/TempAudioFolder.h"
#include "support/TestProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WaitUntil;

void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  // Little-endian, low byte first: Put(bytes, 0x1234, 2) appends 0x34, 0x12.
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A sine tone: 16-bit mono at 22,050 Hz.
std::vector<std::uint8_t> ToneWav(double seconds, double frequency) {
  // 0.1 s gives 2205 samples and 4410 data bytes.
  const auto count = static_cast<std::uint32_t>(seconds * 22050);
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after its own field: the 36 header bytes that follow plus the
  // data.
  Put(file, 36 + count * 2, 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<std::uint8_t>(c));
  // A 16-byte fmt chunk: PCM (1), one channel, 22050 Hz, 44100 bytes a second (22050 x 2), blocks
  // of 2 bytes, 16 bits.
  Put(file, 16, 4);
  Put(file, 1, 2);
  Put(file, 1, 2);
  Put(file, 22050, 4);
  Put(file, 44100, 4);
  Put(file, 2, 2);
  Put(file, 16, 2);
  for (char c : std::string("data")) file.push_back(static_cast<std::uint8_t>(c));
  Put(file, count * 2, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    // An amplitude of 8000 stays well inside int16.
    const double value = 8000 * std::sin(2 * 3.14159265358979 * frequency * i / 22050);
    // Going through int16_t keeps a negative sample's two's-complement low 16 bits, so -1 is
    // written as FF FF.
    Put(file, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
  }
  return file;
}

// A hidden top-level window for the device and the graph's events; WM_APP calls `onEvent`.
class EventWindow {
 public:
  // `this` goes in as the creation parameter so Procedure can store it; when a later test
  // registers the class again, RegisterClassW fails and the window uses the class already
  // registered under that name.
  EventWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VivistraSoundTestWindow";
    RegisterClassW(&windowClass);
    handle_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 64, 64, nullptr,
                              nullptr, windowClass.hInstance, this);
  }
  ~EventWindow() { DestroyWindow(handle_); }
  EventWindow(const EventWindow&) = delete;
  EventWindow& operator=(const EventWindow&) = delete;

  HWND handle() const { return handle_; }
  std::function<void()> onEvent;

 private:
  // Messages that come before WM_NCCREATE find no pointer stored, hence the null check; exceptions
  // from onEvent are swallowed because the procedure is noexcept and one leaving it would
  // terminate the program.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<EventWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_APP && self && self->onEvent) {
      try {
        self->onEvent();
      } catch (...) {
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND handle_ = nullptr;
};

TEST(DSoundDevice, PrimaryVolumeFollowsMuteAndIsRestoredAtExit) {
  EventWindow window;
  audio::dsound::DSoundDevice device;
  ASSERT_TRUE(device.Create(window.handle())) << "the test environment has ALSA's null device";
  // The second Create must also succeed with the device already made.
  EXPECT_TRUE(device.Create(window.handle())) << "a second call finds the device there";
  const std::optional<std::int32_t> original = device.PrimaryVolume();
  ASSERT_TRUE(original);
  struct Step {
    int volume;
    bool muted;
    std::int32_t expected;
  };
  // The expected primary volumes, in hundredths of a decibel: muted gives -10000 at any level, 0
  // gives -5000, 37 gives -3150, 100 gives 0.
  for (const Step step : {Step{100, true, -10000}, Step{37, false, -3150}, Step{0, false, -5000},
                          Step{50, true, -10000}, Step{100, false, 0}}) {
    device.SetMasterVolume(audio::MasterVolume(step.volume, step.muted));
    EXPECT_EQ(std::optional(step.expected), device.PrimaryVolume())
        << step.volume << (step.muted ? " muted" : "");
  }
  // Restoring after a silent setting shows RestorePrimaryBuffer puts back the value read before
  // any change, not the last one set.
  device.SetMasterVolume(-10000);
  device.RestorePrimaryBuffer();
  EXPECT_EQ(original, device.PrimaryVolume());
}

TEST(DSoundDevice, ABufferLoopsUntilStoppedAndAOneShotEnds) {
  EventWindow window;
  audio::dsound::DSoundDevice device;
  ASSERT_TRUE(device.Create(window.handle()));
  const std::vector<std::uint8_t> file = ToneWav(0.1, 440);
  const audio::WavResult wav = audio::ReadWav(file);
  ASSERT_TRUE(wav.ok) << wav.error;
  const audio::SoundBufferPtr buffer = device.CreateBuffer(wav.wav.format, wav.wav.samples);
  ASSERT_TRUE(buffer);
  buffer->SetVolume(audio::SoundVolume(30));
  buffer->SetPan(audio::SoundPan(80));
  ASSERT_TRUE(buffer->Rewind());
  buffer->Play(true);
  EXPECT_TRUE(buffer->IsPlaying());
  Sleep(600);  // six times the sound's length
  EXPECT_TRUE(buffer->IsPlaying()) << "a looping buffer plays on";
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());

  ASSERT_TRUE(buffer->Rewind());
  buffer->Play(false);
  // Three seconds is thirty times the one-shot's 0.1 s.
  EXPECT_TRUE(WaitUntil([&] { return !buffer->IsPlaying(); }, 3000)) << "a one-shot ends by itself";
}

// Pausing stops what plays and nothing else; resuming plays the looping sound on in a loop,
// and leaves a stopped one stopped.
TEST(DSoundDevice, PausedSoundsPlayOnAfterResumeAndStoppedOnesStayStopped) {
  EventWindow window;
  audio::dsound::DSoundDevice device;
  ASSERT_TRUE(device.Create(window.handle()));
  const audio::WavResult wav = audio::ReadWav(ToneWav(0.1, 440));
  ASSERT_TRUE(wav.ok) << wav.error;
  const audio::SoundBufferPtr looping = device.CreateBuffer(wav.wav.format, wav.wav.samples);
  const audio::SoundBufferPtr silent = device.CreateBuffer(wav.wav.format, wav.wav.samples);
  // Not const, because the test releases it while paused.
  audio::SoundBufferPtr gone = device.CreateBuffer(wav.wav.format, wav.wav.samples);
  ASSERT_TRUE(looping && silent && gone);
  looping->Play(true);
  gone->Play(true);

  device.PauseSounds();
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_FALSE(gone->IsPlaying());
  gone.reset();  // released while paused: resuming must not reach it
  Sleep(300);
  EXPECT_FALSE(looping->IsPlaying()) << "a paused sound must stay quiet";

  device.ResumeSounds();
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(silent->IsPlaying()) << "a sound that was not playing must not start";
  Sleep(400);  // four times the sound's length
  EXPECT_TRUE(looping->IsPlaying()) << "the resumed sound must loop again";

  // Nothing is paused now, so a second resume must leave the stopped sound stopped.
  device.ResumeSounds();  // nothing left to resume
  EXPECT_FALSE(silent->IsPlaying());
  looping->Stop();
}

TEST(DSoundDevice, TheGraphPlaysABAThroughWmApp) {
  // Static so the sink lambda can reach it without capturing anything; cleared because a repeated
  // run of the test reuses it.
  static std::vector<std::string> lines;
  lines.clear();
  base::SetDebugLogEnabled(true);
  base::SetDebugLogSink([](std::string_view line) { lines.emplace_back(line); });
  {
    EventWindow window;
    audio::dsound::DSoundDevice device;
    ASSERT_TRUE(device.Create(window.handle()));
    // The graph's events arrive at this window as WM_APP, and onEvent passes them to
    // BackgroundAudio.
    device.SetGraphWindow(window.handle(), WM_APP);
    sound::TempAudioFolder folder;
    sound::BackgroundAudio background(&device, &folder);
    window.onEvent = [&] { background.OnGraphEvents(); };
    std::vector<std::shared_ptr<DS_AudioFile>> files;
    for (const char16_t* name : {u"first.wav", u"second.wav"}) {
      auto file = std::make_shared<DS_AudioFile>();
      file->file.name = name;
      // Both files hold the same tone; only their names tell them apart in the log lines.
      file->file.bytes = ToneWav(0.15, 600);
      files.push_back(file);
    }
    background.Start(files);
    background.SetVolume(100, false);
    // Counts the log lines that announce a file; three means A, B and the wrap back to A.
    const auto played = [&] {
      return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("background audio: playing");
      });
    };
    EXPECT_TRUE(WaitUntil([&] { return played() >= 3; }, 15000)) << played() << " files played";
    background.Release();
    // After Release the folder either was never made (empty path) or is gone.
    EXPECT_TRUE(folder.folder().empty() || !fs::exists(folder.folder()));
  }
  // The block above has already destroyed the window and device, so nothing logs into `lines`
  // while it is read.
  base::SetDebugLogSink(nullptr);
  base::SetDebugLogEnabled(false);
  std::vector<std::string> order;
  for (const std::string& line : lines) {
    if (!line.starts_with("background audio: playing")) continue;
    // Lines naming neither file are kept whole so a failure shows them.
    order.push_back(line.find("first.wav") != std::string::npos    ? "A"
                    : line.find("second.wav") != std::string::npos ? "B"
                                                                   : line);
  }
  ASSERT_GE(order.size(), 3u);
  // Only the first three are compared, since more may play before Release.
  EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}),
            std::vector<std::string>(order.begin(), order.begin() + 3));
}

TEST(TempAudioFolder, CreatesNewOnlyAndRemovesOnlyItsOwnFiles) {
  sound::TempAudioFolder folder;
  std::u16string path;
  ASSERT_EQ(sound::AudioFolder::Result::Created,
            folder.CreateNew(u"a.wav", std::vector<std::uint8_t>{1, 2}, path));
  // The u16 path is widened unit by unit to build the filesystem path.
  const fs::path ours(std::wstring(path.begin(), path.end()));
  EXPECT_EQ(fs::path(folder.folder()), ours.parent_path());
  const fs::path planted = ours.parent_path() / L"planted.wav";
  // Written straight to disk, not through the folder, so the folder did not make it.
  std::ofstream(planted, std::ios::binary) << "PLANTED";
  // A name that exists, whether planted or its own, gives NameTaken and the file is not replaced.
  EXPECT_EQ(sound::AudioFolder::Result::NameTaken,
            folder.CreateNew(u"planted.wav", std::vector<std::uint8_t>{9}, path));
  EXPECT_EQ(sound::AudioFolder::Result::NameTaken,
            folder.CreateNew(u"a.wav", std::vector<std::uint8_t>{9}, path));
  // A parent step, a separator, a stream colon and the empty name each give Failed.
  for (const char16_t* name : {u"..\\x.wav", u"a/b.wav", u"x.wav:s", u""}) {
    EXPECT_EQ(sound::AudioFolder::Result::Failed, folder.CreateNew(name, std::vector<std::uint8_t>{9}, path));
  }
  std::ifstream in(planted, std::ios::binary);
  EXPECT_EQ("PLANTED", std::string(std::istreambuf_iterator<char>(in), {}));
  // Closed before the removals below, since an open handle can keep Windows from deleting the
  // file.
  in.close();

  const fs::path where = folder.folder();
  // Must delete only the files it created, so the planted one survives.
  folder.RemoveAll();
  EXPECT_FALSE(fs::exists(ours));
  EXPECT_TRUE(fs::exists(planted)) << "a file that is not ours stays";
  fs::remove(planted);
  // The test removes the planted file and the folder itself, which RemoveAll left because it was
  // not empty.
  fs::remove(where);
}

}  // namespace
