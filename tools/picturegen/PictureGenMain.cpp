// vivistra-picturegen ROOT [PREVIEWS]: draws the pictures the program ships into the source
// tree, ROOT/common_res/pictures and ROOT/res/pictures, and half-size PNG copies into PREVIEWS
// when given. Run by hand when a picture changes; the outputs are kept with the sources.
#include <cstdio>
#include <filesystem>
#include <string>

#include "picturegen/Canvas.h"
#include "picturegen/Scenes.h"

namespace {

std::filesystem::path previews;

bool Save(const picturegen::Canvas& canvas, const std::filesystem::path& path, int quality) {
  if (!previews.empty()) {
    canvas.Half().WritePng((previews / path.filename()).replace_extension(".png").string());
  }
  const bool written =
      path.extension() == ".png" ? canvas.WritePng(path.string()) : canvas.WriteJpeg(path.string(), quality);
  std::printf("%s %s\n", written ? "wrote" : "could not write", path.string().c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: vivistra-picturegen SOURCE_ROOT [PREVIEW_FOLDER]\n");
    return 2;
  }
  if (argc == 3) {
    previews = argv[2];
    std::filesystem::create_directories(previews);
  }
  const std::filesystem::path root = argv[1];
  const auto commonRes = root / "common_res" / "pictures";
  const auto player = root / "res" / "pictures";
  std::filesystem::create_directories(commonRes);
  std::filesystem::create_directories(player);

  bool ok = true;
  picturegen::Canvas landscape(1920, 1080);
  picturegen::DrawLakeAtDusk(landscape, {});
  ok &= Save(landscape, commonRes / "landscape.jpg", 88);

  picturegen::Canvas border(256, 256);
  picturegen::DrawBorder(border, 3);
  ok &= Save(border, commonRes / "border.jpg", 92);

  picturegen::Canvas firstSlide(1920, 1080);
  picturegen::DrawLakeAtDusk(firstSlide, {11, 0.36f});
  ok &= Save(firstSlide, player / "first-slide.jpg", 88);

  picturegen::Canvas secondSlide(1920, 1080);
  picturegen::DrawHillsAtGoldenHour(secondSlide, 5);
  ok &= Save(secondSlide, player / "second-slide.jpg", 88);
  return ok ? 0 : 1;
}
