// State values carry their kind; a state accepts only values of its kind, in range.
#include "gfx/StateValue.h"

#include <gtest/gtest.h>

namespace {

using gfx::RenderState;
using gfx::SamplerState;
using gfx::StateValue;
using gfx::TextureStageState;

// Each row records what IsValidFor returned for one state and value, next to the expected verdict.
// The rejected rows cover a value of another enum kind, a plain integer where a bool or float is
// wanted, an enum cast past its count, and a texture coordinate whose generation is not one of its
// enumerators.
TEST(StateValue, StatesAcceptOnlyValuesOfTheirKind) {
  struct Case {
    const char* what;
    bool valid;
    bool result;
  };
  // The results are computed while the array is built, so every call has run before the first
  // expectation is checked.
  const Case cases[] = {
      {"blend for SrcBlend", true, gfx::IsValidFor(RenderState::SrcBlend, gfx::Blend::SrcAlpha)},
      {"cull for SrcBlend", false, gfx::IsValidFor(RenderState::SrcBlend, gfx::Cull::None)},
      {"bool for Lighting", true, gfx::IsValidFor(RenderState::Lighting, false)},
      {"number for Lighting", false, gfx::IsValidFor(RenderState::Lighting, 0)},
      {"colour for Ambient", true, gfx::IsValidFor(RenderState::Ambient, 0xFFFFFFFFu)},
      {"float for PointSize", true, gfx::IsValidFor(RenderState::PointSize, 60.0f)},
      {"number for PointSize", false, gfx::IsValidFor(RenderState::PointSize, 60)},
      {"filter for MinFilter", true, gfx::IsValidFor(SamplerState::MinFilter, gfx::TextureFilter::Point)},
      {"address for MinFilter", false, gfx::IsValidFor(SamplerState::MinFilter, gfx::TextureAddress::Wrap)},
      {"op for ColorOp", true, gfx::IsValidFor(TextureStageState::ColorOp, gfx::TextureOp::BumpEnvMap)},
      {"arg for ColorOp", false, gfx::IsValidFor(TextureStageState::ColorOp, gfx::TextureArg::Texture)},
      {"float for BumpEnvMat00", true, gfx::IsValidFor(TextureStageState::BumpEnvMat00, 0.2f)},
      {"tex coord for TexCoordIndex", true,
       gfx::IsValidFor(TextureStageState::TexCoordIndex,
                       gfx::TexCoord{1, gfx::TexCoordGen::CameraSpacePosition})},
      {"enum past its count", false,
       gfx::IsValidFor(RenderState::CullMode, StateValue(static_cast<gfx::Cull>(7)))},
      {"unknown generation", false,
       gfx::IsValidFor(TextureStageState::TexCoordIndex, gfx::TexCoord{0, static_cast<gfx::TexCoordGen>(9)})},
  };
  // The row's text goes into the failure message, since all rows share this one expectation.
  for (const Case& c : cases) EXPECT_EQ(c.valid, c.result) << c.what;
}

TEST(StateValue, KeepsTheValueItWasMadeFrom) {
  // The float comes back exactly, compared with EXPECT_EQ rather than within a tolerance.
  EXPECT_EQ(60.0f, StateValue(60.0f).AsFloat());
  // Index 1 with CameraSpaceNormal is kept as the single raw number 0x10001.
  EXPECT_EQ(0x10001u, StateValue(gfx::TexCoord{1, gfx::TexCoordGen::CameraSpaceNormal}).raw());
  // Three flags joined with | give one mask, whose raw value is 7.
  const gfx::ColorWrite rgb = gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue;
  EXPECT_EQ(7u, StateValue(rgb).raw());
  // Equal raw numbers of different kinds are different values.
  EXPECT_NE(StateValue(gfx::Blend::One), StateValue(gfx::Cull::Clockwise));
  EXPECT_NE(StateValue(true), StateValue(1));
}

}  // namespace
