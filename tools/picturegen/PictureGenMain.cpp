// vivistra-picturegen ROOT [PREVIEWS]: draws the pictures the program ships into the source
// tree, ROOT/common_res/pictures and ROOT/res/pictures, and half-size PNG copies into PREVIEWS
// when given (sprites over grey). Run by hand when a picture changes; the outputs are kept
// with the sources.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "picturegen/Canvas.h"
#include "picturegen/EffectTextures.h"
#include "picturegen/FramePackage.h"
#include "picturegen/Objects3D.h"
#include "picturegen/Scenes.h"
#include "picturegen/Sprites.h"

namespace {

// Empty means no previews; main sets it before any Save runs.
std::filesystem::path previews;

bool Save(const picturegen::Canvas& canvas, const std::filesystem::path& path, int quality) {
  if (!previews.empty()) {
    // The preview is half size and always a PNG, whatever the output's extension: landscape.jpg
    // gives landscape.png.
    canvas.Half().WritePng((previews / path.filename()).replace_extension(".png").string());
  }
  const bool written =
      path.extension() == ".png" ? canvas.WritePng(path.string()) : canvas.WriteJpeg(path.string(), quality);
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

bool SaveSprite(const picturegen::SpriteCanvas& sprite, const std::filesystem::path& path) {
  // Unlike Save, the sprite preview is full size, drawn over mid grey so transparent parts show.
  if (!previews.empty()) sprite.OnGrey().WritePng((previews / path.filename()).string());
  const bool written = sprite.WritePng(path.string());
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

// Writes the bytes unchanged; the result is the stream state, false when the file cannot be opened
// or written.
bool SaveBytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const bool written = static_cast<bool>(file);
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

// The sprites of the shared library, ids 120 to 132 in its resource script.
bool SaveSprites(const std::filesystem::path& folder) {
  using namespace picturegen;
  // Each save is attempted even after one fails; the result is true only if all succeed.
  bool ok = true;
  ok &= SaveSprite(DrawFishStrip(), folder / "fish-strip.png");
  ok &= SaveSprite(DrawBirdStrip(), folder / "bird-strip.png");
  ok &= SaveSprite(DrawGhost(), folder / "ghost.png");
  ok &= SaveSprite(DrawLightShaft(), folder / "light-shaft.png");
  ok &= SaveSprite(DrawSparkle(), folder / "sparkle.png");
  ok &= SaveSprite(DrawFogPuff(), folder / "fog-puff.png");
  ok &= SaveSprite(DrawFlash(), folder / "flash.png");
  ok &= SaveSprite(DrawGrassTuft(), folder / "grass-tuft.png");
  ok &= SaveSprite(DrawLeaf(), folder / "leaf.png");
  ok &= SaveSprite(DrawRaindrop(), folder / "raindrop.png");
  ok &= SaveSprite(DrawFlower(), folder / "flower.png");
  ok &= SaveSprite(DrawSparksStrip(), folder / "sparks-strip.png");
  // Discharges and explosions, ids 95, 98, 96, 100 and 101.
  ok &= SaveSprite(DrawBolt(false), folder / "bolt.png");
  ok &= SaveSprite(DrawBolt(true), folder / "bolt-forked.png");
  ok &= SaveSprite(DrawGlowBand(), folder / "glow-band.png");
  ok &= SaveSprite(DrawFireRamp(), folder / "fire-ramp.png");
  ok &= SaveSprite(DrawFireNoise(), folder / "fire-noise.png");
  // The flame layer's pattern (7), the plant's reeds (152) and the lightning's core, glow and
  // cap (153 to 155).
  ok &= SaveSprite(DrawFlamePattern(), folder / "flame-pattern.png");
  ok &= SaveSprite(DrawReeds(), folder / "reeds.png");
  ok &= SaveSprite(DrawBoltCore(), folder / "bolt-core.png");
  ok &= SaveSprite(DrawBoltGlow(), folder / "bolt-glow.png");
  ok &= SaveSprite(DrawBoltCap(), folder / "bolt-cap.png");
  // The falling code's glyphs, id 40.
  ok &= SaveSprite(DrawGlyphStrip(), folder / "glyph-strip.png");
  // The glass ball's gloss, rim and stand, ids 58, 59 and 60.
  ok &= SaveSprite(DrawBallGloss(), folder / "ball-gloss.png");
  ok &= SaveSprite(DrawBallRim(), folder / "ball-rim.png");
  ok &= SaveSprite(DrawBallStand(), folder / "ball-stand.png");
  // The frames are drawn once, used both for the numbered previews (firefly-1.png and on) and for
  // the packed file.
  const std::vector<SpriteCanvas> firefly = DrawFireflyFrames();
  if (!previews.empty()) {
    for (std::size_t i = 0; i < firefly.size(); ++i) {
      firefly[i].OnGrey().WritePng((previews / ("firefly-" + std::to_string(i + 1) + ".png")).string());
    }
  }
  ok &= SaveBytes(FramePackage({0.12f, 0.2f, 0.16f}, firefly, u"firefly"), folder / "firefly.frames");
  return ok;
}

// The pictures of the image effects (ids 8, 89 and 93), the masks of their example and the
// default wallpaper's lake mask.
bool SaveEffectPictures(const std::filesystem::path& folder, const std::filesystem::path& masks,
                        const std::filesystem::path& player) {
  using namespace picturegen;
  bool ok = true;
  // All are PNGs, so the quality argument 0 is unused.
  ok &= Save(DrawWaterBump(256), folder / "water-bump.png", 0);
  ok &= Save(DrawFirePattern(128, 256), folder / "fire-pattern.png", 0);
  ok &= Save(DrawTiledNoise(256), folder / "noise.png", 0);
  ok &= Save(DrawHeatBump(256), folder / "heat-bump.png", 0);
  // The masks folder is created here; folder and player are created in main.
  std::filesystem::create_directories(masks);
  ok &= Save(DrawLeftHalfMask(256, 144), masks / "left-half.png", 0);
  ok &= Save(DrawEllipseMask(256, 144, 0.5f, 0.5f, 0.3f, 0.3f), masks / "middle.png", 0);
  ok &= Save(DrawEllipseMask(256, 144, 0.6f, 0.84f, 0.48f, 0.2f), player / "lake-mask.png", 0);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong arguments exit with 2; a failed write gives 1, success 0.
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: vivistra-picturegen SOURCE_ROOT [PREVIEW_FOLDER]\n");
    return 2;
  }
  if (argc == 3) {
    previews = argv[2];
    // Created first, so every preview written later has its folder.
    std::filesystem::create_directories(previews);
  }
  const std::filesystem::path root = argv[1];
  const auto commonRes = root / "common_res" / "pictures";
  const auto player = root / "res" / "pictures";
  // These must exist before any drawing is saved; SaveSprites, SaveObjects3D and
  // SaveEffectPictures write into commonRes without creating it.
  std::filesystem::create_directories(commonRes);
  std::filesystem::create_directories(player);

  bool ok = true;
  picturegen::Canvas landscape(1920, 1080);
  // Empty options use the defaults: seed 7, sun at 0.63 across.
  picturegen::DrawLakeAtDusk(landscape, {});
  ok &= Save(landscape, commonRes / "landscape.jpg", 88);

  picturegen::Canvas border(256, 256);
  picturegen::DrawBorder(border, 3);
  ok &= Save(border, commonRes / "border.jpg", 92);

  picturegen::Canvas firstSlide(1920, 1080);
  // Same scene with seed 11 and the sun further left, at 0.36.
  picturegen::DrawLakeAtDusk(firstSlide, {11, 0.36f});
  ok &= Save(firstSlide, player / "first-slide.jpg", 88);

  picturegen::Canvas secondSlide(1920, 1080);
  picturegen::DrawHillsAtGoldenHour(secondSlide, 5);
  ok &= Save(secondSlide, player / "second-slide.jpg", 88);
  // The night behind the flame and storm examples.
  picturegen::Canvas night(1280, 720);
  picturegen::DrawNightHills(night, 19);
  // Also needed by SaveObjects3D, which writes meadow.jpg here without creating the folder.
  std::filesystem::create_directories(root / "res" / "examples" / "pictures");
  ok &= Save(night, root / "res" / "examples" / "pictures" / "night-hills.jpg", 88);
  ok &= SaveSprites(commonRes);
  ok &= picturegen::SaveObjects3D(root, previews);
  ok &= SaveEffectPictures(commonRes, root / "res" / "examples" / "masks", player);
  // The player's tray icon.
  if (!previews.empty()) picturegen::DrawTrayIcon().OnGrey().WritePng((previews / "tray-icon.png").string());
  ok &= SaveBytes(picturegen::TrayIconFile(), root / "res" / "shell" / "tray-icon.ico");
  return ok ? 0 : 1;
}
