// The clock's and the butterfly's pictures, the example meadow, and writing all the 3D files.
#include "picturegen/Objects3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "picturegen/Noise.h"
#include "picturegen/XFile.h"

namespace picturegen {
namespace {

constexpr float kPi = 3.14159265f;

// Reports each file on stdout; the result is the stream state after the write, so a file that
// cannot be opened or written gives false.
bool SaveText(const std::string& text, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  const bool written = static_cast<bool>(file);
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

bool SaveSprite(const SpriteCanvas& sprite, const std::filesystem::path& path,
                const std::filesystem::path& previews) {
  // The preview is the sprite over grey, under the same file name in the preview folder; only the
  // main PNG counts toward the result.
  if (!previews.empty()) sprite.OnGrey().WritePng((previews / path.filename()).string());
  const bool written = sprite.WritePng(path.string());
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

}  // namespace

SpriteCanvas DrawClockDial() {
  constexpr int kSize = 512;
  // A 2-pixel margin inside the 512 square, so the antialiased edge is not cut off.
  constexpr float kCentre = kSize / 2.0f, kRadius = kSize / 2.0f - 2;
  SpriteCanvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - kCentre, dy = y + 0.5f - kCentre;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Coverage of the signed distance to the rim: 1 well inside, about a pixel-wide ramp at r =
      // kRadius, 0 outside, where the pixel stays transparent.
      const float face = Coverage(r - kRadius);
      if (face <= 0) continue;
      // A cream face, darker toward a brass rim.
      Rgb colour = Mix(Rgb8(250, 244, 226), Rgb8(226, 214, 186), Clamp01((r - 150) / 90));
      // A brass band over the last 14 pixels, from r = 240 out to the rim.
      colour = Mix(colour, Rgb8(150, 112, 52), Coverage(kRadius - 14 - r));
      // Twelve marks near the rim, the quarters longer.
      const float angle = std::atan2(dx, -dy);  // clockwise from 12
      // Snaps to the nearest hour direction, a multiple of 30°; indices run from −6 to 6, and both
      // ends mean 6 o'clock.
      const float sector = std::round(angle / (kPi / 6)) * (kPi / 6);
      // Along is the distance from the centre in the hour's direction (sin, −cos); across is the
      // offset at right angles to it.
      const float along = dx * std::sin(sector) - dy * std::cos(sector);
      const float across = dx * std::cos(sector) + dy * std::sin(sector);
      // Adding 12 makes the index non-negative before %: 12, 3, 6 and 9 o'clock (indices 0, ±3,
      // ±6) are the multiples of 3.
      const bool quarter = static_cast<int>(std::lround(sector / (kPi / 6)) + 12) % 3 == 0;
      const float inner = quarter ? 180 : 200;
      // Box distance for the mark: negative inside a strip 12 or 7 pixels wide, running radially
      // from 180 or 200 out to 232.
      const float mark =
          std::max(std::abs(across) - (quarter ? 6.0f : 3.5f), std::max(inner - along, along - 232));
      colour = Mix(colour, Rgb8(40, 36, 40), Coverage(mark));
      canvas.Over(x, y, colour, face);
    }
  }
  return canvas;
}

SpriteCanvas DrawClockHands() {
  SpriteCanvas canvas(32, 128);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Opaque everywhere: a shade of 0.8 at the side edges rising to 1.0 in the middle column
      // gives the needle a rounded look.
      const float shade = 0.8f + 0.2f * std::sin((x + 0.5f) / 32 * kPi);
      canvas.Over(x, y, Rgb8(24, 26, 40) * shade, 1);
    }
  }
  return canvas;
}

SpriteCanvas DrawButterflyWing() {
  constexpr int kSize = 256;
  SpriteCanvas canvas(kSize, kSize);
  const float pixel = 60.0f / kSize;  // model units per pixel across
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      // Pixels map onto the model's plane: x from 0 to 60 across, z from +36 at the top to −36 at
      // the bottom.
      const float x = (px + 0.5f) / kSize * 60, z = (0.5f - (py + 0.5f) / kSize) * 72;
      const float r = std::sqrt(x * x + z * z), theta = std::atan2(x, z);
      const float outline = r - (WingRadius(theta) - 1);
      const float cover = Coverage(outline / pixel);
      if (cover <= 0) continue;
      // Orange toward the body, a black border with white spots, a blue flush on the hindwing.
      Rgb colour = Mix(Rgb8(250, 150, 30), Rgb8(230, 80, 20), Clamp01(r / 60));
      // Blue only below z = −5, full at z = −25, at most 70 percent.
      colour = Mix(colour, Rgb8(40, 90, 200), Clamp01((-z - 5) / 20) * 0.7f);
      // Black border: none deeper than 9 units inside the outline, full from 7 units in outward.
      const float border = Clamp01((outline + 9) / 2);
      colour = Mix(colour, Rgb8(20, 14, 12), border);
      // theta is 0 to π here (x ≥ 0), so the fraction cycles nine times per radian; spots sit in
      // its middle 40 percent, inside the band 3 to 7 units within the edge.
      const float spot = std::fmod(theta * 9, 1.0f);
      if (outline > -7 && outline < -3 && spot > 0.3f && spot < 0.7f) colour = Rgb8(245, 240, 230);
      // Angular distance to the nearest of the rays where theta·7 is whole, times r for an
      // approximate arc length, giving veins about 1.2 units wide.
      const float vein = std::abs(std::fmod(theta * 7 + 0.5f, 1.0f) - 0.5f) * r;
      colour = Mix(colour, Rgb8(40, 20, 10), Coverage(vein - 0.6f) * 0.6f);
      canvas.Over(px, py, colour, cover);
    }
  }
  return canvas;
}

void DrawMeadow(Canvas& canvas, std::uint32_t seed) {
  const Noise noise(seed);
  const int w = canvas.width(), h = canvas.height();
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / h;
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w;
      Rgb sky = Mix(Rgb8(90, 150, 225), Rgb8(200, 225, 245), Clamp01(v / 0.45f));
      // Clouds only in the top 35 percent, fading toward that line; only noise above 0.55 shows,
      // full from 0.75.
      const float cloud = SmoothStep(0.55f, 0.75f, noise.Fbm2(u * 4, v * 10, 5)) * Clamp01(1 - v / 0.35f);
      sky = Mix(sky, Rgb8(250, 250, 250), cloud * 0.8f);
      // Horizon height at about 0.42, ± 0.05 from the sine and ± 0.015 from the noise.
      const float hill = 0.42f + 0.05f * std::sin(u * 5.0f + 1) + 0.03f * (noise.Fbm2(u * 3, 0.5f, 4) - 0.5f);
      Rgb colour = sky;
      if (v > hill) {
        const float depth = Clamp01((v - hill) / (1 - hill));
        const float grass = noise.Fbm2(u * 60, v * 25, 4);
        // Depth darkens the green toward the bottom; grass noise scales brightness between 0.8 and
        // 1.2.
        colour = Mix(Rgb8(120, 170, 70), Rgb8(60, 120, 35), depth) * (0.8f + 0.4f * grass);
        // Flowers: bright dots on a grid of cells, at most one per cell, larger toward the front.
        constexpr float kCell = 22;
        const float cx = std::floor(x / kCell), cy = std::floor(y / kCell);
        // With one octave, Fbm2 is plain Value2. Each 22-pixel cell gets a single pick value, so a
        // cell has one flower or none.
        const float pick = noise.Fbm2(cx * 0.37f, cy * 0.53f, 1);
        // The flower's centre lies in the middle 60 percent of its cell in each direction.
        const float fx = (cx + 0.2f + 0.6f * noise.Fbm2(cx, cy + 7, 1)) * kCell;
        const float fy = (cy + 0.2f + 0.6f * noise.Fbm2(cx + 3, cy, 1)) * kCell;
        const float flowerDepth = Clamp01((fy / h - hill) / (1 - hill));
        // Only picks above 0.56, and only flowers at least 2 percent of the height below the
        // horizon; the disc radius grows from 1.2 to 5.2 pixels toward the bottom.
        if (pick > 0.56f && fy / h > hill + 0.02f) {
          const float d = std::hypot(x + 0.5f - fx, y + 0.5f - fy) - (1.2f + 4 * flowerDepth);
          // Pick above 0.64 is yellow, 0.6 to 0.64 white, 0.56 to 0.6 pink.
          const Rgb bloom = pick > 0.64f  ? Rgb8(250, 240, 90)
                            : pick > 0.6f ? Rgb8(245, 245, 250)
                                          : Rgb8(220, 80, 140);
          colour = Mix(colour, bloom, Coverage(d));
        }
      }
      canvas.at(x, y) = colour;
    }
  }
}

bool SaveObjects3D(const std::filesystem::path& root, const std::filesystem::path& previews) {
  const auto meshes = root / "common_res" / "meshes";
  const auto pictures = root / "common_res" / "pictures";
  const auto examples = root / "res" / "examples";
  // Only the mesh folders are made here; the pictures folder and examples/pictures must already
  // exist, as main creates them before calling this.
  std::filesystem::create_directories(meshes);
  std::filesystem::create_directories(examples / "meshes");
  // Each save is attempted even after a failure, and the result is false if any failed.
  bool ok = true;
  ok &= SaveText(ButterflyBodyMesh().Text(), meshes / "butterfly-body.x");
  ok &= SaveText(ButterflyWingMesh().Text(), meshes / "butterfly-wing.x");
  ok &= SaveText(ClockDiscMesh().Text(), meshes / "clock-disc.x");
  ok &= SaveText(LeafMesh().Text(), examples / "meshes" / "leaf.x");
  ok &= SaveSprite(DrawClockDial(), pictures / "clock-dial.png", previews);
  ok &= SaveSprite(DrawClockHands(), pictures / "clock-hands.png", previews);
  ok &= SaveSprite(DrawButterflyWing(), pictures / "butterfly-wing.png", previews);
  Canvas meadow(1280, 720);
  DrawMeadow(meadow, 21);
  // The meadow's preview is a half-size PNG; the JPEG is saved at quality 88.
  if (!previews.empty()) meadow.Half().WritePng((previews / "meadow.png").string());
  const bool written = meadow.WriteJpeg((examples / "pictures" / "meadow.jpg").string(), 88);
  std::printf("%s %s\n", written ? "wrote" : "could not write",
              (examples / "pictures" / "meadow.jpg").string().c_str());
  return ok && written;
}

}  // namespace picturegen
