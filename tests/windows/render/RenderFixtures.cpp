// Test pictures, scenes compiled with the scene library, and frames decoded for inspection.
#include "render/RenderFixtures.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <system_error>

#include "gfx/StbImageWrite.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneTranscoder.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// The stb write callback: it appends each encoded chunk to the std::vector given as context.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// A picture linked as a file of the scene: the document carries its bytes, nothing is read
// from a library.
nlohmann::json FileLink(const std::string& name, std::int64_t stamp) {
  // Refers to an image by name and stamp only. The bytes come from the matching ImageEntry in the
  // resources.
  return {{"name", name}, {"stamp", stamp}};
}

// The one file entry has resourceId 0, an empty library, and names the file of the same name in
// the folder.
nlohmann::json ImageEntry(const std::string& name, std::int64_t stamp) {
  return {{"name", name},
          {"stamp", stamp},
          {"files", {{{"resourceId", 0}, {"library", ""}, {"name", name}, {"file", name}}}}};
}

}  // namespace

// The process id in the name keeps concurrent test processes using the same name apart. A leftover
// folder is removed first, with errors ignored. GetTempPathW returns 0 on failure.
TempFolder::TempFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, temp)) throw std::runtime_error("no temporary folder");
  path_ = fs::path(temp) / (L"vivistra-render-" + name + L"-" + std::to_wstring(GetCurrentProcessId()));
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  fs::create_directories(path_);
}

// Errors are ignored so the destructor never throws. A file still in use can leave the folder
// behind.
TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The size is computed in size_t before multiplying, so width * height * 3 is not done in 32 bits.
// The loop writes three bytes per pixel.
void WriteSolidPng(const fs::path& file, std::uint32_t width, std::uint32_t height, Rgb colour) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = static_cast<std::uint8_t>(colour >> 16);
    rgb[i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[i + 2] = static_cast<std::uint8_t>(colour);
  }
  std::vector<std::uint8_t> png;
  // stbi_write_png_to_func returns 0 on failure, which becomes an exception instead of an empty
  // file.
  if (!stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(width), static_cast<int>(height), 3,
                              rgb.data(), static_cast<int>(width * 3))) {
    throw std::runtime_error("cannot encode a test picture");
  }
  scene::WriteFileAtomically(file, png);
}

// The buffer is reserved to the exact size, then filled top row first, left to right, the order
// stb expects.
void WritePatternPng(const fs::path& file, std::uint32_t width, std::uint32_t height,
                     const std::function<Rgb(std::uint32_t x, std::uint32_t y)>& colourAt) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgb colour = colourAt(x, y);
      rgb.push_back(static_cast<std::uint8_t>(colour >> 16));
      rgb.push_back(static_cast<std::uint8_t>(colour >> 8));
      rgb.push_back(static_cast<std::uint8_t>(colour));
    }
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(width), static_cast<int>(height), 3,
                              rgb.data(), static_cast<int>(width * 3))) {
    throw std::runtime_error("cannot encode a test picture");
  }
  scene::WriteFileAtomically(file, png);
}

// A running counter gives every image a unique stamp: slide 0 gets 1 and 2, slide 1 gets 3 and 4.
// The layer's FileLink repeats the same stamp as the image entry.
fs::path CompileTestDocument(const fs::path& folder, const std::vector<TestSlide>& slides) {
  nlohmann::json sceneSlides = nlohmann::json::array();
  nlohmann::json images = nlohmann::json::array();
  std::int64_t stamp = 1;
  for (std::size_t i = 0; i < slides.size(); ++i) {
    const TestSlide& slide = slides[i];
    const std::string picture = "slide" + std::to_string(i) + ".png";
    const std::string border = "border" + std::to_string(i) + ".png";
    WriteSolidPng(folder / picture, slide.width, slide.height, slide.colour);
    WriteSolidPng(folder / border, 8, 8, slide.border);
    const std::int64_t pictureStamp = stamp++;
    const std::int64_t borderStamp = stamp++;
    sceneSlides.push_back({{"class", "DS_SlideContainer"},
                           {"version", 2},
                           {"name", "Slide " + std::to_string(i)},
                           {"fadeIn", slide.fadeIn},
                           {"showTime", slide.showTime},
                           {"fadeOut", slide.fadeOut},
                           {"layer",
                            {{"class", "DS_2D_Light"},
                             {"version", 3},
                             {"picture", FileLink(picture, pictureStamp)},
                             {"camera",
                              {{"class", "DSM_Camera"},
                               {"version", 2},
                               {"motion", 0},
                               {"borderLink", FileLink(border, borderStamp)}}}}}});
    images.push_back(ImageEntry(picture, pictureStamp));
    images.push_back(ImageEntry(border, borderStamp));
  }
  const nlohmann::json scene = {
      {"header", "KVR v 4.0.0"},
      {"root", {{"class", "DS_SlideShow_Light"}, {"version", 1}, {"slides", sceneSlides}}},
      {"resources", {{"class", "DS_DocResManager"}, {"version", 3}, {"imageFiles", images}}}};
  const fs::path document = folder / L"test.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  return document;
}

// Returns nullopt when the file cannot be opened. Otherwise it returns whatever DecodePicture
// makes of the bytes.
std::optional<gfx::Picture> ReadFrame(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return gfx::DecodePicture(std::as_bytes(std::span<const char>(bytes)));
}

// Each channel is compared on its own, and alpha is ignored. 0xB0B0B0 against 0xB3B3B3 with
// tolerance 6 passes, since each channel differs by 3.
bool Near(std::uint32_t argb, Rgb expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int got = static_cast<int>((argb >> shift) & 0xFF);
    const int want = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(got - want) > tolerance) return false;
  }
  return true;
}

std::string Hex(std::uint32_t colour) {
  char text[16];
  // Only the low 24 bits are printed, as six uppercase hex digits: 0xFFA0A000 prints "A0A000".
  std::snprintf(text, sizeof(text), "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

}  // namespace rendertest
