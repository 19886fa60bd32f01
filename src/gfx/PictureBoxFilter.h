// Shrinks a picture with a box filter, as each mip level is made from the one above it.
#pragma once

#include <cstdint>

#include "gfx/Picture.h"

namespace gfx {

// Each destination pixel is the rounded mean of the source pixels its area touches, channel
// by channel (halving averages 2 x 2 blocks). Sizes of 0 give an empty picture.
Picture BoxFilterPicture(const Picture& source, std::uint32_t width, std::uint32_t height);

}  // namespace gfx
