// Sprites as the player draws them, read back from vivistra-render's frames: a static sprite
// at known pixels, normal and additive blending over a grey picture, and a strip texture whose
// frames change over time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gfx/StbImageWrite.h"
#include "render/RenderFixtures.h"
#include "render/RenderRun.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneTranscoder.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr Rgb kGrey = 0x808080;

void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A strip of solid frames, each `frameWidth` x 8, side by side.
void WriteStripPng(const fs::path& file, std::uint32_t frameWidth, const std::vector<Rgb>& frames) {
  const std::uint32_t width = frameWidth * static_cast<std::uint32_t>(frames.size()), height = 8;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgb colour = frames[x / frameWidth];
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = static_cast<std::uint8_t>(colour >> 16);
      p[1] = static_cast<std::uint8_t>(colour >> 8);
      p[2] = static_cast<std::uint8_t>(colour);
    }
  }
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(width), static_cast<int>(height), 3, rgb.data(),
                         static_cast<int>(width * 3));
  scene::WriteFileAtomically(file, png);
}

json Link(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}};
}

json Image(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}, {"files", {{{"name", name}, {"file", name}}}}};
}

// A static sprite centred at (x, y) on the 200 x 100 picture, `size` pixels across.
json StaticSprite(int x, int y, unsigned size, const json& sprite) {
  json properties = sprite;
  properties["spriteSize"] = size;
  return {{"class", "DS_StatObjConstructor"},
          {"spriteRect", {{"centerX", x}, {"centerY", y}}},
          {"base", properties}};
}

// A grey 200 x 100 picture with these objects; the pictures named in `images` are in `folder`.
fs::path Compile(const fs::path& folder, const json& objects, json images) {
  WriteSolidPng(folder / "grey.png", 200, 100, kGrey);
  images.push_back(Image("grey.png", 100));
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root",
       {{"slides",
         {{{"showTime", 100},
           {"layer", {{"picture", Link("grey.png", 100)}, {"camera", {{"motion", 0}, {"zoom", 100}}}}},
           {"objectConstructors", objects}}}}}},
      {"resources", {{"imageFiles", images}}}};
  const fs::path document = folder / "sprites.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  return document;
}

// Renders at `times` on a 400 x 200 frame (two frame pixels per picture pixel).
void Render(const fs::path& document, const std::wstring& times, const fs::path& out) {
  const RenderRun run = RunRenderTool(Quoted(document.wstring()) + L" --size 400x200 --mode stretch --at " +
                                      times + L" --out " + Quoted(out.wstring()));
  ASSERT_EQ(0u, run.exitCode) << run.errors;
}

void ExpectPixel(const gfx::Picture& frame, std::uint32_t x, std::uint32_t y, Rgb colour) {
  EXPECT_TRUE(Near(frame.At(x, y), colour, 12))
      << "pixel (" << x << ", " << y << ") is " << Hex(frame.At(x, y)) << ", not " << Hex(colour);
}

TEST(SpriteRender, StaticSpritesBlendNormallyAndAdditivelyOverTheGreyPicture) {
  const TempFolder folder(L"sprites");
  WriteSolidPng(folder.path() / "red.png", 8, 8, 0xFF0000);
  WriteSolidPng(folder.path() / "green.png", 8, 8, 0x00FF00);
  const json objects = json::array({
      StaticSprite(50, 50, 40, {{"texture", Link("red.png", 1)}}),
      StaticSprite(150, 50, 40, {{"texture", Link("green.png", 2)}, {"blendMode", 1}}),
      StaticSprite(100, 20, 20, {{"texture", Link("red.png", 1)}, {"transparency", 50}}),
  });
  const fs::path document =
      Compile(folder.path(), objects, json::array({Image("red.png", 1), Image("green.png", 2)}));
  Render(document, L"0", folder.path());
  const auto frame = ReadFrame(folder.path() / L"frame-0.png");
  ASSERT_TRUE(frame.has_value());

  // The red sprite covers 30..70 of the picture, 60..140 of the frame.
  ExpectPixel(*frame, 100, 100, 0xFF0000);
  ExpectPixel(*frame, 66, 100, 0xFF0000);
  ExpectPixel(*frame, 54, 100, kGrey);      // left of it
  ExpectPixel(*frame, 100, 160, kGrey);     // below it
  ExpectPixel(*frame, 300, 100, 0x80FF80);  // green added to grey
  ExpectPixel(*frame, 200, 100, kGrey);     // between the two
  ExpectPixel(*frame, 200, 40, 0xBF4040);   // half-transparent red over grey
}

TEST(SpriteRender, AStripShowsItsFramesInTurn) {
  const TempFolder folder(L"strip");
  WriteStripPng(folder.path() / "strip.png", 8, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  json properties = {
      {"texture", Link("strip.png", 3)}, {"frameCount", 4}, {"frameRate", 1}, {"animateFrames", true}};
  const fs::path document = Compile(folder.path(), json::array({StaticSprite(100, 50, 40, properties)}),
                                    json::array({Image("strip.png", 3)}));
  Render(document, L"0.5,1.5,2.5,3.5,4.5", folder.path());
  const struct {
    const wchar_t* file;
    Rgb colour;
  } frames[] = {{L"frame-0.5.png", 0xFF0000},
                {L"frame-1.5.png", 0x00FF00},
                {L"frame-2.5.png", 0x0000FF},
                {L"frame-3.5.png", 0xFFFFFF},
                {L"frame-4.5.png", 0xFF0000}};
  for (const auto& f : frames) {
    SCOPED_TRACE(fs::path(f.file).string());
    const auto frame = ReadFrame(folder.path() / f.file);
    ASSERT_TRUE(frame.has_value());
    ExpectPixel(*frame, 200, 100, f.colour);
    ExpectPixel(*frame, 20, 20, kGrey);
  }
}

}  // namespace
}  // namespace rendertest
