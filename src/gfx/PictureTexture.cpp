// Creates textures from picture files and fills every mip level on the CPU.
#include "gfx/PictureTexture.h"

#include <cstring>

#include "gfx/Picture.h"
#include "gfx/PictureBoxFilter.h"
#include "gfx/ScaledCopy.h"

namespace gfx {

namespace {

// Writes the picture into a level of the same size, or scales it when the device chose
// another size for the texture.
bool FillLevel(Texture& texture, std::uint32_t level, const Picture& picture) {
  const SurfaceDesc desc = texture.LevelDesc(level);
  TextureLock lock(texture, level);
  if (!lock) return false;
  auto* bits = static_cast<std::byte*>(lock.rect().bits);
  const auto* source = reinterpret_cast<const std::byte*>(picture.argb.data());
  if (desc.width == picture.width && desc.height == picture.height) {
    for (std::uint32_t y = 0; y < picture.height; ++y) {
      std::memcpy(bits + std::size_t{y} * lock.rect().pitch, source + std::size_t{y} * picture.width * 4,
                  std::size_t{picture.width} * 4);
    }
  } else {
    CopyScaled({source, picture.width, picture.height, picture.width * 4},
               {bits, desc.width, desc.height, lock.rect().pitch});
  }
  return true;
}

}  // namespace

PictureTexture CreatePictureTexture(Device& device, std::span<const std::byte> bytes, std::uint32_t levels,
                                    Usage usage, Format format, Pool pool) {
  // Nothing larger than the device can hold is decoded; 0 in the caps means it did not say.
  const DeviceCaps caps = device.Caps();
  PictureLimits limits;
  if (caps.maxTextureWidth) limits.maxWidth = caps.maxTextureWidth;
  if (caps.maxTextureHeight) limits.maxHeight = caps.maxTextureHeight;
  std::optional<Picture> picture = DecodePicture(bytes, limits);
  if (!picture) return {};
  PictureTexture result{nullptr, picture->width, picture->height};
  if (format == Format::Unknown) format = Format::A8R8G8B8;
  if (BytesPerElement(format) != 4) return result;

  TexturePtr texture = device.CreateTexture({picture->width, picture->height, levels, usage, format, pool});
  if (!texture) return result;
  Picture level = std::move(*picture);
  const std::uint32_t count = texture->Desc().levels;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) {
      const SurfaceDesc desc = texture->LevelDesc(i);
      level = BoxFilterPicture(level, desc.width, desc.height);
    }
    if (level.argb.empty() || !FillLevel(*texture, i, level)) return result;
  }
  result.texture = std::move(texture);
  return result;
}

}  // namespace gfx
