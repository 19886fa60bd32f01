// The lake layer: its stored record, the folded mesh with its tint and haze for several lake
// fractions, the reflection's size, the turning ripple matrix, its ripple map (a stored picture
// converted, or a stand-in that is not flat) and the lake pass.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../effects/EffectFixture.h"
#include "../scene/ConstructorRecords.h"
#include "layers/FakeLake2D.h"
#include "layers/LakeBumpMap.h"

namespace {

using gfx::recording::Draw;
using gfx::recording::IdOf;
using nlohmann::json;

std::vector<std::uint8_t> CompileLayer(const json& layer) {
  return scene::CompileScene(json{{"root", {{"slides", {{{"layer", layer}}}}}}}, ".");
}

std::shared_ptr<FakeLake2D> ReadLake(const std::vector<std::uint8_t>& document) {
  return std::dynamic_pointer_cast<FakeLake2D>(ReadDocumentParts(document).root->slides.at(0)->layer);
}

constexpr const char* kGuid = "{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}";

// A version-1 record holding only the mask key: the key must be read, and every other field must
// come out at the values below, which the layer has when a field is not in the record.
TEST(LakeRecord, OldRecordKeepsTheLakeDefaultsButReadsTheKeyAndCurrentRecordRoundTrips) {
  const auto old = ReadLake(
      CompileLayer({{"class", "FakeLake2D"}, {"version", 1}, {"maskGuid", kGuid}, {"maskName", "pond"}}));
  ASSERT_NE(nullptr, old);
  EXPECT_EQ(31u, old->tintAlpha.Value());
  // The same 0.375 that a stored lakeFraction of 25 gives in the mesh test, where the cases 0 →
  // 0.5, 25 → 0.375, 100 and 180 → 0 fit 0.5 - stored / 200, with anything below zero ending at 0.
  EXPECT_FLOAT_EQ(0.375f, old->lakeFraction.Derived());
  EXPECT_FLOAT_EQ(1.0f, old->speed.Speed());
  EXPECT_EQ(0x00408000u, old->color.Value());
  // The GUID is compared after formatting it back to text, so it must keep its braces and digit
  // groups through compiling and reading.
  EXPECT_EQ(kGuid, base::Utf16ToUtf8(base::FormatGuid(old->key.guid)));
  EXPECT_EQ(u"pond", old->key.name);

  const json current = {{"class", "FakeLake2D"}, {"rippleScale", 150},   {"speed", 75},
                        {"lakeFraction", 0},     {"gradientAlpha", 40},  {"tintAlpha", 60},
                        {"horizonFade", 10},     {"normalAmplitude", 9}, {"hazeHeight", 12},
                        {"reflectionSize", 2},   {"color", 0x00112233},  {"maskGuid", kGuid},
                        {"maskName", "pond"},    {"maskFlag", false}};
  const auto document = CompileLayer(current);
  const auto lake = ReadLake(document);
  ASSERT_NE(nullptr, lake);
  // Stored 150 reads as 1.5 and the stored speed 75 also gives 1.5, so the two fields are scaled
  // differently: by 1/100 and by 1/50.
  EXPECT_FLOAT_EQ(1.5f, lake->rippleScale.Derived());
  EXPECT_FLOAT_EQ(1.5f, lake->speed.Speed());
  EXPECT_FLOAT_EQ(0.5f, lake->lakeFraction.Derived());
  EXPECT_FLOAT_EQ(0.4f, lake->gradientAlpha.Derived());
  // tintAlpha is stored × 0.008: 60 gives 0.48, and the default 31 gives the 0.248 the mesh test's
  // tint starts from.
  EXPECT_FLOAT_EQ(0.48f, lake->tintAlpha.Derived());
  EXPECT_FLOAT_EQ(0.1f, lake->horizonFade.Derived());
  EXPECT_EQ(9u, lake->normalAmplitude.Value());
  EXPECT_EQ(12u, lake->hazeHeight.Value());
  EXPECT_EQ(2, lake->reflectionSize.Value());
  EXPECT_EQ(0x00112233u, lake->color.Value());
  EXPECT_FALSE(lake->key.flag);
  // Dumping the read layer and compiling the dump again must give the same bytes, so every field
  // here is written back unchanged.
  EXPECT_EQ(document, records::DumpAndCompile(document));
}

class LakeOnDevice : public effect_tests::EffectsOnDevice {
 protected:
  // Replaces the layer with the scene ended, runs created, resize and reset in that order, then
  // reopens the scene and clears the log so the checks see only the draws made afterwards; lake is
  // left pointing at the object layer now owns.
  void Use(std::unique_ptr<FakeLake2D> made) {
    device.EndScene();
    lake = made.get();
    layer = std::move(made);
    layer->OnDeviceCreated();  // the default picture, 1920 x 1080
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
  }
  // A layer at its defaults except for the stored lake fraction.
  std::unique_ptr<FakeLake2D> Lake(unsigned fractionStored) {
    auto made = std::make_unique<FakeLake2D>();
    made->lakeFraction.SetValue(fractionStored, nullptr);
    return made;
  }
  FakeLake2D* lake = nullptr;
};

TEST_F(LakeOnDevice, MeshTintAndHazeFollowTheLakeFraction) {
  struct Case {
    unsigned stored;
    float fraction;  // 0: no lake
  };
  // 25 and 0 make a lake (0.375 and 0.5); 100 and 180 both end at fraction 0 and must draw nothing
  // beyond the picture.
  for (const Case c : {Case{25, 0.375f}, Case{0, 0.5f}, Case{100, 0.0f}, Case{180, 0.0f}}) {
    SCOPED_TRACE(c.stored);
    Use(Lake(c.stored));
    layer->DrawBackground(0);
    const auto& log = device.log();
    const auto draws = log.DrawPositions();
    if (c.fraction == 0.0f) {
      EXPECT_EQ(1u, draws.size()) << "the picture alone";
      continue;
    }
    ASSERT_EQ(4u, draws.size()) << "picture, lake, tint, haze";
    // The horizon in picture pixels: with fraction 0.375 it lies at 0.625 × 1080 = 675.
    const float horizon = (1 - c.fraction) * 1080;

    // The lake: corners 1, 0, 2, 1, 2, 3 over the lower part, mirroring the band above it.
    const Draw& mesh = log.At<Draw>(draws[1]);
    EXPECT_EQ(28u, mesh.stride);
    EXPECT_EQ(gfx::PrimitiveType::TriangleList, mesh.type);
    const auto top = mesh.VertexAs<layers::LakeMeshVertex>(0);
    const auto bottom = mesh.VertexAs<layers::LakeMeshVertex>(1);
    const auto farCorner = mesh.VertexAs<layers::LakeMeshVertex>(5);
    EXPECT_FLOAT_EQ(horizon, top.y);
    // v1 runs from 1 - f at the horizon to 1 - 2f at the bottom, so the lower band samples the
    // band of the same height above it upside down: for f = 0.375, from 0.625 down to 0.25.
    EXPECT_FLOAT_EQ(1 - c.fraction, top.v1);
    EXPECT_FLOAT_EQ(1080, bottom.y);
    EXPECT_FLOAT_EQ(1 - 2 * c.fraction, bottom.v1);
    EXPECT_FLOAT_EQ(1920, farCorner.x);
    EXPECT_FLOAT_EQ(1, farCorner.u0);
    EXPECT_FLOAT_EQ(0.01f, farCorner.v0);
    // Stage 0 holds the ripple map and stage 1 the reflection, the order the bump-environment
    // lookup needs.
    EXPECT_EQ(IdOf(lake->BumpMap()), log.TextureAt(draws[1], 0));
    EXPECT_EQ(IdOf(lake->Reflection()), log.TextureAt(draws[1], 1));

    // Tint: a = 0.248 at the bottom, a (1 - 0.58) at the horizon; colour 0x408000 as ARGB.
    const Draw& tint = log.At<Draw>(draws[2]);
    EXPECT_EQ(16u, tint.stride);
    const auto tintBottom = tint.VertexAs<layers::LakeColorVertex>(0);
    const auto tintTop = tint.VertexAs<layers::LakeColorVertex>(1);
    // The stored colour's low byte becomes red and its high byte blue: 0x408000 turns into red
    // 0x00, green 0x80, blue 0x40.
    EXPECT_EQ(0x3F008040u, tintBottom.color);  // trunc(0.248 * 255) = 63
    EXPECT_EQ(0x1A008040u, tintTop.color);     // trunc(0.10416 * 255) = 26
    EXPECT_FLOAT_EQ(horizon, tintTop.y);
    // Haze: 7 picture pixels above the horizon, clear at its top.
    const Draw& haze = log.At<Draw>(draws[3]);
    EXPECT_FLOAT_EQ(horizon - 7, haze.VertexAs<layers::LakeColorVertex>(0).y);
    EXPECT_EQ(0x00008040u, haze.VertexAs<layers::LakeColorVertex>(0).color);
    // Vertex 3 ends at 0x1A008040, the tint's colour at the horizon, so haze and tint meet at the
    // same alpha.
    EXPECT_EQ(0x1A008040u, haze.VertexAs<layers::LakeColorVertex>(3).color);
    EXPECT_EQ(gfx::StateValue(true), log.RenderStateAt(draws[3], gfx::RenderState::AlphaBlendEnable));
  }
}

TEST_F(LakeOnDevice, ReflectionSizeIsClampedAndTheRippleMatrixTurns) {
  // The cases fit 128 shifted left by the stored value with the shift kept within 0 to 4: 1 gives
  // 256, 7 stops at 2048, and -1 falls back to 128.
  for (const auto& [stored, size] : {std::pair{0, 128u}, {1, 256u}, {7, 2048u}, {-1, 128u}}) {
    auto made = Lake(25);
    made->reflectionSize.SetValue(stored, nullptr);
    Use(std::move(made));
    ASSERT_NE(nullptr, lake->Reflection());
    EXPECT_EQ(size, lake->Reflection()->Desc().width) << stored;
    EXPECT_EQ(size, lake->Reflection()->Desc().height) << stored;
  }

  // Speed 1: 0.1 s steps up to 1 s give a clock of 1 s and an angle of 4.5 radians.
  for (int i = 1; i <= 10; ++i) layer->FrameMove(0.1f * static_cast<float>(i));
  // The ripple matrix is 0.04 times a rotation by clock × 4.5 radians, so after 1 s it has turned
  // by 4.5 radians.
  const double angle = lake->speed.AccumulatedTime() * 4.5;
  EXPECT_NEAR(1.0, lake->speed.AccumulatedTime(), 1e-4);
  const auto m = lake->BumpMatrix();
  EXPECT_NEAR(0.04 * std::cos(angle), m[0], 1e-6);
  EXPECT_NEAR(-0.04 * std::sin(angle), m[1], 1e-6);
  EXPECT_NEAR(0.04 * std::sin(angle), m[2], 1e-6);
  EXPECT_NEAR(0.04 * std::cos(angle), m[3], 1e-6);
  device.log().Clear();
  layer->DrawBackground(0);
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(4u, draws.size());
  // The lake draw must set BUMPENVMAT01 to the same value BumpMatrix returns, so the drawn ripples
  // turn with the clock.
  EXPECT_EQ(gfx::StateValue(m[1]),
            device.log().TextureStageStateAt(draws[1], 0, gfx::TextureStageState::BumpEnvMat01));
  EXPECT_EQ(gfx::StateValue(gfx::TextureOp::BumpEnvMap),
            device.log().TextureStageStateAt(draws[1], 0, gfx::TextureStageState::ColorOp));
}

// The V8U8 texel at (x, y): du and dv as signed bytes.
std::pair<int, int> Texel(gfx::Texture& texture, std::uint32_t x, std::uint32_t y) {
  gfx::TextureLock lock(texture, 0, gfx::LockBit::ReadOnly);
  // V8U8 texels are two bytes, du then dv, and rows lie pitch bytes apart; reading them as int8
  // gives the signed offsets.
  const auto* bytes = static_cast<const std::int8_t*>(lock.rect().bits) + y * lock.rect().pitch + 2 * x;
  return {bytes[0], bytes[1]};
}

TEST_F(LakeOnDevice, StoredPictureIsConvertedAndMissingOneGetsARipplingStandIn) {
  auto made = Lake(25);
  const MaskKey key = made->key;
  const gfx::TexturePtr stored = device.CreateTexture({.width = 4, .height = 2});
  {
    gfx::TextureLock lock(*stored, 0);
    auto* pixels = static_cast<std::uint8_t*>(lock.rect().bits);
    // B, G, R, A of pixel (3, 1): du = 200 - 128, dv = 20 - 128.
    std::uint8_t* pixel = pixels + lock.rect().pitch + 12;
    pixel[0] = 7, pixel[1] = 20, pixel[2] = 200, pixel[3] = 255;
  }
  // Registering the texture under the layer's key lets the layer find it in the manager when it is
  // created.
  DS_DocResManager::Current()->MaskTexture(key) = stored;
  Use(std::move(made));
  ASSERT_NE(nullptr, lake->BumpMap());
  EXPECT_EQ(gfx::Format::V8U8, lake->BumpMap()->Desc().format);
  EXPECT_EQ(4u, lake->BumpMap()->Desc().width);
  // du comes from red and dv from green, each minus 128; blue and alpha are not used.
  EXPECT_EQ((std::pair{72, -108}), Texel(*lake->BumpMap(), 3, 1));
  EXPECT_EQ((std::pair{-128 + 1, -128 + 1}), Texel(*lake->BumpMap(), 0, 0)) << "black: clamped to -127";

  // A fresh layer ends up with the generated 256 × 256 ripple map rather than the 4 × 2 picture.
  Use(Lake(25));
  ASSERT_NE(nullptr, lake->BumpMap());
  EXPECT_EQ(256u, lake->BumpMap()->Desc().width);
  int steep = 0;
  // Every fifth texel in both directions gives 52 × 52 = 2704 samples, of which more than 500 must
  // have |du| + |dv| above 8.
  for (std::uint32_t y = 0; y < 256; y += 5) {
    for (std::uint32_t x = 0; x < 256; x += 5) {
      const auto [du, dv] = Texel(*lake->BumpMap(), x, y);
      steep += std::abs(du) + std::abs(dv) > 8 ? 1 : 0;
    }
  }
  EXPECT_GT(steep, 500) << "ripples over most of the stand-in";
}

TEST(LakeStandIn, FlatWithoutAmplitudeTileableAndCalmerUnderTheVeil) {
  // With 0 as the first argument every packed texel is zero.
  for (const std::uint16_t texel : layers::StandInBump(0, 1)) ASSERT_EQ(0u, texel);
  const auto map = layers::StandInBump(25, 0.8f);
  auto strength = [&](std::uint32_t row) {
    int sum = 0;
    for (std::uint32_t x = 0; x < 256; ++x) {
      const std::uint16_t t = map[row * 256 + x];
      // The low byte is du and the high byte is dv, each read as a signed byte.
      sum += std::abs(static_cast<std::int8_t>(t & 0xFF)) + std::abs(static_cast<std::int8_t>(t >> 8));
    }
    return sum;
  };
  // With 0.8, row 5 keeps about 0.2 of row 250's contrast, a ratio near 5; the check asks only for
  // more than 3.
  EXPECT_GT(strength(250), 3 * strength(5)) << "the top fades to (1 - 0.8) of the bottom's contrast";
  // Across the seam between the last and first column the slope goes on as inside.
  const auto du = [&](std::uint32_t x, std::uint32_t y) {
    return static_cast<std::int8_t>(map[y * 256 + x] & 0xFF);
  };
  // The map tiles when the jump from column 255 back to column 0 is no larger than a jump between
  // inner neighbours, with 8 to spare.
  EXPECT_LE(std::abs(du(255, 200) - du(0, 200)), std::abs(du(100, 200) - du(101, 200)) + 8);
}

}  // namespace
