// Wallpapers with sounds played on the recording devices: a document compiled from a scene whose
// slides carry WAV sounds, loaded as the player loads it, with the recording sound device as
// the current one.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "audio/Device.h"
#include "audio/WavBytes.h"
#include "audio/recording/RecordingAudioDevice.h"
#include "gfx/recording/RecordingDevice.h"
#include "player/DocumentLoading.h"
#include "player/SlideShowDocument.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"
#include "scene/SceneTestFiles.h"
#include "tools/scene/SceneTranscoder.h"

namespace sound_tests {

using nlohmann::json;

// A sound of the slide: `wav` names a file of the document's other files.
inline json WavSound(const std::string& wav, std::uint32_t playMode, std::uint32_t minimum = 0,
                     std::uint32_t maximum = 5, std::uint32_t volume = 100, std::uint32_t pan = 50) {
  return {{"class", "DS_WAV_Constructor"},
          {"version", 1},
          {"wavLink", {{"name", wav}, {"stamp", 1}}},
          {"base",
           {{"class", "DS_Sound_Ctrl"},
            {"version", 2},
            {"volume", volume},
            {"pan", pan},
            {"playMode", playMode},
            {"minimumInterval", minimum},
            {"maximumInterval", maximum}}}};
}

// One-second slides without fades, each with its list of sounds; every file named by a sound
// is embedded as a small WAV of a length of its own (odd: the reader drops the last byte).
inline std::vector<std::uint8_t> SoundDocument(const scene::TemporaryFolder& folder,
                                               const std::vector<json>& slideSounds,
                                               const std::vector<std::string>& wavFiles) {
  json slides = json::array(), images = json::array(), others = json::array();
  for (std::size_t i = 0; i < slideSounds.size(); ++i) {
    const std::string name = "slide" + std::to_string(i) + ".png";
    folder.Write("pictures/" + name, player_tests::GreyPng(8, 8));
    json picture = {{"name", name}, {"stamp", i}};
    slides.push_back({{"class", "DS_SlideContainer"},
                      {"version", 2},
                      {"fadeIn", 0},
                      {"showTime", 1},
                      {"fadeOut", 0},
                      {"layer", {{"class", "DS_2D_Light"}, {"version", 3}, {"picture", picture}}},
                      {"soundConstructors", slideSounds[i]}});
    json file = {{"resourceId", 0}, {"library", ""}, {"name", name}, {"file", "pictures/" + name}};
    images.push_back({{"name", name}, {"stamp", i}, {"files", json::array({file})}});
  }
  std::size_t extra = 1;
  for (const std::string& wav : wavFiles) {
    folder.Write("sounds/" + wav, audio_tests::SmallWav(16 + extra));
    json file = {{"resourceId", 0}, {"library", ""}, {"name", wav}, {"file", "sounds/" + wav}};
    others.push_back({{"name", wav}, {"stamp", 1}, {"files", json::array({file})}});
    extra += 2;
  }
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root", {{"class", "DS_SlideShow_Light"}, {"version", 1}, {"slides", slides}}},
      {"resources",
       {{"class", "DS_DocResManager"}, {"version", 3}, {"imageFiles", images}, {"otherFiles", others}}}};
  return scene::CompileScene(scene, folder.path());
}

// The render and sound devices made current for a test and cleared after it, with the
// document's manager.
class SoundPlayback : public testing::Test {
 protected:
  SoundPlayback() : folder_("sound-playback") {
    resources::SetRenderDevice(&graphics);
    audio::SetCurrentDevice(&sound);
  }
  ~SoundPlayback() override {
    root.reset();
    DS_DocResManager::SetCurrent(nullptr);
    audio::SetCurrentDevice(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  void Load(const std::vector<json>& slideSounds,
            const std::vector<std::string>& wavFiles = {"a.wav", "b.wav"}) {
    root = LoadDocument(SoundDocument(folder_, slideSounds, wavFiles), nullptr);
    root->PrepareRuntime();
  }

  void FrameAt(double seconds) {
    sound.SetTime(seconds);
    root->FrameMove(static_cast<float>(seconds));
  }

  gfx::recording::RecordingDevice graphics{320, 200};
  audio::recording::RecordingAudioDevice sound;
  std::unique_ptr<DS_SlideShow_Light> root;

 private:
  scene::TemporaryFolder folder_;
};

}  // namespace sound_tests
