// What a texture lookup yields: the texture and the size of the picture it was made from.
#pragma once

#include <cstdint>

#include "gfx/Texture.h"

namespace resources {

struct TextureInfo {
  gfx::TexturePtr texture;
  std::int32_t width = 0;  // of the source picture; the texture may have been made larger
  std::int32_t height = 0;
  float aspect = 1.0f;  // height / width, 1 until a picture has a size
};

}  // namespace resources
