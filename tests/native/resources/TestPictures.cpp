// PNG files written with stb_image_write.
#include "TestPictures.h"

#include "gfx/StbImageWrite.h"

namespace resources::testing {
namespace {

// Each call from the writer appends the next chunk to the vector passed as context, so the whole
// file builds up in order.
void AppendTo(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::byte>*>(context);
  const auto* begin = static_cast<const std::byte*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<std::byte> SolidPng(int width, int height, std::uint32_t argb) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    // Unpacks ARGB into R, G, B, A byte order, the order the writer takes for four components.
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                             static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
  }
  std::vector<std::byte> bytes;
  // A row stride of width × 4 means the rows are tightly packed.
  stbi_write_png_to_func(AppendTo, &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

std::vector<std::uint8_t> AsBytes(const std::vector<std::byte>& bytes) {
  // Reinterprets the same bytes as uint8, for records that store that type.
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return {first, first + bytes.size()};
}

}  // namespace resources::testing
