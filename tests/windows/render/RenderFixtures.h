// What the render tool's tests render: wallpapers compiled from small scenes with solid-colour
// pictures of the test's own, in a temporary folder, and the frames read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Picture.h"

namespace rendertest {

// 0xRRGGBB.
using Rgb = std::uint32_t;

// A folder of this test program's own under the temporary folder, removed at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A PNG of one colour, written to `file`.
void WriteSolidPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, Rgb colour);
// A PNG whose pixel (x, y) has the colour `colourAt` gives.
void WritePatternPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height,
                     const std::function<Rgb(std::uint32_t x, std::uint32_t y)>& colourAt);

// One slide of a test scene: a picture of one colour embedded in the document, no camera
// drift, and a border of its own colour (embedded too) so that the bars have a known colour.
struct TestSlide {
  std::uint32_t width = 200;
  std::uint32_t height = 100;
  Rgb colour = 0xFF0000;
  Rgb border = 0x0000FF;
  unsigned fadeIn = 1;
  unsigned showTime = 10;
  unsigned fadeOut = 1;
};

// Writes the slides' pictures into `folder` and compiles the scene; returns the document file.
std::filesystem::path CompileTestDocument(const std::filesystem::path& folder,
                                          const std::vector<TestSlide>& slides);

// The frame vivistra-render wrote, decoded; nothing when it is missing or not a picture.
std::optional<gfx::Picture> ReadFrame(const std::filesystem::path& file);

// Whether each of red, green and blue is within `tolerance` of the expected colour.
bool Near(std::uint32_t argb, Rgb expected, int tolerance = 8);

std::string Hex(std::uint32_t colour);

}  // namespace rendertest
