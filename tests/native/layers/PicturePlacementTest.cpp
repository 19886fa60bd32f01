// Placing a layer's picture on a target: where the picture's corners land for each picture
// position, the fitted rectangle, the border bars and the projection.
#include "layers/PicturePlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "base/Matrix.h"

namespace {

using layers::PlacementRequest;
using layers::PlacePicture;

struct Point {
  float x, y;
};

// Where a point in picture pixels lands in target pixels (without camera).
Point ToTarget(const resources::RenderContext& context, float x, float y) {
  // Uses the product modeScale * pictureToTarget in that order and keeps x and y of the
  // transformed point, so corners come out in target pixels.
  const base::Vector3 p = base::TransformCoord({x, y, 0.0f}, context.modeScale * context.pictureToTarget);
  return {p.x, p.y};
}

// Modes as the case names use them: 0 stretches, 1 fits, 2 fills, 3 passes the target through; 7
// and -1 are expected to act as fit.
struct CornerCase {
  const char* name;
  std::int32_t pictureWidth, pictureHeight;
  int mode;
  Point topLeft, bottomRight;  // of the picture on an 800 x 600 target
};

void PrintTo(const CornerCase& c, std::ostream* os) {
  *os << c.name;
}

class PictureCorners : public testing::TestWithParam<CornerCase> {};

// Each row places one picture on an 800 x 600 target and checks where picture corners (0, 0) and
// (width, height) land.
TEST_P(PictureCorners, LandWhereThePicturePositionPutsThem) {
  const CornerCase& c = GetParam();
  resources::RenderContext context;
  // Back buffer and target are the same size, so only the mode's scaling moves the corners. Under
  // Fill the wider 1600 x 600 picture keeps scale 1 and is centred at (800 - 1600) / 2 = -400; the
  // taller 300 x 600 one scales by 800 / 300 to 1600 high and starts at (600 - 1600) / 2 = -500.
  PlacePicture(context, {.targetWidth = 800,
                         .targetHeight = 600,
                         .mode = c.mode,
                         .pictureWidth = c.pictureWidth,
                         .pictureHeight = c.pictureHeight,
                         .backBufferWidth = 800,
                         .backBufferHeight = 600});
  const Point topLeft = ToTarget(context, 0.0f, 0.0f);
  const Point bottomRight =
      ToTarget(context, static_cast<float>(c.pictureWidth), static_cast<float>(c.pictureHeight));
  EXPECT_NEAR(c.topLeft.x, topLeft.x, 1e-3f);
  EXPECT_NEAR(c.topLeft.y, topLeft.y, 1e-3f);
  EXPECT_NEAR(c.bottomRight.x, bottomRight.x, 1e-3f);
  EXPECT_NEAR(c.bottomRight.y, bottomRight.y, 1e-3f);
  // The placement also stores the request's mode and picture size in the context.
  EXPECT_EQ(c.mode, context.mode);
  EXPECT_EQ(c.pictureWidth, context.pictureWidth);
  EXPECT_EQ(c.pictureHeight, context.pictureHeight);
}

// On 800 x 600: a 1600 x 600 picture fits as 800 x 300 with bars of 150 above and below; a
// 300 x 600 one as 300 x 600 with bars of 250 left and right; a 400 x 300 one fills it.
INSTANTIATE_TEST_SUITE_P(
    Placement, PictureCorners,
    testing::Values(CornerCase{"WiderFit", 1600, 600, 1, {0, 150}, {800, 450}},
                    CornerCase{"WiderStretch", 1600, 600, 0, {0, 0}, {800, 600}},
                    CornerCase{"WiderFillCropsTheSides", 1600, 600, 2, {-400, 0}, {1200, 600}},
                    CornerCase{"WiderTargetPass", 1600, 600, 3, {0, 0}, {800, 600}},
                    CornerCase{"WiderUnknownModeFits", 1600, 600, 7, {0, 150}, {800, 450}},
                    CornerCase{"TallerFit", 300, 600, 1, {250, 0}, {550, 600}},
                    CornerCase{"TallerStretch", 300, 600, 0, {0, 0}, {800, 600}},
                    CornerCase{"TallerFillCropsTopAndBottom", 300, 600, 2, {0, -500}, {800, 1100}},
                    CornerCase{"TallerTargetPass", 300, 600, 3, {0, 0}, {800, 600}},
                    CornerCase{"TallerNegativeModeFits", 300, 600, -1, {250, 0}, {550, 600}},
                    CornerCase{"SameAspectFit", 400, 300, 1, {0, 0}, {800, 600}},
                    CornerCase{"SameAspectStretch", 400, 300, 0, {0, 0}, {800, 600}},
                    CornerCase{"SameAspectFill", 400, 300, 2, {0, 0}, {800, 600}},
                    CornerCase{"SameAspectTargetPass", 400, 300, 3, {0, 0}, {800, 600}}),
    [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(PicturePlacement, KeepsModeScaleTermsAndPixelFactorForHitTests) {
  resources::RenderContext context;
  // Taller picture, Stretch: sx = 800 / 300, sy = 1; one picture pixel per target pixel.
  PlacePicture(context, {.targetWidth = 800,
                         .targetHeight = 600,
                         .mode = 0,
                         .pictureWidth = 300,
                         .pictureHeight = 600,
                         .backBufferWidth = 800,
                         .backBufferHeight = 600});
  // invScale is the inverse of each axis scale, and offsetX = (1 - sx) * w / (2 sx) = (1 - 2.667)
  // * 300 / 5.333 = -93.75; offsetY is 0 since sy = 1.
  EXPECT_NEAR(300.0f / 800.0f, context.invScaleX, 1e-6f);
  EXPECT_NEAR(1.0f, context.invScaleY, 1e-6f);
  EXPECT_NEAR((1.0f - 800.0f / 300.0f) * 300.0f / (2.0f * 800.0f / 300.0f), context.offsetX, 1e-3f);
  EXPECT_NEAR(0.0f, context.offsetY, 1e-6f);
  EXPECT_NEAR(1.0f, context.pixelsPerTargetPixel, 1e-6f);
  EXPECT_NEAR(800.0f / 300.0f, context.ratioX, 1e-5f);
  EXPECT_NEAR(1.0f, context.ratioY, 1e-6f);

  // Wider picture: two picture pixels per target pixel.
  PlacePicture(context, {.targetWidth = 800,
                         .targetHeight = 600,
                         .mode = 1,
                         .pictureWidth = 1600,
                         .pictureHeight = 600,
                         .backBufferWidth = 800,
                         .backBufferHeight = 600});
  // The same context is placed again, so these values must replace the first placement's: the 1600
  // x 600 picture fits as 800 x 300, 1600 / 800 = 2 picture pixels per target pixel, and ratioY is
  // 2 as well.
  EXPECT_NEAR(2.0f, context.pixelsPerTargetPixel, 1e-6f);
  EXPECT_NEAR(2.0f, context.ratioY, 1e-6f);
}

TEST(PicturePlacement, RectangleIsInBackBufferPixelsUnlessPushed) {
  resources::RenderContext context;
  // 400 x 300 target on an 800 x 900 back buffer; a 300 x 300 picture fits as 300 x 300 at 50.
  PlacementRequest request{.targetWidth = 400,
                           .targetHeight = 300,
                           .mode = 1,
                           .pictureWidth = 300,
                           .pictureHeight = 300,
                           .backBufferWidth = 800,
                           .backBufferHeight = 900};
  // The target scales onto the back buffer by 800 / 400 = 2 across and 900 / 300 = 3 down, so the
  // fitted 300 x 300 square at 50..350, 0..300 becomes 100..700, 0..900.
  const auto scaled = PlacePicture(context, request);
  // Corner order: [1] holds left and top, [2] right and bottom; [0] carries texture corner (0, 1)
  // and [3] carries (1, 0).
  EXPECT_FLOAT_EQ(100.0f, scaled[1].x);  // left, top
  EXPECT_FLOAT_EQ(0.0f, scaled[1].y);
  EXPECT_FLOAT_EQ(700.0f, scaled[2].x);  // right, bottom
  EXPECT_FLOAT_EQ(900.0f, scaled[2].y);
  EXPECT_FLOAT_EQ(0.0f, scaled[0].u);
  EXPECT_FLOAT_EQ(1.0f, scaled[0].v);
  EXPECT_FLOAT_EQ(1.0f, scaled[3].u);
  EXPECT_FLOAT_EQ(0.0f, scaled[3].v);

  // A pushed placement leaves the rectangle in target pixels, so the same square reads 50..350
  // across and 300 at the bottom.
  request.pushed = true;
  const auto own = PlacePicture(context, request);
  EXPECT_FLOAT_EQ(50.0f, own[1].x);
  EXPECT_FLOAT_EQ(350.0f, own[2].x);
  EXPECT_FLOAT_EQ(300.0f, own[2].y);
}

TEST(PicturePlacement, ProjectsTargetPixelsWithYDownwards) {
  resources::RenderContext context;
  // The back buffer is twice the target here; the projection must still map the 640 x 480 target
  // corners to clip space, not 1280 x 960.
  PlacePicture(context, {.targetWidth = 640,
                         .targetHeight = 480,
                         .mode = 1,
                         .pictureWidth = 640,
                         .pictureHeight = 480,
                         .backBufferWidth = 1280,
                         .backBufferHeight = 960});
  const base::Vector3 topLeft = base::TransformCoord({0, 0, 0}, context.projection);
  const base::Vector3 bottomRight = base::TransformCoord({640, 480, 0}, context.projection);
  // (0, 0) lands at (-1, 1) and (640, 480) at (1, -1): target y grows downwards while clip y grows
  // upwards.
  EXPECT_NEAR(-1.0f, topLeft.x, 1e-6f);
  EXPECT_NEAR(1.0f, topLeft.y, 1e-6f);
  EXPECT_NEAR(1.0f, bottomRight.x, 1e-6f);
  EXPECT_NEAR(-1.0f, bottomRight.y, 1e-6f);
}

TEST(PicturePlacement, EmptyPictureOrTargetPlacesWithoutDividingByZero) {
  resources::RenderContext context;
  // Zero sizes everywhere with Fill; every entry of all three matrices must stay finite.
  PlacePicture(context, {.targetWidth = 0,
                         .targetHeight = 0,
                         .mode = 2,
                         .pictureWidth = 0,
                         .pictureHeight = 0,
                         .backBufferWidth = 800,
                         .backBufferHeight = 600});
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_TRUE(std::isfinite(context.modeScale(row, column)));
      EXPECT_TRUE(std::isfinite(context.pictureToTarget(row, column)));
      EXPECT_TRUE(std::isfinite(context.projection(row, column)));
    }
  }
  // The stored picture size comes out as 1 x 1, not 0 x 0.
  EXPECT_EQ(1, context.pictureWidth);
  EXPECT_EQ(1, context.pictureHeight);
}

TEST(PicturePlacement, BorderBarsSurroundThePictureThreeTimesItsLargerSideWide) {
  // g = 3 * 600 for a 400 x 600 picture.
  const auto bars = layers::BorderQuadVertices(400, 600);
  // Bars are given as min and max corners, and each reaches g = 1800 past the picture. The side
  // bars cover only the picture's height 0..600, while top and bottom span -1800..2200 and so also
  // cover the corners.
  struct Bar {
    float x0, y0, x1, y1;
  };
  const Bar expected[4] = {
      {-1800, 0, 0, 600},       // left
      {400, 0, 2200, 600},      // right
      {-1800, -1800, 2200, 0},  // top
      {-1800, 600, 2200, 2400}  // bottom
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& q = bars[static_cast<std::size_t>(i)];
    // Strip order (x0, y1), (x0, y0), (x1, y1), (x1, y0) with texture corners (1,1) (0,1) (1,0) (0,0).
    EXPECT_FLOAT_EQ(expected[i].x0, q[0].x);
    EXPECT_FLOAT_EQ(expected[i].y1, q[0].y);
    EXPECT_FLOAT_EQ(expected[i].x0, q[1].x);
    EXPECT_FLOAT_EQ(expected[i].y0, q[1].y);
    EXPECT_FLOAT_EQ(expected[i].x1, q[2].x);
    EXPECT_FLOAT_EQ(expected[i].y1, q[2].y);
    EXPECT_FLOAT_EQ(expected[i].x1, q[3].x);
    EXPECT_FLOAT_EQ(expected[i].y0, q[3].y);
    EXPECT_FLOAT_EQ(0.0f, q[0].z);
    EXPECT_FLOAT_EQ(1.0f, q[0].u);
    EXPECT_FLOAT_EQ(1.0f, q[0].v);
    EXPECT_FLOAT_EQ(0.0f, q[1].u);
    EXPECT_FLOAT_EQ(1.0f, q[2].u);
    EXPECT_FLOAT_EQ(0.0f, q[2].v);
    EXPECT_FLOAT_EQ(0.0f, q[3].u);
    EXPECT_FLOAT_EQ(0.0f, q[3].v);
  }
}

}  // namespace
