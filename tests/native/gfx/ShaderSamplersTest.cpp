// Which samplers a pass's shader reaches, as the compiler keeps them, and the initialisers the
// effect reader takes for strings and static constants.
#include <gtest/gtest.h>

#include "gfx/EffectFile.h"
#include "gfx/ShaderSamplers.h"

namespace {

constexpr const char* kTwoPasses = R"(
texture Mask;
texture Picture;
string Description = "two samplers, one pass each";
static const float kStep = 1.0 / 255.0;
sampler MaskSampler = sampler_state { Texture = <Mask>; };
sampler PictureSampler = sampler_state { Texture = <Picture>; };
float3 Picture3(float2 uv) { return tex2D(PictureSampler, uv).rgb; }  // MaskSampler is not used here
/* tex2D(MaskSampler, uv) in a comment does not count */
float4 Opaque(float2 uv : TEXCOORD0) : COLOR { return float4(Picture3(uv), 1 + kStep); }
float4 Masked(float2 uv : TEXCOORD0) : COLOR { return float4(Picture3(uv), tex2D(MaskSampler, uv).r); }
float4 Flat() : COLOR { return 1; }
technique T {
  pass Opaque { PixelShader = compile ps_2_0 Opaque(); }
  pass Masked { PixelShader = compile ps_2_0 Masked(); }
  pass Flat { PixelShader = compile ps_2_0 Flat(); }
}
)";

TEST(ShaderSamplers, APassReachesTheSamplersOfItsEntryAndWhatItCallsInDeclarationOrder) {
  std::string error;
  const auto file = gfx::EffectFile::Parse(kTwoPasses, error);
  ASSERT_TRUE(file) << error;
  const auto& passes = file->techniques().at(0).passes;
  EXPECT_EQ(std::vector<std::size_t>{1}, gfx::SamplersUsedBy(*file, *passes[0].pixelShader));
  EXPECT_EQ((std::vector<std::size_t>{0, 1}), gfx::SamplersUsedBy(*file, *passes[1].pixelShader));
  EXPECT_TRUE(gfx::SamplersUsedBy(*file, *passes[2].pixelShader).empty());
}

TEST(ShaderSamplers, StringsAndStaticConstantsTakeAnyInitialiserAndAreNoParameters) {
  std::string error;
  const auto file = gfx::EffectFile::Parse(kTwoPasses, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(nullptr, file->FindParameter("Description"));
  EXPECT_EQ(nullptr, file->FindParameter("kStep"));
  // The constant stays for the compiler; the string goes.
  EXPECT_NE(std::string::npos, file->shaderSource().find("1.0 / 255.0"));
  EXPECT_EQ(std::string::npos, file->shaderSource().find("two samplers"));
  // A parameter's initialiser is still a list of numbers.
  EXPECT_FALSE(gfx::EffectFile::Parse("float k = 1.0 / 255.0;", error));
}

}  // namespace
