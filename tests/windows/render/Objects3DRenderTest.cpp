// The 3D objects as the player draws them, read back from vivistra-render's frames: the clock
// at fixed local times, butterflies inside their rectangle, and leaves falling.
#include <gtest/gtest.h>

#include <cmath>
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

// The background against which IsGrey and Measure pick out object pixels, with a tolerance of 6.
constexpr Rgb kGrey = 0x808080;
// Multiplying degrees by this factor gives radians, as std::sin and std::cos expect.
constexpr float kDegrees = 3.1415927f / 180;

// A square of side 2 in the xy-plane, facing the viewer.
constexpr char kSquareMesh[] = R"(xof 0303txt 0032
Mesh {
 4;
 0.0;0.0;0.0;, 2.0;0.0;0.0;, 2.0;2.0;0.0;, 0.0;2.0;0.0;;
 2;
 3;0,1,2;, 3;0,2,3;;
 MeshTextureCoords { 4; 0.0;1.0;, 1.0;1.0;, 1.0;0.0;, 0.0;0.0;; }
}
)";

// A grey picture of that size holding these objects, compiled into the folder.
fs::path Compile(const fs::path& folder, std::uint32_t width, std::uint32_t height, const json& objects) {
  // The picture is made the same size as the frame each test renders, so stretch mode maps pixels
  // one to one.
  WriteSolidPng(folder / "grey.png", width, height, kGrey);
  const json scene = {{"header", "KVR v 4.0.0"},
                      {"root",
                       {{"slides",
                         {{{"showTime", 100},
                           {"layer",
                            {{"picture", {{"name", "grey.png"}, {"stamp", 100}}},
                             {"camera", {{"motion", 0}, {"zoom", 100}}}}},
                           {"objectConstructors", objects}}}}}},
                      {"resources",
                       {{"imageFiles",
                         {{{"name", "grey.png"},
                           {"stamp", 100},
                           {"files", {{{"name", "grey.png"}, {"file", "grey.png"}}}}}}}}}};
  const fs::path document = folder / "objects.dds";
  scene::WriteFileAtomically(document, scene::CompileScene(scene, folder));
  return document;
}

// Frames of the picture's own size (one frame pixel per picture pixel).
void Render(const fs::path& document, const std::wstring& size, const std::wstring& times,
            const fs::path& out, const std::wstring& extra = L"") {
  // extra is appended as it stands, so it must start with a space, as " --local-time ..." does.
  const RenderRun run =
      RunRenderTool(Quoted(document.wstring()) + L" --size " + size + L" --mode stretch --at " + times +
                    L" --out " + Quoted(out.wstring()) + extra);
  ASSERT_EQ(0u, run.exitCode) << run.errors;
}

// The mean of red, green and blue, 0..255, with alpha ignored.
int Brightness(std::uint32_t argb) {
  return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3;
}

bool IsGrey(std::uint32_t argb) {
  return Near(argb, kGrey, 6);
}

// The pixel at `radius` from the centre, `degrees` clockwise from straight up.
std::uint32_t OnDial(const gfx::Picture& frame, float degrees, float radius) {
  // At 0 degrees sin is 0 and cos is 1, giving (200, 200 - r), straight up. At 90 degrees the
  // point is (200 + r, 200). The centre is fixed at the clock's (200, 200).
  const float x = 200 + radius * std::sin(degrees * kDegrees);
  const float y = 200 - radius * std::cos(degrees * kDegrees);
  return frame.At(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

TEST(Objects3DRender, TheClockShowsTheLocalTimeItWasGiven) {
  const TempFolder folder(L"clock");
  // Size 360 at the middle of a 400 x 400 picture: hour hand 90 px, minute hand 115 px long.
  const json clock = {
      {"class", "DS_ClockConstructor"},
      {"clockRect",
       {{"left", 20}, {"right", 380}, {"top", 20}, {"bottom", 380}, {"centerX", 200}, {"centerY", 200}}},
      {"base", {{"size", 360}}}};
  const fs::path document = Compile(folder.path(), 400, 400, json::array({clock}));
  // Angles are worked from the time. For 10:08:30 the minute hand is at 8.5 * 6 = 51 degrees and
  // the hour hand at 10 * 30 + 8.5 * 0.5 = 304.25, about 304.
  struct Case {
    const wchar_t* time;
    float hour, minute;  // degrees clockwise from 12
  };
  for (const Case& c : {Case{L"03:00:00", 90, 0}, Case{L"10:08:30", 304, 51}}) {
    // The wide time string is narrowed through fs::path for SCOPED_TRACE.
    SCOPED_TRACE(fs::path(c.time).string());
    // "03:00:00" starts with '0' and goes to "three", "10:08:30" to "ten". Separate folders keep
    // one case from reading the other's frame-1.png.
    const fs::path out = folder.path() / (c.time[0] == L'0' ? L"three" : L"ten");
    Render(document, L"400x400", L"1", out, L" --local-time " + std::wstring(c.time));
    const auto frame = ReadFrame(out / L"frame-1.png");
    ASSERT_TRUE(frame.has_value());
    // All these radii lie inside the 90 px hour hand. The check at 105 further down lies past its
    // tip but still inside the 115 px minute hand's reach.
    for (float r : {30.0f, 50.0f, 70.0f}) {
      EXPECT_LT(Brightness(OnDial(*frame, c.hour, r)), 80) << "hour hand at " << r;
    }
    for (float r : {40.0f, 70.0f, 100.0f}) {
      EXPECT_LT(Brightness(OnDial(*frame, c.minute, r)), 80) << "minute hand at " << r;
    }
    // The dial between the hands (both ways round), and no hand past its tip.
    for (float degrees : {(c.hour + c.minute + 360) / 2, (c.hour + c.minute) / 2}) {
      EXPECT_GT(Brightness(OnDial(*frame, degrees, 60)), 200) << "dial at " << degrees;
    }
    EXPECT_GT(Brightness(OnDial(*frame, c.hour, 105)), 200) << "past the hour hand's tip";
    // (5, 5) lies outside clockRect 20..380, so it must keep the background grey.
    EXPECT_TRUE(IsGrey(frame->At(5, 5))) << "outside the dial: " << Hex(frame->At(5, 5));
  }
}

// The non-grey pixels of a frame.
struct Coverage {
  // The bounds start at their extremes so that the first non-grey pixel sets them. With no such
  // pixel, left stays above right.
  std::uint32_t count = 0;
  std::uint32_t left = ~0u, right = 0, top = ~0u, bottom = 0;
  // One flag per pixel, row-major, compared position by position between two frames.
  std::vector<bool> mask;
};

Coverage Measure(const gfx::Picture& frame) {
  Coverage c;
  c.mask.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (std::uint32_t y = 0; y < frame.height; ++y) {
    for (std::uint32_t x = 0; x < frame.width; ++x) {
      if (IsGrey(frame.At(x, y))) continue;
      c.mask[static_cast<std::size_t>(y) * frame.width + x] = true;
      ++c.count;
      c.left = std::min(c.left, x);
      c.right = std::max(c.right, x);
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
    }
  }
  return c;
}

TEST(Objects3DRender, ButterfliesFlutterInsideTheirRectangle) {
  const TempFolder folder(L"butterflies");
  // Three butterflies of size 100 (bodies 40 px long) in the middle of a 600 x 400 picture:
  // their rectangle is 200..400 by 150..250.
  const json butterflies = {
      {"class", "DS_ButterflyConstructor"},
      {"base",
       {{"count", 3},
        {"texture", {{"name", "common_res.dll"}, {"stamp", 160}}},
        {"base",
         {{"viewLeft", 1.0 / 3}, {"viewRight", 2.0 / 3}, {"viewTop", 0.375}, {"viewBottom", 0.625}}}}}};
  const fs::path document = Compile(folder.path(), 600, 400, json::array({butterflies}));
  // Two instants 60 ms apart in one run, for comparing motion.
  Render(document, L"600x400", L"0.3,0.36", folder.path());
  const auto first = ReadFrame(folder.path() / L"frame-0.3.png");
  const auto second = ReadFrame(folder.path() / L"frame-0.36.png");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  const Coverage a = Measure(*first), b = Measure(*second);
  // The view fractions give 1/3 * 600 = 200 to 400 and 0.375 * 400 = 150 to 250. The limits below
  // grow that rectangle by 50 px on each side.
  for (const Coverage* c : {&a, &b}) {
    EXPECT_GT(c->count, 100u) << "the butterflies show";
    // Within the rectangle grown by a butterfly's reach.
    EXPECT_GE(c->left, 150u);
    EXPECT_LE(c->right, 450u);
    EXPECT_GE(c->top, 100u);
    EXPECT_LE(c->bottom, 300u);
  }
  std::uint32_t changed = 0;
  // Counts pixels covered in exactly one of the two frames.
  for (std::size_t i = 0; i < a.mask.size(); ++i) changed += a.mask[i] != b.mask[i] ? 1 : 0;
  EXPECT_GT(changed, 20u) << "wings beat and bodies move between the frames";
}

TEST(Objects3DRender, LeavesFallDownThePicture) {
  const TempFolder folder(L"leaves");
  WriteSolidPng(folder.path() / "red.png", 8, 8, 0xFF0000);
  // sizeof - 1 drops the string literal's terminating NUL, so the file holds only the mesh text.
  scene::WriteFileAtomically(folder.path() / "leaf.x",
                             std::vector<std::uint8_t>(kSquareMesh, kSquareMesh + sizeof(kSquareMesh) - 1));
  const json leaves = {
      {"class", "DS_3D_in_2D_array_Constructor"},
      {"count", 1},
      {"meshFile", {{"resourceId", 0}, {"library", ""}, {"name", "leaf.x"}, {"file", "leaf.x"}}},
      {"textureFile", {{"resourceId", 0}, {"library", ""}, {"name", "red.png"}, {"file", "red.png"}}},
      {"size", 40},
      {"speed", 20},
      {"spinSpeed", 0},
      {"direction", 270}};
  const fs::path document = Compile(folder.path(), 400, 400, json::array({leaves}));
  Render(document, L"400x400", L"0.3,0.36", folder.path());
  const auto first = ReadFrame(folder.path() / L"frame-0.3.png");
  const auto second = ReadFrame(folder.path() / L"frame-0.36.png");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  // The centroid of the pixels within 40 of pure red. With no such pixel, the division yields NaN
  // after the count expectation has already failed.
  const auto centre = [](const gfx::Picture& frame) {
    double x = 0, y = 0, count = 0;
    for (std::uint32_t py = 0; py < frame.height; ++py) {
      for (std::uint32_t px = 0; px < frame.width; ++px) {
        if (!Near(frame.At(px, py), 0xFF0000, 40)) continue;
        x += px;
        y += py;
        ++count;
      }
    }
    EXPECT_GT(count, 50) << "the leaf shows";
    return std::pair<double, double>{x / count, y / count};
  };
  const auto [x0, y0] = centre(*first);
  const auto [x1, y1] = centre(*second);
  // Frame y grows downward, so a fall means a larger y. The leaf must move more than 1 px in 60
  // ms.
  EXPECT_GT(y1, y0 + 1) << "it falls";
  EXPECT_NEAR(x0, x1, 1.0) << "straight down without sway";
}

}  // namespace
}  // namespace rendertest
