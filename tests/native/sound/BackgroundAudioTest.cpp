// Background audio on the recording sound device with a folder in memory: the names files are
// written under, never replacing a file that is there, and the playlist through completions,
// unrenderable files and the volume.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/recording/RecordingAudioDevice.h"
#include "base/WideString.h"
#include "sound/AudioFileName.h"
#include "sound/BackgroundAudio.h"

namespace {

using audio::recording::AudioCall;
using audio::recording::RecordingAudioDevice;
using Kind = AudioCall::Kind;

// Files by name, created new only; `planted` are there before and must stay as they are.
class MemoryFolder final : public sound::AudioFolder {
 public:
  // Creates a file only under an unused name. A planted name gives NameTaken, which lets the
  // caller try another. Every created name is recorded in `ours` so that RemoveAll deletes nothing
  // else. The returned path is the name behind a fixed prefix, which tests strip off again.
  Result CreateNew(std::u16string_view name, std::span<const std::uint8_t> bytes,
                   std::u16string& path) override {
    if (failWrites) return Result::Failed;
    if (files.contains(std::u16string(name))) return Result::NameTaken;
    files[std::u16string(name)] = {bytes.begin(), bytes.end()};
    ours.push_back(std::u16string(name));
    path = u"T:\\ours\\" + std::u16string(name);
    return Result::Created;
  }
  void RemoveAll() override {
    for (const auto& name : ours) files.erase(name);
    ours.clear();
  }

  std::map<std::u16string, std::vector<std::uint8_t>> files;
  std::vector<std::u16string> ours;
  bool failWrites = false;
};

// fileName is set to a fixed text so that a test can tell it apart from file.name. The three
// default bytes keep the entry from being skipped as empty.
std::shared_ptr<DS_AudioFile> Entry(const std::u16string& name, std::vector<std::uint8_t> bytes = {1, 2, 3}) {
  auto file = std::make_shared<DS_AudioFile>();
  file->fileName = u"editor name";
  file->file.name = name;
  file->file.bytes = std::move(bytes);
  return file;
}

TEST(AudioFileName, StaysAPlainNameInOurFolder) {
  const std::u16string longName(300, u'x');
  struct Case {
    std::u16string stored, expected;
  };
  // In these cases the number 7 only appears when no usable name is left, for example with a
  // reserved device name, an empty name or "..", and ".wav" is used when there is no extension.
  // The ".exe" extension is dropped, a dot inside the stem becomes "_", and characters that are
  // not allowed are removed. Long names are cut to 64 characters, extension included.
  const Case cases[] = {
      {u"C:\\Music\\Rain.wav", u"Rain.wav"},
      {u"..\\..\\x", u"x"},
      {u"a/../../b.wav", u"b.wav"},
      {u"CON", u"audio-7.wav"},
      {u"nul.wav", u"audio-7.wav"},
      {u"dir\\com1.mp3", u"audio-7.mp3"},
      {u"x.wav:s", u"x.wav"},
      {u"", u"audio-7.wav"},
      {u"..", u"audio-7.wav"},
      {u".hidden.wav", u"hidden.wav"},
      {u"tune.exe", u"tune"},
      {u"song.exe.wav", u"song_exe.wav"},
      {u"Song Name.MID", u"Song Name.MID"},
      {u"s\u00e9ance<>|?*\".wma", u"sance.wma"},
      {u"trailing. . ", u"trailing"},
      {longName, std::u16string(64, u'x')},
      {longName + u".mp3", std::u16string(60, u'x') + u".mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::Utf16ToUtf8(c.stored));
    // Both sides are compared as UTF-8 so that a failure message prints readable text.
    EXPECT_EQ(base::Utf16ToUtf8(c.expected), base::Utf16ToUtf8(sound::AudioFileName(c.stored, 7)));
  }
}

TEST(AudioFileName, NumberedNamesKeepTheLimitAndTheExtension) {
  EXPECT_EQ(u"a (2).wav", sound::NumberedFileName(u"a.wav", 2));
  EXPECT_EQ(u"x (3)", sound::NumberedFileName(u"x", 3));
  // 60 x's plus ".mp3" already reach 64 characters. Adding " (12)" would go over, so the stem is
  // shortened until the whole name is back at 64.
  const std::u16string numbered = sound::NumberedFileName(std::u16string(60, u'x') + u".mp3", 12);
  EXPECT_EQ(64u, numbered.size());
  EXPECT_TRUE(numbered.ends_with(u" (12).mp3"));
}

TEST(BackgroundAudio, ExtractionNeverReplacesAFileAndLetsTheDocumentKeepItsName) {
  RecordingAudioDevice device;
  MemoryFolder folder;
  folder.files[u"a.wav"] = {9, 9};
  sound::BackgroundAudio background(&device, &folder);
  // The first two entries both reduce to "a.wav", which is planted. They therefore get " (2)" and
  // " (3)" in order, and the empty third entry is neither written nor listed.
  const std::vector<std::shared_ptr<DS_AudioFile>> files = {Entry(u"C:\\x\\a.wav", {1}), Entry(u"a.wav", {2}),
                                                            Entry(u"empty.wav", {})};
  background.Start(files);
  EXPECT_EQ((std::vector<std::uint8_t>{9, 9}), folder.files[u"a.wav"]);
  EXPECT_EQ((std::vector<std::uint8_t>{1}), folder.files[u"a (2).wav"]);
  EXPECT_EQ((std::vector<std::uint8_t>{2}), folder.files[u"a (3).wav"]);
  EXPECT_EQ((std::vector<std::u16string>{u"T:\\ours\\a (2).wav", u"T:\\ours\\a (3).wav"}),
            background.playlist());
  // Extraction does not overwrite the name stored in the document.
  EXPECT_EQ(u"C:\\x\\a.wav", files[0]->file.name);
  EXPECT_FALSE(folder.files.contains(u"empty.wav")) << "an entry without bytes is skipped";

  background.Release();
  // Release deletes only what was created, through RemoveAll. Its last device call has to be the
  // graph release.
  EXPECT_EQ(1u, folder.files.size()) << "only the planted file stays";
  EXPECT_EQ(Kind::ReleaseGraph, device.calls().back().kind);
}

struct PlaylistCase {
  const char* name;
  std::vector<std::u16string> files;
  std::vector<std::u16string> unrenderable;
  int completions;
  // Every file the graph is asked to play, in order, a restart repeating the one in the graph.
  std::vector<std::u16string> asked;
  bool stopped;
};

class Playlist : public testing::TestWithParam<PlaylistCase> {};

TEST_P(Playlist, PlaysInOrderThroughCompletions) {
  const PlaylistCase& c = GetParam();
  RecordingAudioDevice device;
  MemoryFolder folder;
  for (const auto& name : c.unrenderable) device.MakeUnrenderable(u"T:\\ours\\" + name);
  sound::BackgroundAudio background(&device, &folder);
  std::vector<std::shared_ptr<DS_AudioFile>> files;
  for (const auto& name : c.files) files.push_back(Entry(name));
  background.Start(files);
  for (int i = 0; i < c.completions; ++i) {
    // An event code other than completion is queued first and must not move the playlist.
    device.QueueGraphEvent(2);  // other events change nothing
    device.QueueGraphEvent(audio::kGraphComplete);
    background.OnGraphEvents();
  }
  std::vector<std::u16string> asked;
  for (const auto& path : device.PlayedFiles())
    asked.push_back(path.substr(std::u16string(u"T:\\ours\\").size()));
  EXPECT_EQ(c.asked, asked);
  EXPECT_EQ(c.stopped, background.stopped());
  EXPECT_EQ(!c.files.empty(), device.graphExists()) << "the graph is made only for a file to play";
}

// Traced cases: with one file, each of the two completions restarts it, so it is asked three
// times. With a, b and c where b cannot be rendered, the first completion asks for b and moves
// straight on to c, and the second wraps round to a. When nothing can be rendered, each file is
// asked once and the player stops, and later completions ask for nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Playlist,
    testing::Values(PlaylistCase{"Empty", {}, {}, 2, {}, false},
                    PlaylistCase{"OneFileRestarts", {u"a.wav"}, {}, 2, {u"a.wav", u"a.wav", u"a.wav"}, false},
                    PlaylistCase{"TwoFilesAlternate",
                                 {u"a.wav", u"b.wav"},
                                 {},
                                 3,
                                 {u"a.wav", u"b.wav", u"a.wav", u"b.wav"},
                                 false},
                    PlaylistCase{"UnrenderableIsPassedOver",
                                 {u"a.wav", u"b.wav", u"c.wav"},
                                 {u"b.wav"},
                                 2,
                                 {u"a.wav", u"b.wav", u"c.wav", u"a.wav"},
                                 false},
                    PlaylistCase{"AllUnrenderableStop",
                                 {u"a.wav", u"b.wav"},
                                 {u"a.wav", u"b.wav"},
                                 3,
                                 {u"a.wav", u"b.wav"},
                                 true}),
    [](const testing::TestParamInfo<PlaylistCase>& info) { return info.param.name; });

TEST(BackgroundAudio, SilentUntilTheVolumesAreAppliedAndThenOnTheScale) {
  RecordingAudioDevice device;
  MemoryFolder folder;
  sound::BackgroundAudio background(&device, &folder);
  background.Start(std::vector{Entry(u"a.wav")});
  background.SetVolume(50, false);
  background.SetVolume(50, true);
  background.SetVolume(0, false);
  std::vector<std::int32_t> volumes;
  for (const AudioCall& call : device.CallsOf(Kind::GraphVolume)) volumes.push_back(call.value);
  // The recorded GraphVolume values must match this sequence exactly, in call order.
  EXPECT_EQ((std::vector<std::int32_t>{-10000, -2000, -10000, -4000}), volumes);
}

TEST(BackgroundAudio, AFailedWriteSkipsTheEntry) {
  RecordingAudioDevice device;
  MemoryFolder folder;
  folder.failWrites = true;
  sound::BackgroundAudio background(&device, &folder);
  background.Start(std::vector{Entry(u"a.wav")});
  // A failed write leaves the playlist empty, so no graph is created.
  EXPECT_TRUE(background.playlist().empty());
  EXPECT_FALSE(device.graphExists());
}

}  // namespace
