// The flame layer, plants and lightning as the player draws them, read back from
// vivistra-render's frames over 400 x 100 pictures of the test's own (one frame pixel per
// picture pixel).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

// These match the render tool's --size 400x100, so each frame pixel is one picture pixel.
constexpr int kWidth = 400;
constexpr int kHeight = 100;

// The write callback for stbi_write_png_to_func: the context is the byte vector, and each chunk of
// the encoded PNG is appended to it in order.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 400 x 100 picture whose colour at (x, y) is colourAt(x, y).
void WritePicture(const fs::path& file, const std::function<Rgb(int, int)>& colourAt) {
  // Three bytes a pixel, rows top to bottom, red first, taken from the 0xRRGGBB colour by
  // shifting.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb colour = colourAt(x, y);
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<std::uint8_t>(colour >> 16);
      p[1] = static_cast<std::uint8_t>(colour >> 8);
      p[2] = static_cast<std::uint8_t>(colour);
    }
  }
  std::vector<std::uint8_t> png;
  // The PNG is encoded into memory with a row stride of kWidth * 3 and then written to disk in one
  // atomic write.
  stbi_write_png_to_func(AppendBytes, &png, kWidth, kHeight, 3, rgb.data(), kWidth * 3);
  scene::WriteFileAtomically(file, png);
}

json Link(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}};
}

// A link to the resource of this number in common_res.dll.
json Library(std::int64_t id) {
  return Link("common_res.dll", id);
}

// The picture's layer record: a plain layer, or a flame layer with these settings around it.
json PlainLayer() {
  return {{"class", "DS_2D_Light"},
          {"picture", Link("picture.png", 100)},
          {"camera", {{"motion", 0}, {"zoom", 100}}}};
}

// The plain record becomes the flame layer's base, without its class and with version 3;
// hazeStrength defaults to 25.
json FlameLayer(int flameOn, int asEffect, int hazeStrength = 25) {
  json base = PlainLayer();
  base.erase("class");
  base["version"] = 3;
  return {{"class", "DS_FlameLight"},     {"version", 2}, {"flameOn", flameOn}, {"asEffect", asEffect},
          {"hazeStrength", hazeStrength}, {"base", base}};
}

// Renders one slide of the picture at the times (seconds, comma-separated) and returns the
// frames in that order.
std::vector<gfx::Picture> Render(const fs::path& folder, const std::function<Rgb(int, int)>& picture,
                                 const json& layer, const json& objects, const std::wstring& times) {
  WritePicture(folder / "picture.png", picture);
  // One slide; the picture resource's stamp 100 matches the stamp in the layer's link.
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root", {{"slides", {{{"showTime", 100}, {"layer", layer}, {"objectConstructors", objects}}}}}},
      {"resources",
       {{"imageFiles",
         {{{"name", "picture.png"},
           {"stamp", 100},
           {"files", {{{"name", "picture.png"}, {"file", "picture.png"}}}}}}}}}};
  const fs::path document = folder / "scene.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  const RenderRun run = RunRenderTool(Quoted(document.wstring()) + L" --size 400x100 --mode stretch --at " +
                                      times + L" --out " + Quoted(folder.wstring()));
  // A function that returns a value cannot use ASSERT, so failures throw, and gtest reports an
  // uncaught exception as a failed test.
  if (run.exitCode != 0) throw std::runtime_error("vivistra-render failed: " + run.errors);
  std::vector<gfx::Picture> frames;
  // The times are split on commas and used verbatim in the file names: "0.3,1.5" gives
  // frame-0.3.png and then frame-1.5.png, so each time must be written exactly as the tool names
  // its frames.
  std::wstring rest = times;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(L',');
    const std::wstring time = rest.substr(0, comma);
    rest = comma == std::wstring::npos ? L"" : rest.substr(comma + 1);
    const auto frame = ReadFrame(folder / (L"frame-" + time + L".png"));
    if (!frame) throw std::runtime_error("no frame");
    frames.push_back(*frame);
  }
  return frames;
}

// Shift 16 is red, 8 green and 0 blue.
int Channel(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

// The sum of the three channels, from 0 to 765.
int Brightness(std::uint32_t argb) {
  return Channel(argb, 16) + Channel(argb, 8) + Channel(argb, 0);
}

// Stripes three pixels wide with a period of 6: x from 0 to 2 is white and x from 3 to 5 is black.
Rgb Stripes(int x, int) {
  return x % 6 < 3 ? 0xFFFFFFu : 0x000000u;
}

// Red is 0x20 here, the base that the flame test's warmth threshold is measured from.
Rgb Night(int, int) {
  return 0x202040;
}

TEST(FlameStormRender, FlameLayerWithFlameAndHazeOffIsAPlainLayer) {
  const TempFolder folder(L"flame-off");
  // A checkerboard of 50 x 25 cells in two colours.
  auto bands = [](int x, int y) -> Rgb { return (x / 50 + y / 25) % 2 ? 0xC08040u : 0x3060A0u; };
  const auto plain = Render(folder.path(), bands, PlainLayer(), json::array(), L"0.3");
  // The same folder is rendered into again; the plain frame is already held in memory, so
  // overwriting picture.png, scene.dds and the frame file does no harm.
  const auto flame = Render(folder.path(), bands, FlameLayer(0, 0), json::array(), L"0.3");
  int different = 0;
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      // One level apart at most: a half-texel rounds either way.
      different += Near(flame[0].At(x, y), plain[0].At(x, y) & 0xFFFFFF, 1) ? 0 : 1;
    }
  }
  EXPECT_EQ(0, different);
}

TEST(FlameStormRender, FlameWarmsTheBottomRowsAndLeavesTheRowsAboveItsBand) {
  const TempFolder folder(L"flame-on");
  const auto frame = Render(folder.path(), Night, FlameLayer(1, 0), json::array(), L"1")[0];
  // The band covers the lowest 65 rows; the rows above it keep the picture.
  for (std::uint32_t y = 0; y < 30; y += 3) {
    for (std::uint32_t x = 5; x < kWidth; x += 20) {
      // Rows 0 to 27, sampled every third row, must keep the picture within 2 levels.
      ASSERT_TRUE(Near(frame.At(x, y), Night(0, 0), 2)) << x << ", " << y << ": " << Hex(frame.At(x, y));
    }
  }
  int red = 0, blue = 0, count = 0;
  // Rows 88 to 97 at every second column: 10 x 200 = 2000 samples.
  for (std::uint32_t y = 88; y < 98; ++y) {
    for (std::uint32_t x = 0; x < kWidth; x += 2) {
      red += Channel(frame.At(x, y), 16);
      blue += Channel(frame.At(x, y), 0);
      ++count;
    }
  }
  // The average red must be more than 60 above the picture's 0x20.
  EXPECT_GT(red / count, 0x20 + 60) << "the bottom rows are lit";
  EXPECT_GT(red, blue) << "and warm";
}

TEST(FlameStormRender, HazeDisplacesThinStripes) {
  const TempFolder folder(L"haze");
  // Flame off, haze on at strength 500 instead of the default 25.
  const auto frame = Render(folder.path(), Stripes, FlameLayer(0, 1, 500), json::array(), L"1")[0];
  int displaced = 0, count = 0;
  // Every fourth row from row 2: 25 rows x 400 = 10000 samples, of which more than 2000 must move.
  for (std::uint32_t y = 2; y < kHeight; y += 4) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      // The stripes are only 0 or 255, so a pixel that shows the neighbouring stripe is far
      // outside the tolerance of 40.
      displaced += Near(frame.At(x, y), Stripes(static_cast<int>(x), 0), 40) ? 0 : 1;
      ++count;
    }
  }
  EXPECT_GT(displaced, count / 5) << "of " << count << " pixels";
}

// The bolt runs from (40, 50) to (360, 50), which are also frame coordinates; delayMin equals
// delayMax, so the delay is exactly 500 ms.
json Lightning() {
  return {{"class", "DS_LightningGN"},
          {"coreWidth", 6},
          {"glowWidth", 16},
          {"detail", 3},
          {"growTime", 100},
          {"holdTime", 5000},
          {"fadeTime", 500},
          {"delayMin", 500},
          {"delayMax", 500},
          {"base",
           {{"startPoint", {{"x", 40}, {"y", 50}, {"z", 0}}},
            {"endPoint", {{"x", 360}, {"y", 50}, {"z", 0}}},
            {"base",
             {{"textures", {Library(153), Library(154), Library(155)}},
              {"effect", Library(151)},
              {"color1", {{"color", 0xFFFFFF}, {"transparency", 0}}},
              {"color2", {{"color", 0xFFC080}, {"transparency", 0}}}}}}}};
}

TEST(FlameStormRender, LightningLightsItsLineInTheHoldAndNothingDuringItsDelay) {
  const TempFolder folder(L"lightning");
  auto black = [](int, int) -> Rgb { return 0x000000; };
  // 0.3 s falls in the 500 ms delay, and 1.5 s falls in the hold, which starts after 0.5 + 0.1 s
  // of growth.
  const auto frames = Render(folder.path(), black, PlainLayer(), json::array({Lightning()}), L"0.3,1.5");
  const gfx::Picture& delay = frames[0];
  const gfx::Picture& hold = frames[1];
  for (std::uint32_t y = 0; y < kHeight; y += 5) {
    for (std::uint32_t x = 0; x < kWidth; x += 10) ASSERT_LT(Brightness(delay.At(x, y)), 6) << x << ", " << y;
  }
  for (std::uint32_t x = 60; x <= 320; x += 20) {
    // Above 450, an average of more than 150 per channel.
    EXPECT_GT(Brightness(hold.At(x, 50)), 3 * 150) << "on the line at " << x << ": " << Hex(hold.At(x, 50));
    // Rows 5 and 95 are 45 pixels from the line.
    EXPECT_LT(Brightness(hold.At(x, 5)), 6) << "far above it at " << x;
    EXPECT_LT(Brightness(hold.At(x, 95)), 6) << "far below it at " << x;
  }
}

TEST(FlameStormRender, PlantSwaysAtItsTopWhileItsBottomRowStays) {
  const TempFolder folder(L"plant");
  // A 400 x 100 rectangle centred at (200, 50) covers the whole picture.
  const json plant = {{"class", "DS_Plant"},
                      {"plantSpeed", 50},
                      {"frequency", 10},
                      {"wMagnitude", 150},
                      {"bMagnitude", 50},
                      {"base",
                       {{"rectWidth", 400},
                        {"rectHeight", 100},
                        {"base",
                         {{"center", {{"x", 200}, {"y", 50}, {"z", 0}}},
                          {"base", {{"textures", {Library(152)}}, {"effect", Library(150)}}}}}}}};
  const auto frames = Render(folder.path(), Night, PlainLayer(), json::array({plant}), L"0.3,0.75");
  int bottomDifferent = 0, topDifferent = 0;
  for (std::uint32_t x = 0; x < kWidth; ++x) {
    // The bottom row 99 must match between 0.3 s and 0.75 s within 2 levels, with the second frame
    // masked to its colour bits.
    bottomDifferent += Near(frames[0].At(x, 99), frames[1].At(x, 99) & 0xFFFFFF, 2) ? 0 : 1;
    for (std::uint32_t y = 20; y < 60; y += 4) {
      // Rows 20 to 56 every fourth row: 10 rows x 400 = 4000 samples, of which more than 50 must
      // differ by over 8 levels.
      topDifferent += Near(frames[0].At(x, y), frames[1].At(x, y) & 0xFFFFFF, 8) ? 0 : 1;
    }
  }
  EXPECT_EQ(0, bottomDifferent);
  EXPECT_GT(topDifferent, 50);
}

}  // namespace
}  // namespace rendertest
