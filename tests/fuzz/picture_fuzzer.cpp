// Fuzzes picture decoding through the program's own path: any bytes give no picture or one
// within the limits it was decoded under, with one pixel per place; a texture made from them
// holds the picture's size. The limits are small here, so that the refusal of pictures whose
// header claims too much is exercised on every input that has a header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/Picture.h"
#include "gfx/PictureTexture.h"
#include "gfx/recording/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  constexpr gfx::PictureLimits kSmall{256, 256, 4096};
  if (const auto picture = gfx::DecodePicture(bytes, kSmall)) {
    if (picture->width == 0 || picture->height == 0 || picture->width > kSmall.maxWidth ||
        picture->height > kSmall.maxHeight ||
        std::uint64_t{picture->width} * picture->height > kSmall.maxPixels ||
        picture->argb.size() != std::size_t{picture->width} * picture->height) {
      std::abort();
    }
  }
  // The device's own limits, with a full mip chain; small, so that each input stays quick.
  constexpr std::uint32_t kLargestTexture = 64;
  gfx::recording::RecordingDevice device{1, 1};  // the back buffer plays no part
  gfx::DeviceCaps caps = device.Caps();
  caps.maxTextureWidth = caps.maxTextureHeight = kLargestTexture;
  device.SetCaps(caps);
  const gfx::PictureTexture made = gfx::CreatePictureTexture(device, bytes, 0);
  if (made.width > kLargestTexture || made.height > kLargestTexture) std::abort();
  if (made.texture &&
      (made.texture->Desc().width != made.width || made.texture->Desc().height != made.height)) {
    std::abort();
  }
  return 0;
}
