// A wallpaper of several one-second slides without fades, each with a small picture of its
// own size, compiled from a scene by the scene tool's compiler; for tests that play documents
// for a long time.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/StbImageWrite.h"
#include "scene/SceneTestFiles.h"
#include "tools/scene/SceneTranscoder.h"

namespace player_tests {

inline void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// A grey PNG of the size.
inline std::vector<std::uint8_t> GreyPng(int width, int height) {
  const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0x80);
  std::vector<std::uint8_t> bytes;
  stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

// The document's bytes; its pictures are written into `folder` on the way.
inline std::vector<std::uint8_t> SlideShowDocument(const scene::TemporaryFolder& folder, int slides) {
  nlohmann::json slideList = nlohmann::json::array();
  nlohmann::json images = nlohmann::json::array();
  for (int i = 0; i < slides; ++i) {
    const std::string name = "slide" + std::to_string(i) + ".png";
    folder.Write("pictures/" + name, GreyPng(16 + 8 * i, 12 + 4 * i));
    nlohmann::json picture = {{"name", name}, {"stamp", i}};
    slideList.push_back({{"class", "DS_SlideContainer"},
                         {"version", 2},
                         {"name", "Slide " + std::to_string(i)},
                         {"fadeIn", 0},
                         {"showTime", 1},
                         {"fadeOut", 0},
                         {"layer", {{"class", "DS_2D_Light"}, {"version", 3}, {"picture", picture}}}});
    nlohmann::json file = {{"resourceId", 0}, {"library", ""}, {"name", name}, {"file", "pictures/" + name}};
    images.push_back({{"name", name}, {"stamp", i}, {"files", nlohmann::json::array({file})}});
  }
  const nlohmann::json scene = {
      {"header", "KVR v 4.0.0"},
      {"root", {{"class", "DS_SlideShow_Light"}, {"version", 1}, {"slides", slideList}}},
      {"resources", {{"class", "DS_DocResManager"}, {"version", 3}, {"imageFiles", images}}}};
  return scene::CompileScene(scene, folder.path());
}

}  // namespace player_tests
