// Glowing discharges, explosions and static text as the player draws them through the shared
// library's effects, read back from vivistra-render's frames over a grey picture: the glow is
// blue near the bolt and leaves the picture untouched far from it, text shows only inside its
// box and not during its delay, and the fireball is wider in its hold than early in its growth.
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

constexpr Rgb kGrey = 0x808080;

json Link(const std::string& name, std::int64_t stamp) {
  return {{"name", name}, {"stamp", stamp}};
}

// A grey 200 x 100 picture under these objects, rendered at `times` on a 400 x 200 frame.
void RenderOverGrey(const fs::path& folder, const json& objects, const std::wstring& times) {
  WriteSolidPng(folder / "grey.png", 200, 100, kGrey);
  const json scene = {
      {"header", "KVR v 4.0.0"},
      {"root",
       {{"slides",
         {{{"showTime", 100},
           {"layer", {{"picture", Link("grey.png", 100)}, {"camera", {{"motion", 0}, {"zoom", 100}}}}},
           {"objectConstructors", objects}}}}}},
      {"resources",
       {{"imageFiles",
         {{{"name", "grey.png"},
           {"stamp", 100},
           {"files", {{{"name", "grey.png"}, {"file", "grey.png"}}}}}}}}}};
  const fs::path document = folder / "effects.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  const RenderRun run = RunRenderTool(Quoted(document.wstring()) + L" --size 400x200 --mode stretch --at " +
                                      times + L" --out " + Quoted(folder.wstring()));
  ASSERT_EQ(0u, run.exitCode) << run.errors;
}

int Red(std::uint32_t argb) {
  return static_cast<int>((argb >> 16) & 0xFF);
}
int Green(std::uint32_t argb) {
  return static_cast<int>((argb >> 8) & 0xFF);
}
int Blue(std::uint32_t argb) {
  return static_cast<int>(argb & 0xFF);
}

json Discharge(unsigned blendMode) {
  return {{"class", "DS_DischargeFXConstructor"},
          {"startPoint", {{"x", 20}, {"y", 50}, {"z", 0}}},
          {"endPoint", {{"x", 180}, {"y", 50}, {"z", 0}}},
          {"jitter", 0},
          {"base",
           {{"base",
             {{"base",
               {{"particleCount", 8},
                {"spriteSize", 20},
                {"blendMode", blendMode},
                {"overlayTexture", Link("common_res.dll", 96)}}}}}}}};
}

TEST(EffectParticleRender, TheGlowIsBlueNearTheBoltAndLeavesThePictureFarFromIt) {
  for (const unsigned blendMode : {1u, 0u}) {
    SCOPED_TRACE(blendMode);
    const TempFolder folder(L"glow");
    RenderOverGrey(folder.path(), json::array({Discharge(blendMode)}), L"0.5");
    const auto frame = ReadFrame(folder.path() / L"frame-0.5.png");
    ASSERT_TRUE(frame.has_value());
    // Four picture pixels beside the line (frame y 100 is the line).
    for (const std::uint32_t x : {120u, 200u, 280u}) {
      const std::uint32_t beside = frame->At(x, 108);
      EXPECT_GT(Blue(beside), Red(beside) + 25) << "at " << x << ": " << Hex(beside);
      EXPECT_GE(Blue(beside), Green(beside)) << "at " << x << ": " << Hex(beside);
    }
    // Far from it the scene comes back as it was, not black.
    for (const std::uint32_t y : {10u, 30u, 180u})
      EXPECT_TRUE(Near(frame->At(200, y), kGrey, 6)) << y << ": " << Hex(frame->At(200, y));
  }
}

TEST(EffectParticleRender, TextShowsOnlyInsideItsBoxAndNotDuringItsDelay) {
  const TempFolder folder(L"text");
  const json text = {{"class", "DS_StaticTextConstructor"},
                     {"text", "Wide text"},
                     {"horizontalAlign", 1},
                     {"verticalAlign", 1},
                     {"font", {{"height", 28}, {"weight", 700}, {"italic", 0}, {"faceName", "Arial"}}},
                     {"delayTimeText", 1000},
                     {"holdTimeText", 60000},
                     {"base",
                      {{"fxPosition", {{"x", 100}, {"y", 50}, {"z", 0}}},
                       {"boxWidth", 120},
                       {"boxHeight", 40},
                       {"base", {{"base", {{"base", {{"color", 16777215}}}}}}}}}};
  RenderOverGrey(folder.path(), json::array({text}), L"0.5,2");
  const auto early = ReadFrame(folder.path() / L"frame-0.5.png");
  const auto later = ReadFrame(folder.path() / L"frame-2.png");
  ASSERT_TRUE(early.has_value() && later.has_value());
  // The box is (40, 30) to (160, 70) of the picture: (80, 60) to (320, 140) of the frame.
  int inside = 0, outside = 0, duringDelay = 0;
  for (std::uint32_t y = 0; y < 200; ++y) {
    for (std::uint32_t x = 0; x < 400; ++x) {
      const bool changed = !Near(later->At(x, y), kGrey, 10);
      const bool inBox = x >= 78 && x < 322 && y >= 58 && y < 142;
      (inBox ? inside : outside) += changed ? 1 : 0;
      duringDelay += Near(early->At(x, y), kGrey, 10) ? 0 : 1;
    }
  }
  EXPECT_GT(inside, 200) << "the text is drawn";
  EXPECT_EQ(0, outside);
  EXPECT_EQ(0, duringDelay);
}

TEST(EffectParticleRender, TheFireballIsWiderInItsHoldThanEarlyInItsGrowth) {
  const TempFolder folder(L"explosion");
  const json explosion = {{"class", "DS_ExplosionConstructor"},
                          {"delayTimeFx", 500},
                          {"growTimeFx", 1000},
                          {"holdTimeFx", 1500},
                          {"fadeTimeFx", 1000},
                          {"restTimeFx", 500},
                          {"base",
                           {{"fxPosition", {{"x", 100}, {"y", 50}, {"z", 0}}},
                            {"base", {{"base", {{"base", {{"spriteSize", 80}}}}}}}}}};
  RenderOverGrey(folder.path(), json::array({explosion}), L"0.3,0.65,2.2");
  auto width = [&](const wchar_t* file) {
    const auto frame = ReadFrame(folder.path() / file);
    if (!frame) return -1;
    int changed = 0;
    for (std::uint32_t x = 0; x < 400; ++x) changed += Near(frame->At(x, 100), kGrey, 12) ? 0 : 1;
    return changed;
  };
  EXPECT_EQ(0, width(L"frame-0.3.png")) << "nothing during the delay";
  const int early = width(L"frame-0.65.png");
  const int hold = width(L"frame-2.2.png");
  EXPECT_GT(early, 0);
  EXPECT_GT(hold, early + 20);
}

}  // namespace
}  // namespace rendertest
