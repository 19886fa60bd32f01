// Where a layer's picture goes on a target of a given size for a picture position: the fitted
// rectangle, the mode scale, the picture-to-target matrix, the projection and the border bars,
// computed into the render context without touching the device.
#pragma once

#include <array>
#include <cstdint>

#include "resources/RenderContext.h"

namespace layers {

// The picture fitted into the target with its aspect kept, in target pixels.
struct FittedPicture {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

FittedPicture FitPicture(float targetWidth, float targetHeight, float pictureWidth, float pictureHeight);

// The rectangle as four strip vertices (z 1, texture corners), each x times scaleX and each y
// times scaleY.
std::array<resources::QuadVertex, 4> RectangleVertices(const FittedPicture& fitted, float scaleX,
                                                       float scaleY);

// The left, right, top and bottom bars around a W x H picture, in picture pixels, wide enough
// to cover whatever the camera uncovers.
std::array<std::array<resources::QuadVertex, 4>, 4> BorderQuadVertices(std::int32_t pictureWidth,
                                                                       std::int32_t pictureHeight);

struct PlacementRequest {
  std::uint32_t targetWidth = 0;
  std::uint32_t targetHeight = 0;
  int mode = 1;         // 0 Stretch, 1 Fit, 2 Fill, 3 render-target pass; others place as Fit
  bool pushed = false;  // a pushed target keeps its own pixels instead of the back buffer's
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;
  std::uint32_t backBufferWidth = 0;
  std::uint32_t backBufferHeight = 0;
};

// Fills the context's mode, picture size, ratios, pixel factor, picture-to-target and mode
// scale matrices with their terms, and the projection. Sizes below 1 count as 1, so that an
// empty picture or target never divides by zero. Returns the fitted rectangle, scaled to the
// back buffer unless the request is pushed.
std::array<resources::QuadVertex, 4> PlacePicture(resources::RenderContext& context,
                                                  const PlacementRequest& request);

}  // namespace layers
