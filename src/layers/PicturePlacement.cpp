// The placement math of the layer's picture.
#include "layers/PicturePlacement.h"

#include <algorithm>

#include "base/Matrix.h"

namespace layers {
namespace {

// Zero or negative sizes count as 1, so none of the divisions below meets zero.
float AtLeastOne(std::int64_t size) {
  return static_cast<float>(std::max<std::int64_t>(size, 1));
}

// The factors that stretch the fitted picture over the target for the mode (Fit: none).
void ModeScaleFactors(int mode, const FittedPicture& fitted, float& sx, float& sy) {
  // 2 * left + width is the target's width, so this is target over fitted width: 800 x 600 with a
  // fitted 600 x 600 at left 100 gives 1.333 and vertically 1.
  const float horizontal = (2.0f * fitted.left + fitted.width) / fitted.width;
  const float vertical = (2.0f * fitted.top + fitted.height) / fitted.height;
  switch (mode) {
    // These modes stretch each axis on its own until the picture fills the target.
    case 0:
    case 3:
      sx = horizontal;
      sy = vertical;
      return;
    case 2:
      // Uniform: grow until the margin on the one side that has it is gone.
      sx = sy = fitted.left == 0.0f ? vertical : horizontal;
      return;
    default:
      sx = sy = 1.0f;
      return;
  }
}

}  // namespace

FittedPicture FitPicture(float targetWidth, float targetHeight, float pictureWidth, float pictureHeight) {
  const float aspect = pictureHeight / pictureWidth;
  FittedPicture fitted;
  // A 400 x 400 picture (1.0) on 800 x 600 (0.75) is bound by height: 600 x 600 at left 100;
  // otherwise it is bound by width and centred vertically.
  if (targetHeight / targetWidth < aspect) {
    fitted.height = targetHeight;
    fitted.width = targetHeight / aspect;
    fitted.left = (targetWidth - fitted.width) / 2.0f;
  } else {
    fitted.width = targetWidth;
    fitted.height = targetWidth * aspect;
    fitted.top = (targetHeight - fitted.height) / 2.0f;
  }
  return fitted;
}

std::array<resources::QuadVertex, 4> RectangleVertices(const FittedPicture& fitted, float scaleX,
                                                       float scaleY) {
  const float left = fitted.left * scaleX;
  const float right = (fitted.left + fitted.width) * scaleX;
  const float top = fitted.top * scaleY;
  const float bottom = (fitted.top + fitted.height) * scaleY;
  return {{
      {left, bottom, 1.0f, 0.0f, 1.0f},
      {left, top, 1.0f, 0.0f, 0.0f},
      {right, bottom, 1.0f, 1.0f, 1.0f},
      {right, top, 1.0f, 1.0f, 0.0f},
  }};
}

std::array<std::array<resources::QuadVertex, 4>, 4> BorderQuadVertices(std::int32_t pictureWidth,
                                                                       std::int32_t pictureHeight) {
  const float w = static_cast<float>(pictureWidth);
  const float h = static_cast<float>(pictureHeight);
  const float g = 3.0f * std::max(w, h);
  auto quad = [](float x0, float y0, float x1, float y1) {
    return std::array<resources::QuadVertex, 4>{{
        {x0, y1, 0.0f, 1.0f, 1.0f},
        {x0, y0, 0.0f, 0.0f, 1.0f},
        {x1, y1, 0.0f, 1.0f, 0.0f},
        {x1, y0, 0.0f, 0.0f, 0.0f},
    }};
  };
  return {{
      quad(-g, 0.0f, 0.0f, h),
      quad(w, 0.0f, w + g, h),
      quad(-g, -g, w + g, 0.0f),
      quad(-g, h, w + g, h + g),
  }};
}

std::array<resources::QuadVertex, 4> PlacePicture(resources::RenderContext& context,
                                                  const PlacementRequest& request) {
  const float w = AtLeastOne(request.targetWidth);
  const float h = AtLeastOne(request.targetHeight);
  const float pictureWidth = AtLeastOne(request.pictureWidth);
  const float pictureHeight = AtLeastOne(request.pictureHeight);

  // The context keeps the clamped sizes, so it never records a zero picture.
  context.mode = request.mode;
  context.pictureWidth = static_cast<std::int32_t>(pictureWidth);
  context.pictureHeight = static_cast<std::int32_t>(pictureHeight);

  const FittedPicture fitted = FitPicture(w, h, pictureWidth, pictureHeight);
  // Picture pixels per target pixel along the bound side: the example above gives 400 / 600 =
  // 0.667.
  const float f = fitted.width != w ? pictureHeight / h : pictureWidth / w;
  context.pixelsPerTargetPixel = f;

  // A pushed target takes target pixels; otherwise the corners are scaled to the back buffer, so a
  // 1600 x 1200 back buffer over an 800 x 600 target doubles them.
  const auto rectangle = request.pushed
                             ? RectangleVertices(fitted, 1.0f, 1.0f)
                             : RectangleVertices(fitted, static_cast<float>(request.backBufferWidth) / w,
                                                 static_cast<float>(request.backBufferHeight) / h);

  // y grows downwards in target pixels.
  context.projection = base::MatrixOrthoOffCenterLH(0.0f, w, h, 0.0f, -5000.0f, 5000.0f);

  // Target over fitted picture is the same in target and in back-buffer pixels.
  context.ratioX = w / fitted.width;
  context.ratioY = h / fitted.height;

  // The picture is shrunk by 1 / f and shifted by the fitted margin, which is in target pixels.
  context.pictureToTarget =
      base::MatrixScaling(1.0f / f, 1.0f / f, 1.0f) * base::MatrixTranslation(fitted.left, fitted.top, 0.0f);

  float sx = 1.0f;
  float sy = 1.0f;
  ModeScaleFactors(request.mode, fitted, sx, sy);
  // Scaling about the picture's centre.
  const float ox = (1.0f - sx) * pictureWidth / (2.0f * sx);
  const float oy = (1.0f - sy) * pictureHeight / (2.0f * sy);
  context.modeScale = base::MatrixTranslation(ox, oy, 0.0f) * base::MatrixScaling(sx, sy, 1.0f);
  // The reciprocals and offsets repeat modeScale's parts as plain numbers.
  context.invScaleX = 1.0f / sx;
  context.invScaleY = 1.0f / sy;
  context.offsetX = ox;
  context.offsetY = oy;
  return rectangle;
}

}  // namespace layers
