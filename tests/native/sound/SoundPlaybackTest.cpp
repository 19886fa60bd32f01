// Slides' sounds on the recording sound device: loading only loads; a slide's activation
// starts its loops from the beginning and its deactivation stops them; one-shots play at their
// random intervals; a sound without a buffer stays silent; clones share the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/WavBytes.h"
#include "base/CrtRandom.h"
#include "base/DebugLog.h"
#include "sound/DS_WAV_Constructor.h"
#include "sound/SoundFixture.h"

namespace {

using audio::recording::AudioCall;
using Kind = AudioCall::Kind;
using sound_tests::SoundPlayback;
using sound_tests::WavSound;

// Buffer numbers of the recorded calls of one kind, in call order; repeats are kept, so {1} means
// exactly one such call, on buffer 1.
std::vector<int> BuffersWith(const std::vector<AudioCall>& calls, Kind kind) {
  std::vector<int> buffers;
  for (const AudioCall& call : calls) {
    if (call.kind == kind) buffers.push_back(call.buffer);
  }
  return buffers;
}

TEST_F(SoundPlayback, LoadingLoadsWithVolumeAndPanAndPlaysNothing) {
  // WavSound's numbers are play mode, shortest and longest interval, volume and pan, as the clone
  // test reads them back; buffers are numbered from 1 in load order, so the second slide's b.wav
  // is buffer 3.
  Load({{WavSound("a.wav", 0, 0, 5, 30, 80), WavSound("b.wav", 1)}, {WavSound("b.wav", 0, 0, 5, 200, 0)}});
  // Three buffers for three sounds: the repeated b.wav gets its own.
  ASSERT_EQ(3u, sound.bufferFormats().size());
  EXPECT_EQ((audio::WaveFormat{1, 22050, 16}), sound.bufferFormats()[0]);
  // Each sound's own file, whole blocks of it.
  EXPECT_EQ(audio_tests::Samples(16), sound.bufferSamples()[0]);
  EXPECT_EQ(audio_tests::Samples(18), sound.bufferSamples()[1]);
  EXPECT_TRUE(sound.CallsOf(Kind::Play).empty());
  EXPECT_TRUE(sound.CallsOf(Kind::Rewind).empty());
  // Volume 30 and pan 80; together with 70 giving -1500 in the scenes test, these values fit 50
  // units per volume step below 100 and 100 units per pan step away from 50.
  EXPECT_EQ(-3500, sound.CallsOf(Kind::Volume, 1).at(0).value);
  EXPECT_EQ(3000, sound.CallsOf(Kind::Pan, 1).at(0).value);
  // A volume above 100 in a document is full volume, not a wrapped value.
  EXPECT_EQ(0, sound.CallsOf(Kind::Volume, 3).at(0).value);
  EXPECT_EQ(-5000, sound.CallsOf(Kind::Pan, 3).at(0).value);
}

TEST_F(SoundPlayback, ActivationRewindsAndLoopsDeactivationStops) {
  Load({{WavSound("a.wav", 0)}, {WavSound("b.wav", 0)}});
  FrameAt(0.03);
  // Only the current slide's loop, from its beginning: a rewind, then a looped play.
  EXPECT_EQ((std::vector<int>{1}), BuffersWith(sound.calls(), Kind::Rewind));
  ASSERT_EQ(1u, sound.CallsOf(Kind::Play).size());
  EXPECT_EQ(1, sound.CallsOf(Kind::Play)[0].value);
  // If no rewind were recorded, find_if would return end() and this comparison would fail.
  EXPECT_LT(std::find_if(sound.calls().begin(), sound.calls().end(),
                         [](const AudioCall& c) { return c.kind == Kind::Rewind; }),
            std::find_if(sound.calls().begin(), sound.calls().end(),
                         [](const AudioCall& c) { return c.kind == Kind::Play; }));

  sound.ClearCalls();
  FrameAt(0.5);
  EXPECT_TRUE(sound.calls().empty()) << "a loop is started once, not every frame";
  FrameAt(1.06);  // the first slide is over
  EXPECT_EQ((std::vector<int>{1}), BuffersWith(sound.calls(), Kind::Stop));
  EXPECT_EQ((std::vector<int>{2}), BuffersWith(sound.calls(), Kind::Play));
  sound.ClearCalls();
  FrameAt(2.1);  // back to the first
  // The slides cycle, and the first slide's loop restarts on its old buffer.
  EXPECT_EQ((std::vector<int>{2}), BuffersWith(sound.calls(), Kind::Stop));
  EXPECT_EQ((std::vector<int>{1}), BuffersWith(sound.calls(), Kind::Play));
}

TEST_F(SoundPlayback, OneShotWithEqualBoundsPlaysEveryTwoSeconds) {
  Load({{WavSound("a.wav", 1, 2, 2)}});
  std::vector<double> played;
  // 150 frames of 0.03 s cover 4.5 s. A wait runs from the frame that played to the first frame at
  // or after its end: 0.03 + 2 = 2.03 lands on 2.04, and 2.04 + 2 = 4.04 lands on 4.05.
  for (int frame = 1; frame <= 150; ++frame) {
    const double t = frame * 0.03;
    sound.ClearCalls();
    FrameAt(t);
    for (const AudioCall& call : sound.CallsOf(Kind::Play)) {
      EXPECT_EQ(0, call.value) << "a one-shot never loops";
      played.push_back(call.time);
    }
  }
  ASSERT_EQ(3u, played.size());
  EXPECT_NEAR(0.03, played[0], 1e-6);
  EXPECT_NEAR(2.04, played[1], 1e-6);
  EXPECT_NEAR(4.05, played[2], 1e-6);
}

TEST_F(SoundPlayback, OneShotIntervalsStayWithinTheirBounds) {
  // A fixed seed makes the drawn intervals the same on every run.
  base::SRand(7);
  Load({{WavSound("a.wav", 1, 1, 3)}});
  std::vector<double> played;
  for (int frame = 1; frame <= 1000; ++frame) {
    sound.ClearCalls();
    FrameAt(frame * 0.03);
    if (!sound.CallsOf(Kind::Play).empty()) played.push_back(frame * 0.03);
  }
  ASSERT_GT(played.size(), 8u);
  for (std::size_t i = 1; i < played.size(); ++i) {
    EXPECT_GE(played[i] - played[i - 1], 1.0 - 1e-4);
    // A gap may exceed the drawn interval by one 0.03 s frame, since a play waits for the next
    // frame.
    EXPECT_LE(played[i] - played[i - 1], 3.0 + 0.03 + 1e-4);
  }
}

TEST_F(SoundPlayback, WithoutABufferEverythingIsSilent) {
  sound.RefuseBuffers(true);
  Load({{WavSound("a.wav", 0), WavSound("b.wav", 1, 0, 0)}, {WavSound("a.wav", 0)}});
  for (int frame = 1; frame <= 100; ++frame) FrameAt(frame * 0.03);
  // Creation is still tried once per sound, but a sound whose buffer failed gets no further call.
  EXPECT_EQ(3u, sound.CallsOf(Kind::CreateBuffer).size());
  for (const Kind kind : {Kind::Rewind, Kind::Play, Kind::Stop, Kind::Volume, Kind::Pan}) {
    EXPECT_TRUE(sound.CallsOf(kind).empty());
  }
}

TEST_F(SoundPlayback, WithoutADeviceNothingIsMade) {
  // With no current device, not even a buffer creation is recorded.
  audio::SetCurrentDevice(nullptr);
  Load({{WavSound("a.wav", 0)}});
  for (int frame = 1; frame <= 40; ++frame) FrameAt(frame * 0.03);
  EXPECT_TRUE(sound.calls().empty());
}

// A link without file data and a file that is not a WAV we accept: skipped, one log line each.
TEST_F(SoundPlayback, UnusableFilesAreSkippedWithOneLogLine) {
  // Static so the captureless sink lambda can reach it; cleared since it outlives one run of the
  // test.
  static std::vector<std::string> lines;
  lines.clear();
  base::SetDebugLogEnabled(true);
  base::SetDebugLogSink([](std::string_view line) { lines.emplace_back(line); });
  // missing.wav is not among the files in the second argument; a.wav is.
  Load({{WavSound("missing.wav", 0), WavSound("a.wav", 0)}}, {"a.wav"});
  // Logging is switched off before any assertion can stop the test.
  base::SetDebugLogSink(nullptr);
  base::SetDebugLogEnabled(false);
  EXPECT_EQ(1u, sound.bufferFormats().size());
  ASSERT_EQ(1u, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
              return line.find("missing.wav") != std::string::npos;
            }));
}

TEST_F(SoundPlayback, ClonesShareTheBufferAndTheirSettings) {
  Load({{WavSound("a.wav", 1, 3, 4, 20, 10)}});
  const auto& runtime = root->slides.at(0)->runtimeSounds.at(0);
  const auto& loaded = dynamic_cast<const DS_WAV_Constructor&>(runtime->sound());
  const std::unique_ptr<DS_Sound_Ctrl> clone = loaded.Clone();
  const auto& copy = dynamic_cast<const DS_WAV_Constructor&>(*clone);
  ASSERT_TRUE(loaded.buffer());
  // Same buffer object and no second buffer format, so cloning made nothing on the device.
  EXPECT_EQ(loaded.buffer(), copy.buffer());
  EXPECT_EQ(1u, sound.bufferFormats().size());
  EXPECT_EQ(loaded.wavLink.Key(), copy.wavLink.Key());
  EXPECT_EQ(20u, copy.volume.Value());
  EXPECT_EQ(10u, copy.pan.Value());
  EXPECT_EQ(1u, copy.playMode.Value());
  EXPECT_EQ(3u, copy.minimumInterval.Value());
  EXPECT_EQ(4u, copy.maximumInterval.Value());
}

}  // namespace
