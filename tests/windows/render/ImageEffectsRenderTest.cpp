// Image effects as the player draws them, read back from vivistra-render's frames: a picture of
// four 100-pixel colour bands (dark red, green, blue, yellow), effects over it full-screen and through
// a mask, in chains, without their effect file, and each effect changing the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Not at full strength, so that brightening shows too.
constexpr Rgb kBands[4] = {0xA00000, 0x00A000, 0x0000A0, 0xA0A000};
// Mid-grey with 0x80 in every channel leaves room to move both brighter and darker. The light test
// measures its brightening from this value.
constexpr Rgb kGrey = 0x808080;
// The same string is written into the mask resource in Compile and into a local effect's
// "maskGuid", so the effect names the mask that Compile registers.
constexpr const char* kMaskGuid = "{5E1F0C2A-3B4D-4E6F-8A9B-0C1D2E3F4A5B}";

// This is the write callback for stbi_write_png_to_func. Each chunk the encoder emits is appended
// to the std::vector passed as context, so the whole PNG collects in memory and is written to disk
// once.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 400 x 100 picture whose pixel colour is colourAt(x).
template <class ColourAt>
void WritePng(const fs::path& file, ColourAt colourAt) {
  // colourAt is given only x, so every row is identical and each column has one colour.
  const int width = 400, height = 100;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb colour = colourAt(x);
      // Pixels are packed row-major, three bytes each, with no row padding. For example, pixel (1,
      // 1) starts at byte (1 * 400 + 1) * 3 = 1203.
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      // Rgb holds 0xRRGGBB. The shifts and narrowing casts pick out red, green and blue: 0xA0A000
      // gives 0xA0, 0xA0, 0x00.
      p[0] = static_cast<std::uint8_t>(colour >> 16);
      p[1] = static_cast<std::uint8_t>(colour >> 8);
      p[2] = static_cast<std::uint8_t>(colour);
    }
  }
  std::vector<std::uint8_t> png;
  // Three components mean RGB with no alpha. The stride is width * 3 because the rows have no
  // padding.
  stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3);
  scene::WriteFileAtomically(file, png);
}

// A reference by name and stamp with no "files" list. It is used for the layer's picture, for
// effect files and for the pattern and noise resources.
json Link(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}};
}

// Like Link, but a one-entry "files" list ties the resource name to the file of the same name in
// the scene folder.
json Embedded(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}, {"files", {{{"name", name}, {"file", name}}}}};
}

// The example's own effect files (rotation, waterfall, bend), copied beside the scene.
void CopyExampleEffect(const fs::path& folder, const std::string& name) {
  // VIVISTRA_SOURCE_DIR comes from the build, so the effect files are read from the source tree. A
  // missing file leaves the stream failed and the vector empty.
  std::ifstream in(fs::path(VIVISTRA_SOURCE_DIR) / "res" / "examples" / "effects" / name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A fatal assertion in a void helper returns only from this function. The test is marked failed,
  // but Compile carries on.
  ASSERT_FALSE(bytes.empty()) << name;
  scene::WriteFileAtomically(folder / name, bytes);
}

// One slide of the banded (or grey) picture with these effects, a left-half mask under
// kMaskGuid and the example effect files embedded.
fs::path Compile(const fs::path& folder, const json& objects, bool grey = false) {
  // Band index x / 100 maps columns 0..99 to kBands[0], 100..199 to kBands[1], and so on. Since x
  // stays below 400, the index stays in 0..3.
  WritePng(folder / "bands.png", [&](int x) { return grey ? kGrey : kBands[x / 100]; });
  // The mask is white on columns 0..199 and black on 200..399. Both branches are unsigned, so the
  // lambda has one return type.
  WritePng(folder / "left-half.png", [](int x) { return x < 200 ? 0xFFFFFFu : 0u; });
  // On every compile, all three example files are copied and listed with stamp 1, whether or not
  // the slide's effects use them.
  json otherFiles = json::array();
  for (const char* name : {"rotation.fx", "waterfall.fx", "bend.fx"}) {
    CopyExampleEffect(folder, name);
    otherFiles.push_back(Embedded(name, 1));
  }
  // The layer links bands.png with stamp 100, the same stamp as its imageFiles entry. The caller's
  // objects go in unchanged as the slide's objectConstructors.
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root",
       {{"slides",
         {{{"showTime", 100},
           {"layer", {{"picture", Link("bands.png", 100)}, {"camera", {{"motion", 0}, {"zoom", 100}}}}},
           {"objectConstructors", objects}}}}}},
      {"resources",
       {{"imageFiles", {Embedded("bands.png", 100)}},
        {"otherFiles", otherFiles},
        {"masks",
         {{{"guid", kMaskGuid},
           {"name", "left"},
           {"flag", true},
           {"picture", {{"name", "left-half.png"}, {"file", "left-half.png"}}}}}}}}};
  // The document and pictures have fixed names. A test that compiles twice in one folder, as the
  // copy test does, overwrites them.
  const fs::path document = folder / "effects.dds";
  // CompileScene is handed the folder that now holds both pictures and the copied effect files.
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  return document;
}

// Renders at `times` on a 400 x 100 frame: one frame pixel per picture pixel.
void Render(const fs::path& document, const std::wstring& times, const fs::path& out) {
  // The tool writes frame-<time>.png into out. The callers build the file name from the same
  // string they pass to --at.
  const RenderRun run = RunRenderTool(Quoted(document.wstring()) + L" --size 400x100 --mode stretch --at " +
                                      times + L" --out " + Quoted(out.wstring()));
  // A nonzero exit fails the test with the tool's error text. Being a fatal assertion in a helper,
  // it returns only from Render, and the caller still goes on to read the frame.
  ASSERT_EQ(0u, run.exitCode) << run.errors;
}

// The time string names both the render instant and the frame file: "1" reads frame-1.png. A
// missing frame throws, which gtest reports as a failure of the running test.
gfx::Picture RenderOne(const fs::path& folder, const json& objects, bool grey = false,
                       const std::wstring& time = L"0.3") {
  Render(Compile(folder, objects, grey), time, folder);
  const auto frame = ReadFrame(folder / (L"frame-" + time + L".png"));
  if (!frame) throw std::runtime_error("no frame");
  return *frame;
}

// The colours in the middle of the four bands, at half height.
void ExpectBands(const gfx::Picture& frame, const std::vector<Rgb>& colours) {
  // Samples x = 50, 150, 250 and 350 at y = 50, with a per-channel tolerance of 12. colours must
  // hold at least four entries.
  for (std::uint32_t band = 0; band < 4; ++band) {
    const std::uint32_t x = band * 100 + 50;
    EXPECT_TRUE(Near(frame.At(x, 50), colours[band], 12))
        << "band " << band << " is " << Hex(frame.At(x, 50)) << ", not " << Hex(colours[band]);
  }
}

// Builds a DS_BackgroundCopy effect. centreX goes into the rectangle, and the bool becomes 1 or 0
// under "base".
json Copy(int centreX, bool fullScreen, std::uint32_t shiftX = 0) {
  return {{"class", "DS_BackgroundCopy"},
          {"rectangle", {{"centerX", centreX}}},
          {"shiftX", shiftX},
          {"base", {{"fullScreen", fullScreen ? 1 : 0}}}};
}

// Band 0's middle, u = 0.125, expects band 1 at 0.375, so centre 100 of a 400-wide frame shifts by
// a quarter. Band 3's middle would read 1.125, past the edge, and shows band 3 instead.
TEST(ImageEffectsRender, AFullScreenCopyShiftsTheBandsByItsCentreAndMirrorsAcross) {
  const TempFolder folder(L"copy");
  ExpectBands(RenderOne(folder.path(), json::array({Copy(100, true)})),
              {kBands[1], kBands[2], kBands[3], kBands[3]});
  // Past the right edge the picture comes back mirrored: u + 1.25 shows 0.75 - u.
  ExpectBands(RenderOne(folder.path(), json::array({Copy(100, true, 1)})),
              {kBands[2], kBands[1], kBands[0], kBands[0]});
}

// Both instants come from one tool run. The grey picture makes the expected value the same in
// every channel: 0x80 * 1.4 = 179.2, which is about 0xB3.
TEST(ImageEffectsRender, LightInModeOneSwitchesBetweenThePictureAndTheFullMultiplier) {
  const TempFolder folder(L"light");
  const json light = json::array({{{"class", "DS_LightFX"}, {"mode", 1}, {"base", {{"fullScreen", 1}}}}});
  Render(Compile(folder.path(), light, true), L"0.3,0.6", folder.path());
  const auto on = ReadFrame(folder.path() / L"frame-0.3.png");
  const auto off = ReadFrame(folder.path() / L"frame-0.6.png");
  // Both frames must exist before either is dereferenced, so this check stops the test early.
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(Near(on->At(200, 50), 0xB3B3B3, 6)) << Hex(on->At(200, 50));  // 0x80 x 1.4
  EXPECT_TRUE(Near(off->At(200, 50), kGrey, 6)) << Hex(off->At(200, 50));
}

// The expected bands are the same as those of Copy(100, true, 1) alone. The order in which the two
// effects apply is judged only by this result.
TEST(ImageEffectsRender, OfTwoFullScreenEffectsTheLaterInTheListAppliesFirst) {
  const TempFolder folder(L"chain");
  // The flip (later) first, then the shift: u shows 1 - (u + 0.25).
  ExpectBands(RenderOne(folder.path(), json::array({Copy(100, true), Copy(0, true, 1)})),
              {kBands[2], kBands[1], kBands[0], kBands[0]});
}

// Only the left half of the mask is white. Bands 0 and 1 at x = 50 and 150 show the quarter shift
// (bands 1 and 2), while bands 2 and 3 keep their own colours.
TEST(ImageEffectsRender, ALocalCopyAppliesOnlyWhereItsMaskIsWhite) {
  const TempFolder folder(L"mask");
  // With fullScreen 0, the effect is confined to where the mask is white.
  json local = Copy(100, false);
  local["base"]["maskGuid"] = kMaskGuid;
  ExpectBands(RenderOne(folder.path(), json::array({local})), {kBands[1], kBands[2], kBands[2], kBands[3]});
}

// The linked missing.fx, with stamp 9, appears nowhere in the scene's resources. The expected
// frame is the unchanged four bands.
TEST(ImageEffectsRender, AFullScreenEffectWithoutItsEffectFileLeavesThePlainPicture) {
  const TempFolder folder(L"missing");
  json copy = Copy(100, true);
  copy["base"]["effectFile"] = Link("missing.fx", 9);
  ExpectBands(RenderOne(folder.path(), json::array({copy})), {kBands[0], kBands[1], kBands[2], kBands[3]});
}

// The corners span x 150..250 and y 10..95: corner0 is left-top, corner1 left-bottom, corner2
// right-top and corner3 right-bottom. The frame is rendered at 1 s.
TEST(ImageEffectsRender, FireIsPlacedByItsVertexShaderInsideItsRegionOnly) {
  const TempFolder folder(L"fire");
  auto corner = [](int x, int y) { return json{{"x", x}, {"y", y}, {"z", 0}}; };
  const json fire = {{"class", "DS_FireFX"},
                     {"brightness", 50},
                     {"base",
                      {{"region",
                        {{"corner0", corner(150, 10)},
                         {"corner1", corner(150, 95)},
                         {"corner2", corner(250, 10)},
                         {"corner3", corner(250, 95)}}}}}};
  const gfx::Picture frame = RenderOne(folder.path(), json::array({fire}), false, L"1");
  int changed = 0;
  // Rows 60, 62, ..., 92 (17) times columns 160, 164, ..., 236 (20) give the 340 samples in the
  // message. kBands[x / 100] is band 1 left of x = 200 and band 2 from there on.
  for (std::uint32_t y = 60; y < 94; y += 2) {
    for (std::uint32_t x = 160; x < 240; x += 4) changed += Near(frame.At(x, y), kBands[x / 100], 24) ? 0 : 1;
  }
  EXPECT_GT(changed, 40) << "of 340 pixels low in the flame";
  // Columns 120 and 280 lie 30 px outside the region on each side. Ten rows, y = 5..95, must still
  // show the plain band there.
  for (std::uint32_t y = 5; y < 100; y += 10) {
    EXPECT_TRUE(Near(frame.At(120, y), kBands[1], 12)) << "left of the region at y " << y;
    EXPECT_TRUE(Near(frame.At(280, y), kBands[2], 12)) << "right of the region at y " << y;
  }
}

// Each registered effect, at settings that show, over the bands.
json ShowingEffect(const std::string& name) {
  // The corners follow the same order as the fire test: (left, top), (left, bottom), (right, top),
  // (right, bottom).
  auto region = [](int left, int top, int right, int bottom) {
    auto corner = [](int x, int y) { return json{{"x", x}, {"y", y}, {"z", 0}}; };
    return json{{"corner0", corner(left, top)},
                {"corner1", corner(left, bottom)},
                {"corner2", corner(right, top)},
                {"corner3", corner(right, bottom)}};
  };
  const json fullScreen = {{"fullScreen", 1}};
  // This is the same copy whose quarter shift the first test checks.
  if (name == "DS_BackgroundCopy") return Copy(100, true);
  if (name == "DS_WavesFX") {
    // Waves running down the picture shift it across the bands.
    return {{"class", name}, {"amplitude", 400}, {"wavelength", 100}, {"angle", 90}, {"base", fullScreen}};
  }
  if (name == "DS_LightFX") return {{"class", name}, {"mode", 1}, {"multiplier", 100}, {"base", fullScreen}};
  // The C variant nests all the brush fields one level deeper under "base" and puts only its class
  // at the top level.
  if (name == "DS_PatternBrush" || name == "DS_PatternBrushC") {
    json brush = {{"pattern", Link("common_res.dll", 124)}, {"patternSize", 25}, {"base", fullScreen}};
    if (name == "DS_PatternBrushC") return {{"class", name}, {"base", brush}};
    brush["class"] = name;
    return brush;
  }
  if (name == "DS_WaterFX") {
    return {{"class", name}, {"lens", 2000},      {"rippleScale", 200},
            {"shadows", 80}, {"color", 0x80FFFF}, {"base", fullScreen}};
  }
  // strength sits under "base" and fullScreen under "base" of that. Each level of nesting holds
  // different fields.
  if (name == "DS_MoveFX") {
    return {{"class", name}, {"backStrength", 400}, {"base", {{"strength", 400}, {"base", fullScreen}}}};
  }
  // The fire has a 200-pixel-wide region (x 100..300) and no fullScreen.
  if (name == "DS_FireFX")
    return {{"class", name}, {"brightness", 50}, {"base", {{"region", region(100, 10, 300, 95)}}}};
  if (name == "DS_ExpandFX") {
    return {{"class", name},
            {"expand", 100},
            {"mode", 1},
            {"base", {{"centre", {{"x", 200}, {"y", 50}, {"z", 0}}}, {"base", fullScreen}}}};
  }
  if (name == "DS_RadialWaveFX") {
    return {{"class", name},
            {"amplitude", 400},
            {"wavelength", 100},
            {"base", {{"centre", {{"x", 200}, {"y", 50}, {"z", 0}}}, {"base", fullScreen}}}};
  }
  // This effect, DS_WaterfallFX and the fallback bend link their .fx files with stamp 1, matching
  // the embedded entries that Compile writes.
  if (name == "DS_RotationFX") {
    return {{"class", name},
            {"base",
             {{"centre", {{"x", 200}, {"y", 50}, {"z", 0}}},
              {"base", {{"fullScreen", 1}, {"speed", 200}, {"effectFile", Link("rotation.fx", 1)}}}}}};
  }
  if (name == "DS_WaterfallFX") {
    return {
        {"class", name},
        {"layerCount", 4},
        {"threshold", 900},
        {"noiseAmplitude", 200},
        {"noiseMap", Link("common_res.dll", 8)},
        {"baseColor", 0xFFFFFF},
        {"base",
         {{"strength", 100},
          {"angle", 270},
          {"base",
           {{"speed", 50}, {"effectFile", Link("waterfall.fx", 1)}, {"region", region(100, 0, 300, 100)}}}}}};
  }
  // DS_BendFX
  return {{"class", name},
          {"bendForward", 500},
          {"bendBack", 0},
          {"base",
           {{"centre", {{"x", 200}, {"y", 50}, {"z", 0}}},
            {"base", {{"fullScreen", 1}, {"speed", 50}, {"effectFile", Link("bend.fx", 1)}}}}}};
}

// Rows y = 2..98 step 4 (25) times columns x = 2..398 step 4 (100) give 2500 samples. More than 50
// must differ from the bands, and fewer than 1250 may be black. A pixel can count as both.
TEST(ImageEffectsRender, EachEffectVisiblyChangesThePictureAndNoneBlacksItOut) {
  const char* names[] = {"DS_BackgroundCopy", "DS_WavesFX",      "DS_LightFX",    "DS_PatternBrush",
                         "DS_PatternBrushC",  "DS_WaterFX",      "DS_MoveFX",     "DS_FireFX",
                         "DS_ExpandFX",       "DS_RadialWaveFX", "DS_RotationFX", "DS_WaterfallFX",
                         "DS_BendFX"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The ASCII class name is widened one char per wchar_t, giving each effect its own folder.
    const TempFolder folder(std::wstring(name, name + std::strlen(name)));
    const gfx::Picture frame = RenderOne(folder.path(), json::array({ShowingEffect(name)}), false, L"1");
    int changed = 0, black = 0;
    for (std::uint32_t y = 2; y < 100; y += 4) {
      for (std::uint32_t x = 2; x < 400; x += 4) {
        const std::uint32_t pixel = frame.At(x, y);
        if (!Near(pixel, kBands[x / 100], 24)) ++changed;
        if (Near(pixel, 0, 12)) ++black;
      }
    }
    EXPECT_GT(changed, 50) << "of 2500 sampled pixels";
    EXPECT_LT(black, 1250) << "of 2500 sampled pixels";
  }
}

}  // namespace
}  // namespace rendertest
