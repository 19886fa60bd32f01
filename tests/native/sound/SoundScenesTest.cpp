// Our sounds as the program ships them: the default wallpaper's chime on its first slide and
// its ambient loop, the sounds example, and the generated files themselves (the library's
// chime, and a loop whose end runs into its start without a step).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/WavReader.h"
#include "audio/recording/RecordingAudioDevice.h"
#include "player/ExampleSceneFixture.h"
#include "sound/DS_WAV_Constructor.h"

namespace {

using audio::recording::AudioCall;
using Kind = AudioCall::Kind;

// Installs its own recording device for each test's lifetime and clears it in the destructor, so
// the current device never points at a destroyed member.
class SoundScenes : public ExampleSceneFixture {
 protected:
  SoundScenes() { audio::SetCurrentDevice(&sound); }
  ~SoundScenes() override { audio::SetCurrentDevice(nullptr); }

  // The sound at an index on a slide, as a WAV sound; at() throws on a bad index, and the
  // reference dynamic_cast throws std::bad_cast if it is another kind.
  static const DS_WAV_Constructor& Wav(const DS_SlideContainer& slide, std::size_t index) {
    return dynamic_cast<const DS_WAV_Constructor&>(slide.runtimeSounds.at(index)->sound());
  }

  audio::recording::RecordingAudioDevice sound;
};

// Pairs of bytes as little-endian 16-bit samples, dropping an odd last byte: 0x34, 0x12 gives
// 0x1234, and 0x00, 0xFF gives 0xFF00, which the cast makes -256.
std::vector<std::int16_t> Samples16(const audio::WavData& wav) {
  std::vector<std::int16_t> samples(wav.samples.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(wav.samples[2 * i] | wav.samples[2 * i + 1] << 8);
  return samples;
}

TEST_F(SoundScenes, TheDefaultWallpaperChimesOnItsFirstSlideAndCarriesTheAmbientLoop) {
  Load(ResFile("default-scene.json"));
  const DS_SlideContainer& first = *root->slides.at(0);
  ASSERT_EQ(1u, first.runtimeSounds.size());
  const DS_WAV_Constructor& chime = Wav(first, 0);
  EXPECT_EQ(u"common_res.dll", chime.wavLink.Name());
  EXPECT_EQ(140, chime.wavLink.Stamp());
  EXPECT_EQ(1u, chime.playMode.Value());
  EXPECT_EQ(20u, chime.minimumInterval.Value());
  EXPECT_EQ(45u, chime.maximumInterval.Value());
  EXPECT_EQ(70u, chime.volume.Value());
  ASSERT_TRUE(chime.buffer()) << "the library's chime is a WAV we accept";
  // The chime's volume 70 appears as the first volume call the device recorded.
  EXPECT_EQ(-1500, sound.CallsOf(Kind::Volume).at(0).value);

  ASSERT_EQ(1u, root->audioFiles.size());
  const audio::WavResult ambient = audio::ReadWav(root->audioFiles[0]->file.bytes);
  ASSERT_TRUE(ambient.ok) << ambient.error;
  EXPECT_EQ((audio::WaveFormat{1, 22050, 16}), ambient.wav.format);
}

TEST_F(SoundScenes, TheSoundsExampleHasALoopAndAOneShotOnEachSlideAndTwoBackgroundFiles) {
  Load(ResFile("examples/sounds.json"));
  ASSERT_EQ(2u, root->slides.size());
  for (const auto& slide : root->slides) {
    ASSERT_EQ(2u, slide->runtimeSounds.size());
    // Mode 0 is the looping sound; the second sound only has to be some other mode.
    EXPECT_EQ(0u, Wav(*slide, 0).playMode.Value());
    EXPECT_NE(0u, Wav(*slide, 1).playMode.Value());
    EXPECT_TRUE(Wav(*slide, 0).buffer() && Wav(*slide, 1).buffer());
  }
  ASSERT_EQ(2u, root->audioFiles.size());
  for (const auto& file : root->audioFiles) EXPECT_TRUE(audio::ReadWav(file->file.bytes).ok);
}

// The draws of the sounds example over its first seconds, with or without its sounds.
std::vector<std::vector<std::byte>> DrawsOfSoundsExample(bool withSounds) {
  const auto path = std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "examples" / "sounds.json";
  std::ifstream in(path);
  nlohmann::json scene = nlohmann::json::parse(in);
  // Removing every slide's sound constructors and the audio files leaves the same scene without
  // sounds.
  if (!withSounds) {
    for (auto& slide : scene["root"]["slides"]) slide.erase("soundConstructors");
    scene["root"].erase("audioFiles");
  }
  gfx::recording::RecordingDevice device(640, 360);
  audio::recording::RecordingAudioDevice sound;
  // A fresh render context, so state from an earlier run of this function cannot change the draws.
  resources::TheRenderContext() = resources::RenderContext();
  resources::SetRenderDevice(&device);
  audio::SetCurrentDevice(&sound);
  auto libraries = std::make_shared<resources::testing::MemoryLibraries>();
  resources::testing::AddCommonRes(*libraries);
  std::vector<std::vector<std::byte>> draws;
  {
    std::unique_ptr<DS_SlideShow_Light> root =
        LoadDocument(scene::CompileScene(scene, path.parent_path()), libraries);
    root->PrepareRuntime();
    for (int frame = 1; frame <= 500; ++frame) {
      // Clearing the log each frame collects each draw once.
      device.log().Clear();
      root->FrameMove(frame * 0.05f);
      if (device.BeginScene()) {
        root->Render(0);
        device.EndScene();
      }
      for (const auto* draw : device.log().All<gfx::recording::Draw>()) draws.push_back(draw->vertices);
    }
    // Proves the two runs differ in sound: only the run with sounds reaches the device.
    EXPECT_EQ(withSounds, !sound.calls().empty());
  }
  DS_DocResManager::SetCurrent(nullptr);
  audio::SetCurrentDevice(nullptr);
  resources::SetRenderDevice(nullptr);
  return draws;
}

TEST(SoundScenesDrawing, SoundsChangeNoDraw) {
  const std::vector<std::vector<std::byte>> with = DrawsOfSoundsExample(true);
  // An empty result would make the comparison pass without anything being drawn.
  ASSERT_FALSE(with.empty());
  EXPECT_TRUE(with == DrawsOfSoundsExample(false)) << "a slide draws the same with its sounds as without";
}

TEST(GeneratedSounds, TheAmbientLoopRunsIntoItsStartWithoutAStep) {
  const auto path = std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "sounds" / "ambient-loop.wav";
  const std::vector<std::byte> file = resources::testing::FileBytes(path);
  const std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                                        reinterpret_cast<const std::uint8_t*>(file.data()) + file.size());
  const audio::WavResult wav = audio::ReadWav(bytes);
  ASSERT_TRUE(wav.ok) << wav.error;
  EXPECT_EQ((audio::WaveFormat{1, 22050, 16}), wav.wav.format);
  const std::vector<std::int16_t> samples = Samples16(wav.wav);
  // About 8 s at 22050 samples a second, within 0.01 s.
  EXPECT_NEAR(8.0, samples.size() / 22050.0, 0.01);
  int largestStep = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  // The step the loop takes when its last sample is followed by its first.
  const int seam = std::abs(samples.front() - samples.back());
  // A constant or silent file would give 0 here and let the seam check pass trivially.
  EXPECT_GT(largestStep, 0);
  EXPECT_LE(seam, largestStep) << "the seam is no larger a step than any inside the loop";
  // As loud at its end as at its start: no fade hides the seam.
  const auto level = [&](std::size_t from) {
    int peak = 0;
    for (std::size_t i = from; i < from + 2205; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
  };
  // The last 0.1 s must peak above a third of the first 0.1 s.
  EXPECT_GT(level(samples.size() - 2205), level(0) / 3);
}

}  // namespace
