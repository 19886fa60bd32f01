// The textures made from one link: one per frame (a still picture has one, an animated one
// several with their times), and the picture's own size.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/Texture.h"

struct DocTexture {
  std::vector<gfx::TexturePtr> frames;  // an entry is null when its texture could not be made
  std::vector<float> frameTimes;        // seconds per frame; empty for a still picture
  std::int32_t width = 0;               // of the source picture, not of the texture
  std::int32_t height = 0;
  float aspect = 1.0f;  // height / width
};
