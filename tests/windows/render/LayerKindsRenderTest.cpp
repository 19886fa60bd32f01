// The special layers as vivistra-render draws them, read back from its frames: the lake mirrors
// the band above its horizon, still water keeps a picture's quadrants, the underwater layer
// wavers the picture at a similar brightness, the falling code shows trail-coloured glyphs on
// black, and the glass ball shows the slide inside a disc of the computed size over its gradient.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "render/RenderFixtures.h"
#include "render/RenderRun.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneTranscoder.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr Rgb kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// One slide of the layer over the 200 x 100 picture `picture.png` of the folder, rendered at
// `time` on a `size` frame in stretch mode; the frame read back.
gfx::Picture RenderLayer(const fs::path& folder, json layer, const json& objects, const std::wstring& size,
                         const std::wstring& time) {
  const json plain = {{"picture", {{"name", "picture.png"}, {"stamp", 100}}},
                      {"camera", {{"motion", 0}, {"zoom", 100}}}};
  // A special layer keeps the plain layer's fields in its "base".
  if (layer["class"] == "DS_2D_Light") {
    layer.update(plain);
  } else {
    layer["base"] = plain;
  }
  json slide = {{"showTime", 100}, {"layer", layer}};
  if (!objects.empty()) slide["objectConstructors"] = objects;
  const json scene = {{"header", "KVR v 4.0.0"},
                      {"root", {{"slides", {slide}}}},
                      {"resources",
                       {{"imageFiles",
                         {{{"name", "picture.png"},
                           {"stamp", 100},
                           {"files", {{{"name", "picture.png"}, {"file", "picture.png"}}}}}}}}}};
  const fs::path document = folder / "layer.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  const RenderRun run =
      RunRenderTool(Quoted(document.wstring()) + L" --size " + size + L" --mode stretch --at " + time +
                    L" --out " + Quoted(folder.wstring()));
  EXPECT_EQ(0u, run.exitCode) << run.errors;
  auto frame = ReadFrame(folder / (L"frame-" + time + L".png"));
  if (!frame) throw std::runtime_error("no frame");
  return *frame;
}

double Brightness(const gfx::Picture& frame) {
  double sum = 0;
  for (const std::uint32_t p : frame.argb) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum / (3.0 * static_cast<double>(frame.argb.size()));
}

TEST(LayerKindsRender, TheLakeMirrorsTheBandAboveItsHorizon) {
  const TempFolder folder(L"lake");
  // Four bands from the top: blue, green, yellow, red.
  WritePatternPng(folder.path() / "picture.png", 200, 100, [](std::uint32_t, std::uint32_t y) {
    return y < 25 ? kBlue : y < 50 ? kGreen : y < 75 ? kYellow : kRed;
  });
  // Half the picture is lake (stored 0), no tint or haze.
  const json lake = {{"class", "FakeLake2D"}, {"lakeFraction", 0}, {"tintAlpha", 0}, {"hazeHeight", 0}};
  const gfx::Picture frame = RenderLayer(folder.path(), lake, json::array(), L"400x200", L"1");
  EXPECT_TRUE(Near(frame.At(200, 25), kBlue)) << Hex(frame.At(200, 25));
  EXPECT_TRUE(Near(frame.At(200, 75), kGreen)) << Hex(frame.At(200, 75));
  // Below the horizon the band above it comes first, the top of the picture last.
  EXPECT_TRUE(Near(frame.At(200, 125), kGreen, 40)) << Hex(frame.At(200, 125));
  EXPECT_TRUE(Near(frame.At(200, 185), kBlue, 40)) << Hex(frame.At(200, 185));
  EXPECT_FALSE(Near(frame.At(200, 150), kYellow, 60)) << "the yellow band is not mirrored";
}

TEST(LayerKindsRender, StillWaterKeepsThePicturesQuadrants) {
  const TempFolder folder(L"rings");
  WritePatternPng(folder.path() / "picture.png", 200, 100, [](std::uint32_t x, std::uint32_t y) {
    return y < 50 ? (x < 100 ? kRed : kGreen) : (x < 100 ? kBlue : kYellow);
  });
  const json water = {{"class", "DS_WaterRingLight"}, {"ringRate", 0}, {"dropStrength", 0}, {"specular", 0}};
  const gfx::Picture frame = RenderLayer(folder.path(), water, json::array(), L"400x200", L"0.5");
  EXPECT_TRUE(Near(frame.At(100, 50), kRed, 24)) << Hex(frame.At(100, 50));
  EXPECT_TRUE(Near(frame.At(300, 50), kGreen, 24)) << Hex(frame.At(300, 50));
  EXPECT_TRUE(Near(frame.At(100, 150), kBlue, 24)) << Hex(frame.At(100, 150));
  EXPECT_TRUE(Near(frame.At(300, 150), kYellow, 24)) << Hex(frame.At(300, 150));
}

TEST(LayerKindsRender, UnderwaterWaversThePictureAtASimilarBrightness) {
  const TempFolder folder(L"underwater");
  WritePatternPng(folder.path() / "picture.png", 200, 100, [](std::uint32_t x, std::uint32_t y) {
    return ((x / 10 + y / 10) % 2) ? 0xFFFFFF : 0x000000;
  });
  const gfx::Picture plain =
      RenderLayer(folder.path(), {{"class", "DS_2D_Light"}}, json::array(), L"400x200", L"2");
  const gfx::Picture water =
      RenderLayer(folder.path(), {{"class", "FakeUndervater"}, {"effect", {{"amplitude", 100}}}},
                  json::array(), L"400x200", L"2");
  int differing = 0;
  for (std::size_t i = 0; i < plain.argb.size(); ++i)
    differing += Near(plain.argb[i], water.argb[i], 40) ? 0 : 1;
  EXPECT_GT(differing, static_cast<int>(plain.argb.size() / 20)) << "the picture wavers";
  EXPECT_NEAR(Brightness(plain), Brightness(water), 0.1 * Brightness(plain));
}

TEST(LayerKindsRender, FallingCodeShowsTrailColouredGlyphsOnBlack) {
  const TempFolder folder(L"matrix");
  WriteSolidPng(folder.path() / "picture.png", 200, 100, 0xFFFFFF);
  const json matrix = {
      {"class", "DS_MatrixCodeLight"}, {"cellSize", 8},          {"speed", 100}, {"backgroundMode", 1},
      {"trailColor", 0x0000FF00},      {"headColor", 0x0000FF00}};
  const gfx::Picture frame = RenderLayer(folder.path(), matrix, json::array(), L"400x200", L"3");
  int green = 0, black = 0, other = 0;
  for (const std::uint32_t p : frame.argb) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r < 24 && g < 24 && b < 24) {
      ++black;
    } else if (g > 60 && r < g / 3 && b < g / 3) {
      ++green;
    } else {
      ++other;
    }
  }
  EXPECT_GT(green, 500) << "glyphs after 3 s of rain";
  EXPECT_GT(black, 5000) << "black between them";
  EXPECT_LT(other, green / 4);
}

TEST(LayerKindsRender, TheSlideIsInsideTheBallAndTheGradientOutside) {
  const TempFolder folder(L"ball");
  WriteSolidPng(folder.path() / "picture.png", 200, 100, kRed);
  const json ball = {{"class", "DS_GlassBallLight"},
                     {"switch1", 0},
                     {"switch2", 0},
                     {"scrollMode", 0},
                     {"topColor", 0x00FF0000},
                     {"bottomColor", 0x00FF0000}};
  const gfx::Picture frame = RenderLayer(folder.path(), ball, json::array(), L"400x100", L"1");
  EXPECT_TRUE(Near(frame.At(200, 50), kRed, 24)) << Hex(frame.At(200, 50));
  EXPECT_TRUE(Near(frame.At(10, 50), kBlue, 24)) << Hex(frame.At(10, 50));
  EXPECT_TRUE(Near(frame.At(395, 5), kBlue, 24)) << Hex(frame.At(395, 5));
  // The default background picture (1920 x 1080) filling 400 x 100 scales the ball by k1 fy =
  // 2.25 * 225 / 227: z = -269 and a disc of radius 508 / 512 * 256 units, about 114 pixels.
  int left = -1, right = -1;
  for (int x = 0; x < 400; ++x) {
    if (Near(frame.At(static_cast<std::uint32_t>(x), 50), kRed, 60)) {
      if (left < 0) left = x;
      right = x;
    }
  }
  EXPECT_NEAR(200 - 114, left, 8);
  EXPECT_NEAR(200 + 114, right, 8);
}

}  // namespace
}  // namespace rendertest
