// Reading the back buffer back and writing it with stb_image_write.
#include "tools/render/FrameCapture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "gfx/StbImageWrite.h"

namespace render {
namespace {

// Packed 0xXXRRGGBB pixels, as the back buffer holds them, to R, G, B bytes.
std::vector<std::uint8_t> ReadRgb(gfx::Device& device, std::uint32_t& width, std::uint32_t& height) {
  const gfx::SurfacePtr back = device.GetBackBuffer();
  if (!back) throw std::runtime_error("the device has no back buffer");
  const gfx::SurfaceDesc desc = back->Desc();
  // Only 4-byte pixels are taken, which the x * 4 stride below relies on; with A8R8G8B8 the top
  // byte is dropped too.
  if (desc.format != gfx::Format::X8R8G8B8 && desc.format != gfx::Format::A8R8G8B8) {
    throw std::runtime_error("the back buffer is not a 32-bit RGB surface");
  }
  // The back buffer is read through a copy in an offscreen surface of the same size and format,
  // which is then locked.
  const gfx::SurfacePtr copy = device.CreateOffscreenPlainSurface(desc.width, desc.height, desc.format);
  if (!copy || !device.GetRenderTargetData(*back, *copy)) {
    throw std::runtime_error("cannot copy the back buffer into system memory");
  }
  gfx::SurfaceLock lock(*copy);
  if (!lock) throw std::runtime_error("cannot lock the copy of the back buffer");
  width = desc.width;
  height = desc.height;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are stepped by the lock's pitch, which can be larger than width x 4.
    const auto* row =
        static_cast<const std::byte*>(lock.rect().bits) + static_cast<std::size_t>(y) * lock.rect().pitch;
    std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t pixel;
      // memcpy reads the pixel whatever the alignment: 0x00FF8040 becomes R 0xFF, G 0x80, B 0x40.
      std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
      out[x * 3 + 0] = static_cast<std::uint8_t>(pixel >> 16);
      out[x * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);
      out[x * 3 + 2] = static_cast<std::uint8_t>(pixel);
    }
  }
  return rgb;
}

// stb_image_write may call this more than once; each chunk is appended to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<char>*>(context);
  const auto* begin = static_cast<const char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

RgbPicture ReadBackBuffer(gfx::Device& device) {
  RgbPicture picture;
  // ReadRgb fills width and height through references while it builds the bytes.
  picture.rgb = ReadRgb(device, picture.width, picture.height);
  return picture;
}

void WriteBackBufferPng(gfx::Device& device, const std::filesystem::path& file) {
  WritePng(ReadBackBuffer(device), file);
}

void WritePng(const RgbPicture& picture, const std::filesystem::path& file) {
  const std::uint32_t width = picture.width;
  const std::uint32_t height = picture.height;
  const std::vector<std::uint8_t>& rgb = picture.rgb;
  // Encoded in memory and written through a path, which keeps folder names in any script.
  std::vector<char> png;
  // The stride of width x 3 matches the packed rows that ReadRgb and ContactSheet produce.
  if (!stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(width), static_cast<int>(height), 3,
                              rgb.data(), static_cast<int>(width * 3))) {
    throw std::runtime_error("cannot encode the picture");
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing before the check lets a failed flush show up in the stream's state.
  out.close();
  if (!out) throw std::runtime_error("cannot write the file");
}

}  // namespace render
