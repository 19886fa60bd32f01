// The layer's drawing operations for runtime objects: vertex formats, world transforms, effect
// passes, the states each operation draws with and the ones it puts back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "LayerFixture.h"
#include "gfx/recording/RecordingEffect.h"
#include "resources/MemoryLibraries.h"
#include "resources/TestPictures.h"
#include "resources/TextureLoader.h"

namespace {

using gfx::Blend;
using gfx::Cull;
using gfx::FvfBit;
using gfx::RenderState;
using gfx::StateValue;
using gfx::TextureArg;
using gfx::TextureOp;
using gfx::TextureStageState;
using gfx::TransformState;
using gfx::recording::Draw;
using gfx::recording::EffectCall;
using gfx::recording::EffectOp;
using gfx::recording::IdOf;
using gfx::recording::ResourceId;
using layer_tests::LayerOnDevice;

using LayerDrawing = LayerOnDevice;

// One technique of two passes, so that per-pass drawing shows as two draws.
constexpr const char* kTwoPassEffect = R"(
texture Texture1;
sampler S1 = sampler_state { Texture = <Texture1>; };
float4 PS(float2 uv : TEXCOORD0) : COLOR { return tex2D(S1, uv); }
technique Twice {
  pass P0 { PixelShader = compile ps_2_0 PS(); }
  pass P1 { PixelShader = compile ps_2_0 PS(); }
}
)";

// Object space to target pixels for the fixture's placement: the 1600 x 600 picture fitted
// into 800 x 600 is halved and lies 150 pixels from the top.
constexpr float kHalf = 0.5f;
// The picture fitted into 800 x 600 is 800 x 300, leaving (600 - 300) / 2 = 150 above it; a point
// at object (100, 40) therefore lands at (50, 170).
constexpr float kTopMargin = 150.0f;

// `count` vertices of `stride` bytes (position first, x = the vertex's number) and, when
// indexed, six indices for two triangles.
DrawGeometry Geometry(gfx::recording::RecordingDevice& device, std::uint32_t stride, std::uint32_t count,
                      bool indexed = true) {
  DrawGeometry geometry;
  // Vertices are laid out only by stride, so one helper serves every vertex format the tests use.
  geometry.vertices = device.CreateVertexBuffer({.size = stride * count});
  {
    // The braces end this lock before the index buffer is created and locked.
    gfx::BufferLock<gfx::VertexBuffer> lock(*geometry.vertices);
    auto* bytes = static_cast<std::byte*>(lock.data());
    for (std::uint32_t i = 0; i < count; ++i) {
      const float position[3] = {static_cast<float>(i), 0, 0};
      // Only the first 12 bytes of each vertex are written; an x equal to the vertex's number lets
      // a draw's first vertex be recognised from its data.
      std::memcpy(bytes + i * stride, position, sizeof(position));
    }
  }
  if (indexed) {
    geometry.indices = device.CreateIndexBuffer({.size = 12, .format = gfx::Format::Index16});
    // Two triangles over four vertices, sharing the edge from vertex 1 to vertex 2.
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    gfx::BufferLock<gfx::IndexBuffer> lock(*geometry.indices);
    std::memcpy(lock.data(), indices, sizeof(indices));
  }
  geometry.vertexCount = count;
  // Four vertices give two triangles either way: as a list through the six indices, or as a strip.
  geometry.primitiveType = indexed ? gfx::PrimitiveType::TriangleList : gfx::PrimitiveType::TriangleStrip;
  geometry.primitiveCount = 2;
  // Each geometry gets its own texture, so its binding can be told apart by id.
  geometry.texture = device.CreateTexture({.width = 4, .height = 4});
  return geometry;
}

std::shared_ptr<gfx::recording::RecordingEffect> TwoPassEffect(gfx::recording::RecordingDevice& device) {
  std::string error;
  // On a failed load the error text goes into the failure message and a null pointer is returned,
  // which the callers assert against.
  auto effect = gfx::recording::RecordingEffect::Load(device, kTwoPassEffect, error);
  EXPECT_NE(nullptr, effect) << error;
  return effect;
}

// The log as a sequence of effect calls and draws, to see which draw lies in which pass.
std::vector<std::string> PassSequence(const gfx::recording::CallLog& log) {
  std::vector<std::string> sequence;
  // Records that are neither a draw nor an effect call are left out.
  for (const auto& record : log.records()) {
    if (std::holds_alternative<Draw>(record)) sequence.push_back("draw");
    const auto* call = std::get_if<EffectCall>(&record);
    if (!call) continue;
    switch (call->op) {
      case EffectOp::Begin:
        sequence.push_back("begin");
        break;
      case EffectOp::BeginPass:
        // The pass number is kept so that a draw can be placed in pass 0 or pass 1.
        sequence.push_back("pass " + std::to_string(call->pass));
        break;
      case EffectOp::EndPass:
        sequence.push_back("end pass");
        break;
      case EffectOp::End:
        sequence.push_back("end");
        break;
      // Any other effect operation shows as "other", so an unexpected call breaks the expected
      // sequence instead of vanishing.
      default:
        sequence.push_back("other");
        break;
    }
  }
  return sequence;
}

bool SetsWorld(const gfx::recording::CallLog& log) {
  // Looks at every transform set in the log, not only those before a given draw.
  for (const auto* set : log.All<gfx::recording::TransformSet>()) {
    if (set->state == TransformState::World) return true;
  }
  return false;
}

// Where the world transform in force at `position` puts an object-space point.
base::Vector3 WorldPoint(const gfx::recording::CallLog& log, std::size_t position, base::Vector3 point) {
  // An unset world fails the test and falls back to the identity, so the comparison still runs.
  const auto world = log.TransformAt(position, TransformState::World);
  EXPECT_TRUE(world.has_value()) << "no world transform set";
  return base::TransformCoord(point, world.value_or(base::MatrixIdentity()));
}

void ExpectPoint(base::Vector3 expected, base::Vector3 actual, const std::string& what) {
  // Each component is compared within 1e-3, which absorbs the rounding of the float scaling and
  // translating.
  EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
  EXPECT_NEAR(expected.z, actual.z, 1e-3f) << what;
}

std::optional<StateValue> Stage0(const gfx::recording::CallLog& log, std::size_t at,
                                 TextureStageState state) {
  // Stage 0 is the only texture stage the drawing operations are checked on.
  return log.TextureStageStateAt(at, 0, state);
}

// Every operation is driven through the two-pass effect; the cases differ in vertex format,
// indexing and whether the operation composes the geometry's transform into the world.
TEST_F(LayerDrawing, EffectOperationsDrawOncePerPassWithTheirFormatAndWorld) {
  struct Case {
    const char* what;
    std::function<void(DS_2D_Light&, const DrawGeometry&, gfx::Effect*)> draw;
    std::uint32_t stride;
    gfx::Fvf fvf;
    bool indexed;
    bool ownWorld;  // the geometry's transform composed, else the world is left alone
    std::uint32_t primitiveCount;
  };
  // Position (12 bytes) and one coordinate pair (8 bytes) make the 20-byte stride; the 4-byte
  // colour brings it to 24.
  const gfx::Fvf textured = FvfBit::Xyz | FvfBit::Tex1;
  const gfx::Fvf coloured = FvfBit::Xyz | FvfBit::Diffuse | FvfBit::Tex1;
  // DrawIndexedWithEffect is the only case drawing under the caller's world; DrawWithEffect draws
  // without indices; DrawSprites is passed 1 and must draw 1 primitive rather than the geometry's
  // 2.
  const Case cases[] = {
      {"DrawIndexedWithEffect", [](auto& l, auto& g, auto* e) { l.DrawIndexedWithEffect(g, e); }, 20,
       textured, true, false, 2},
      {"DrawWithEffect", [](auto& l, auto& g, auto* e) { l.DrawWithEffect(g, e); }, 20, textured, false, true,
       2},
      {"DrawSprites", [](auto& l, auto& g, auto* e) { l.DrawSprites(g, e, 1); }, 24, coloured, true, true, 1},
      {"DrawIndexedWithEffectAt", [](auto& l, auto& g, auto* e) { l.DrawIndexedWithEffectAt(g, e); }, 24,
       coloured, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before creating the geometry and effect and again after, so that the log holds only
    // the calls the operation makes.
    device.log().Clear();
    DrawGeometry geometry = Geometry(device, c.stride, 4, c.indexed);
    geometry.transform = base::MatrixTranslation(100, 40, 0);
    auto effect = TwoPassEffect(device);
    ASSERT_NE(nullptr, effect);
    device.log().Clear();

    c.draw(*layer, geometry, effect.get());

    const auto& log = device.log();
    // One Begin and one End around the technique, and one draw inside each of its two passes.
    const std::vector<std::string> expected = {"begin",  "pass 0", "draw",     "end pass",
                                               "pass 1", "draw",   "end pass", "end"};
    EXPECT_EQ(expected, PassSequence(log));
    // The vertex shader is cleared by one record per operation, not once per pass.
    EXPECT_EQ(1u, log.Count<gfx::recording::NoVertexShaderSet>());
    for (const std::size_t at : log.DrawPositions()) {
      const Draw& draw = log.At<Draw>(at);
      EXPECT_EQ(c.stride, draw.stride);
      EXPECT_EQ(c.fvf.Bits(), draw.fvf.Bits());
      EXPECT_EQ(c.indexed, draw.indexed);
      EXPECT_EQ(c.primitiveCount, draw.primitiveCount);
      EXPECT_EQ(IdOf(geometry.vertices), draw.vertexBuffer);
      if (c.ownWorld) {
        // The translation (100, 40) is halved and moved down by the margin: (50, 150 + 20).
        ExpectPoint({100 * kHalf, kTopMargin + 40 * kHalf, 0}, WorldPoint(log, at, {0, 0, 0}),
                    "object origin");
      }
    }
    if (!c.ownWorld) {
      // With the world left to the caller, no World transform may appear anywhere in the log.
      EXPECT_FALSE(SetsWorld(log)) << "the world set by the caller stays";
    }
  }
}

// Drawing needs both an effect and geometry: a null effect or empty geometry records no draw and
// no effect call, not even a Begin.
TEST_F(LayerDrawing, OperationsWithoutAnEffectOrGeometryDrawNothing) {
  const DrawGeometry geometry = Geometry(device, 24, 4);
  layer->DrawIndexedWithEffect(geometry, nullptr);
  layer->DrawWithEffect(geometry, nullptr);
  layer->DrawIndexedWithEffectAt(geometry, nullptr);
  auto effect = TwoPassEffect(device);
  layer->DrawSprites(DrawGeometry{}, effect.get(), 1);
  EXPECT_EQ(0u, device.log().Count<Draw>());
  EXPECT_EQ(0u, device.log().Count<EffectCall>());
}

TEST_F(LayerDrawing, MeshListsDrawEachPartWithItsCullModeAndTransform) {
  struct Step {
    std::size_t part;
    Cull cull;
  };
  struct Case {
    const char* what;
    bool twoSided;
    bool translucent;
    std::vector<Step> steps;
  };
  // Part 1 is mirrored: its triangles wind the other way.
  const Case cases[] = {
      {"opaque list", false, false, {{0, Cull::Clockwise}, {1, Cull::CounterClockwise}}},
      {"translucent list shows back faces after the front ones",
       false,
       true,
       {{0, Cull::Clockwise},
        {1, Cull::CounterClockwise},
        {0, Cull::CounterClockwise},
        {1, Cull::Clockwise}}},
      {"two-sided list",
       true,
       false,
       {{0, Cull::CounterClockwise},
        {0, Cull::Clockwise},
        {1, Cull::CounterClockwise},
        {1, Cull::Clockwise}}},
  };
  // Opaque lists draw each part once, the mirrored part culled the opposite way; translucent lists
  // add a second round with every cull flipped; two-sided lists draw each part twice,
  // counter-clockwise culling first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshPartList meshes;
    meshes.translucent = c.translucent;
    meshes.texture = device.CreateTexture({.width = 4, .height = 4});
    for (int i = 0; i < 2; ++i) {
      // The flag is true for the second part only, marking it as the mirrored one.
      MeshPart part{Geometry(device, 32, 4), i == 1};
      // The parts sit at x = 100 and x = 200, so each draw's world tells which part it is.
      part.geometry.transform = base::MatrixTranslation(100.0f * static_cast<float>(i + 1), 0, 0);
      meshes.parts.push_back(std::move(part));
    }
    device.log().Clear();
    // Blending is switched off first, so a blended state at a draw has to come from the list
    // operation itself.
    device.SetRenderState(RenderState::AlphaBlendEnable, false);  // as an earlier draw left it

    if (c.twoSided) {
      layer->DrawTwoSidedMeshList(meshes);
    } else {
      layer->DrawMeshList(meshes);
    }

    const auto& log = device.log();
    const auto draws = log.DrawPositions();
    ASSERT_EQ(c.steps.size(), draws.size());
    // Only two-sided and translucent lists draw with alpha blending.
    const bool blended = c.twoSided || c.translucent;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      SCOPED_TRACE("draw " + std::to_string(i));
      const std::size_t at = draws[i];
      const MeshPart& part = meshes.parts[c.steps[i].part];
      const Draw& draw = log.At<Draw>(at);
      EXPECT_EQ(IdOf(part.geometry.vertices), draw.vertexBuffer);
      EXPECT_TRUE(draw.indexed);
      EXPECT_EQ(32u, draw.stride);
      EXPECT_EQ((FvfBit::Xyz | FvfBit::Normal | FvfBit::Tex1).Bits(), draw.fvf.Bits());
      EXPECT_EQ(StateValue(c.steps[i].cull), log.RenderStateAt(at, RenderState::CullMode));
      EXPECT_EQ(StateValue(blended), log.RenderStateAt(at, RenderState::AlphaBlendEnable));
      EXPECT_EQ(IdOf(meshes.texture), log.TextureAt(at, 0));
      const float x = 100.0f * static_cast<float>(c.steps[i].part + 1);
      // Part 0 lands at (50, 150) and part 1 at (100, 150): x is halved and y is just the margin.
      ExpectPoint({x * kHalf, kTopMargin, 0}, WorldPoint(log, at, {0, 0, 0}), "part origin");
      if (c.twoSided) {
        // Two-sided parts select their first argument for both colour and alpha on stage 0.
        EXPECT_EQ(StateValue(TextureOp::SelectArg1), Stage0(log, at, TextureStageState::ColorOp));
        EXPECT_EQ(StateValue(TextureOp::SelectArg1), Stage0(log, at, TextureStageState::AlphaOp));
      } else {
        const auto& context = resources::TheRenderContext();
        // Lists that are not two-sided draw with the view and projection kept in the render
        // context.
        EXPECT_EQ(context.view, log.TransformAt(at, TransformState::View));
        EXPECT_EQ(context.projection, log.TransformAt(at, TransformState::Projection));
      }
    }
    // Whatever the case, the list ends with culling set to None and blending off.
    EXPECT_EQ(StateValue(Cull::None), log.RenderStateAt(log.size(), RenderState::CullMode));
    EXPECT_EQ(StateValue(false), log.RenderStateAt(log.size(), RenderState::AlphaBlendEnable));
  }
}

TEST_F(LayerDrawing, AnimatedMeshBlendsByAdditiveAndSecondTexture) {
  struct Case {
    const char* what;
    bool additive;
    bool secondTexture;
    // The frame's destination blend comes first, then the second texture's when there is one.
    std::vector<Blend> destBlends;  // per draw
  };
  const Case cases[] = {
      {"blended", false, false, {Blend::InvSrcAlpha}},
      {"additive", true, false, {Blend::One}},
      {"blended with a second texture", false, true, {Blend::InvSrcAlpha, Blend::InvSrcAlpha}},
      {"additive second texture over a blended frame", true, true, {Blend::InvSrcAlpha, Blend::One}},
  };
  // Without a second texture, additive sets the frame's destination blend to One; with one, the
  // frame keeps InvSrcAlpha and additive applies only to the second texture's draw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatedMesh mesh;
    mesh.geometry = Geometry(device, 24, 4);
    mesh.geometry.transform = base::MatrixTranslation(100, 40, 0);
    mesh.additive = c.additive;
    if (c.secondTexture) mesh.secondTexture = device.CreateTexture({.width = 4, .height = 4});
    device.log().Clear();

    layer->DrawAnimatedMesh(mesh);

    const auto& log = device.log();
    const auto draws = log.DrawPositions();
    ASSERT_EQ(c.destBlends.size(), draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
      SCOPED_TRACE("draw " + std::to_string(i));
      const std::size_t at = draws[i];
      const Draw& draw = log.At<Draw>(at);
      EXPECT_EQ(24u, draw.stride);
      EXPECT_EQ((FvfBit::Xyz | FvfBit::Diffuse | FvfBit::Tex1).Bits(), draw.fvf.Bits());
      EXPECT_TRUE(draw.indexed);
      EXPECT_EQ(StateValue(c.destBlends[i]), log.RenderStateAt(at, RenderState::DestBlend));
      // Animated meshes draw without culling and always blended, whichever flags are set.
      EXPECT_EQ(StateValue(Cull::None), log.RenderStateAt(at, RenderState::CullMode));
      EXPECT_EQ(StateValue(true), log.RenderStateAt(at, RenderState::AlphaBlendEnable));
      EXPECT_EQ(StateValue(TextureOp::Modulate), Stage0(log, at, TextureStageState::AlphaOp));
      EXPECT_EQ(StateValue(TextureArg::Texture), Stage0(log, at, TextureStageState::AlphaArg1));
      EXPECT_EQ(StateValue(TextureArg::Diffuse), Stage0(log, at, TextureStageState::AlphaArg2));
      EXPECT_EQ(StateValue(TextureArg::Texture), Stage0(log, at, TextureStageState::ColorArg1));
      ExpectPoint({100 * kHalf, kTopMargin + 40 * kHalf, 0}, WorldPoint(log, at, {0, 0, 0}), "mesh origin");
    }
    // The frame is the texture times the vertex colour; the second texture is shown as it is.
    EXPECT_EQ(StateValue(TextureOp::Modulate), Stage0(log, draws[0], TextureStageState::ColorOp));
    EXPECT_EQ(StateValue(TextureArg::Diffuse), Stage0(log, draws[0], TextureStageState::ColorArg2));
    EXPECT_EQ(IdOf(mesh.geometry.texture), log.TextureAt(draws[0], 0));
    if (c.secondTexture) {
      EXPECT_EQ(StateValue(TextureOp::SelectArg1), Stage0(log, draws[1], TextureStageState::ColorOp));
      EXPECT_EQ(IdOf(mesh.secondTexture), log.TextureAt(draws[1], 0));
    }
    // Afterwards blending is off and the destination blend is back at InvSrcAlpha, also after an
    // additive draw.
    EXPECT_EQ(StateValue(false), log.RenderStateAt(log.size(), RenderState::AlphaBlendEnable));
    EXPECT_EQ(StateValue(Blend::InvSrcAlpha), log.RenderStateAt(log.size(), RenderState::DestBlend));
  }
}

// Markers and highlights show the texture's colour with its alpha scaled by the texture factor.
void ExpectTextureTimesFactor(const gfx::recording::CallLog& log, std::size_t at) {
  EXPECT_EQ(StateValue(true), log.RenderStateAt(at, RenderState::AlphaBlendEnable));
  // Depth testing is off for these draws.
  EXPECT_EQ(StateValue(false), log.RenderStateAt(at, RenderState::ZEnable));
  EXPECT_EQ(StateValue(TextureOp::SelectArg1), Stage0(log, at, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(TextureArg::Texture), Stage0(log, at, TextureStageState::ColorArg1));
  EXPECT_EQ(StateValue(TextureOp::Modulate), Stage0(log, at, TextureStageState::AlphaOp));
  EXPECT_EQ(StateValue(TextureArg::Texture), Stage0(log, at, TextureStageState::AlphaArg1));
  EXPECT_EQ(StateValue(TextureArg::TFactor), Stage0(log, at, TextureStageState::AlphaArg2));
}

// After markers or highlights, the second arguments of stage 0 return to the vertex colour in
// place of the texture factor, and blending is off.
void ExpectFactorStatesPutBack(const gfx::recording::CallLog& log) {
  const std::size_t end = log.size();
  EXPECT_EQ(StateValue(TextureArg::Diffuse), Stage0(log, end, TextureStageState::ColorArg2));
  EXPECT_EQ(StateValue(TextureArg::Diffuse), Stage0(log, end, TextureStageState::AlphaArg2));
  EXPECT_EQ(StateValue(false), log.RenderStateAt(end, RenderState::AlphaBlendEnable));
}

std::uint32_t FactorAlpha(const gfx::recording::CallLog& log, std::size_t at) {
  // The factor is read as it stands at the draw; without one the test fails and 0 is returned.
  const auto factor = log.RenderStateAt(at, RenderState::TextureFactor);
  EXPECT_TRUE(factor.has_value());
  if (!factor) return 0;
  // The colour part must be white, so only the top byte varies: 0xFFFFFFFF gives alpha 255,
  // 0x80FFFFFF gives 128.
  EXPECT_EQ(0xFFFFFFu, factor->raw() & 0xFFFFFFu) << "white";
  return factor->raw() >> 24;
}

// A layer whose program carries the marker pictures, each of its own size so that they can
// be told apart.
class LayerWithMarkers : public LayerOnDevice {
 protected:
  // Ids 54 to 57 serve the four corners and 61 the single plain marker.
  static constexpr std::uint32_t kMarkerIds[5] = {54, 55, 56, 57, 61};

  void SetUp() override {
    LayerOnDevice::SetUp();
    for (std::uint32_t i = 0; i < 5; ++i) {
      // Marker i is a solid white picture i + 1 pixels wide, so each loads as a distinct texture.
      libraries->Add(u"", resources::ResourceKind::Dds, kMarkerIds[i],
                     resources::testing::SolidPng(static_cast<int>(i + 1), 1, 0xFFFFFFFF));
    }
    // The loader is made current before the device is announced to the layer; then the picture is
    // placed as in the fixture, 1600 x 600 into 800 x 600.
    loader.MakeCurrent();
    layer->OnDeviceCreated();
    layer->SetPicture(picture, 1600, 600);
    layer->Resize(800, 600);
    // The textures the loader holds for these ids, compared later with what each draw binds.
    for (std::uint32_t i = 0; i < 5; ++i) markers[i] = IdOf(loader.GetOwnTexture(kMarkerIds[i]));
    // Loading and setup calls are cleared, so the tests see only their own drawing.
    device.log().Clear();
  }

  std::shared_ptr<resources::testing::MemoryLibraries> libraries =
      std::make_shared<resources::testing::MemoryLibraries>();
  resources::TextureLoader loader{device, libraries};
  ResourceId markers[5] = {};  // of 54, 55, 56, 57, 61
};

TEST_F(LayerWithMarkers, FourKindsGiveEachCornerItsOwnMarker) {
  // Without indices, markers are drawn as single points out of the vertex buffer.
  DrawGeometry points = Geometry(device, 16, 4, false);
  points.primitiveType = gfx::PrimitiveType::PointList;
  points.primitiveCount = 4;
  points.transform = base::MatrixTranslation(100, 40, 0);
  layer->DrawMarkers(points, true, true);

  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  // Four draws of one point each, and no draw of the four points together.
  ASSERT_EQ(4u, draws.size()) << "only the point sprites";
  // Corner 1 gets 54, corner 3 55, corner 2 56 and corner 0 57.
  const std::uint32_t corners[4] = {1, 3, 2, 0};
  const ResourceId textures[4] = {markers[0], markers[1], markers[2], markers[3]};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("marker " + std::to_string(i));
    const std::size_t at = draws[i];
    const Draw& draw = log.At<Draw>(at);
    EXPECT_EQ(gfx::PrimitiveType::PointList, draw.type);
    EXPECT_EQ(1u, draw.primitiveCount);
    EXPECT_EQ(corners[i], draw.firstVertex);
    // The vertex data confirms the offset, since Geometry wrote each vertex's number into its x.
    EXPECT_FLOAT_EQ(static_cast<float>(corners[i]), draw.VertexAs<base::Vector3>(0).x);
    EXPECT_NE(0u, textures[i]);
    EXPECT_EQ(textures[i], log.TextureAt(at, 0));
    ExpectTextureTimesFactor(log, at);
    EXPECT_EQ(StateValue(Cull::None), log.RenderStateAt(at, RenderState::CullMode));
    EXPECT_EQ(StateValue(true), log.RenderStateAt(at, RenderState::PointSpriteEnable));
    EXPECT_EQ(StateValue(false), log.RenderStateAt(at, RenderState::PointScaleEnable));
    // Sprites are 60 units across and not scaled by distance.
    EXPECT_EQ(StateValue(60.0f), log.RenderStateAt(at, RenderState::PointSize));
    // With both flags set the markers are drawn at full alpha, unlike the pulsing cases.
    EXPECT_EQ(255u, FactorAlpha(log, at)) << "steady";
    ExpectPoint({100 * kHalf, kTopMargin + 40 * kHalf, 0}, WorldPoint(log, at, {0, 0, 0}), "points origin");
  }
  ExpectFactorStatesPutBack(log);
}

TEST_F(LayerWithMarkers, OneKindDrawsThePointsFirstThenThePlainMarkerDimmed) {
  DrawGeometry points = Geometry(device, 16, 4, false);
  points.primitiveType = gfx::PrimitiveType::LineStrip;
  points.primitiveCount = 3;
  // With the first flag false, the geometry is drawn first as an outline: three line segments
  // through the four vertices.
  layer->DrawMarkers(points, false, true);

  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(5u, draws.size());
  const Draw& outline = log.At<Draw>(draws[0]);
  EXPECT_EQ(gfx::PrimitiveType::LineStrip, outline.type);
  EXPECT_EQ(3u, outline.primitiveCount);
  EXPECT_EQ(16u, outline.stride);
  EXPECT_EQ((FvfBit::Xyz | FvfBit::Diffuse).Bits(), outline.fvf.Bits());
  for (std::size_t i = 1; i < 5; ++i) {
    SCOPED_TRACE("marker " + std::to_string(i));
    const Draw& draw = log.At<Draw>(draws[i]);
    EXPECT_EQ(gfx::PrimitiveType::PointList, draw.type);
    // Then one point per vertex, in order 0 to 3, each with marker 61.
    EXPECT_EQ(i - 1, draw.firstVertex);
    EXPECT_EQ(markers[4], log.TextureAt(draws[i], 0));
    // A third of the pulse, lifted: never as strong as a steady marker.
    const std::uint32_t alpha = FactorAlpha(log, draws[i]);
    EXPECT_GE(alpha, 96u);
    EXPECT_LE(alpha, 165u);
  }
  ExpectFactorStatesPutBack(log);
}

TEST_F(LayerDrawing, MarkersDrawWithoutTheirPicturesWhenTheProgramHasNone) {
  DrawGeometry points = Geometry(device, 16, 4, false);
  points.primitiveType = gfx::PrimitiveType::PointList;
  points.primitiveCount = 4;
  // Without marker pictures, texture slot 0 is empty at each draw and the alpha may lie anywhere
  // from 48 to 255.
  layer->DrawMarkers(points, true, false);
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(4u, draws.size());
  for (const std::size_t at : draws) {
    EXPECT_EQ(0u, log.TextureAt(at, 0));
    const std::uint32_t alpha = FactorAlpha(log, at);
    EXPECT_GE(alpha, 48u);
    EXPECT_LE(alpha, 255u);
  }
}

TEST_F(LayerDrawing, HighlightKeepsItsSizeInTargetPixels) {
  // Fitted into 800 x 600 the picture is shown at half size, into 400 x 300 at a quarter.
  for (const std::uint32_t width : {800u, 400u}) {
    SCOPED_TRACE("target width " + std::to_string(width));
    // Height is three quarters of the width. For 400 x 300: scale 400 / 1600 = 0.25, picture
    // height 150, top (300 - 150) / 2 = 75, so the source's (100, 40) lands at (25, 85); for 800 x
    // 600 it lands at (50, 170).
    layer->Resize(width, width * 3 / 4);
    DrawGeometry quad = Geometry(device, 20, 4, false);
    const base::Matrix source = base::MatrixTranslation(100, 40, 0);
    device.log().Clear();
    // The last argument false asks for a steady highlight; the pulsing one is tested below.
    layer->DrawHighlight(quad, source, false);

    // DrawHighlight writes the source transform into the quad.
    EXPECT_EQ(source, quad.transform) << "follows its source";
    const auto& log = device.log();
    const auto draws = log.DrawPositions();
    ASSERT_EQ(1u, draws.size());
    const std::size_t at = draws[0];
    const Draw& draw = log.At<Draw>(at);
    EXPECT_FALSE(draw.indexed);
    EXPECT_EQ(20u, draw.stride);
    EXPECT_EQ((FvfBit::Xyz | FvfBit::Tex1).Bits(), draw.fvf.Bits());
    EXPECT_EQ(IdOf(quad.texture), log.TextureAt(at, 0));
    ExpectTextureTimesFactor(log, at);
    EXPECT_EQ(255u, FactorAlpha(log, at));
    // One unit of the quad is one target pixel.
    const base::Vector3 origin = WorldPoint(log, at, {0, 0, 0});
    const base::Vector3 unitX = WorldPoint(log, at, {1, 0, 0});
    // A unit along x is 1 pixel at both target widths, so the picture's scale stays out of the
    // quad's own axes while its origin still follows the source.
    EXPECT_NEAR(1.0f, unitX.x - origin.x, 1e-4f);
    EXPECT_NEAR(0.0f, unitX.y - origin.y, 1e-4f);
    // It stays where its source puts it: the picture is scaled by width / 1600 and centred.
    const float scale = static_cast<float>(width) / 1600.0f;
    const float top = (static_cast<float>(width) * 0.75f - 600.0f * scale) / 2.0f;
    ExpectPoint({100 * scale, top + 40 * scale, 0}, origin, "quad origin");
    ExpectFactorStatesPutBack(log);
  }
}

TEST_F(LayerDrawing, PulsingHighlightFadesBetweenItsLimits) {
  DrawGeometry quad = Geometry(device, 20, 4, false);
  layer->DrawHighlight(quad, base::MatrixIdentity(), true);
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(1u, draws.size());
  // A pulsing highlight keeps its alpha within 48 to 255, wherever the pulse stands.
  const std::uint32_t alpha = FactorAlpha(device.log(), draws[0]);
  EXPECT_GE(alpha, 48u);
  EXPECT_LE(alpha, 255u);
}

TEST_F(LayerDrawing, TexturedColorQuadBlendsItsTextureWithTheVertexColour) {
  gfx::ScreenQuad quad;
  // A 100 x 50 quad whose vertices carry 0x80FFFFFF, half-transparent white.
  ASSERT_TRUE(quad.Create(device, 100, 50, 0x80FFFFFF));
  quad.SetTexture(device.CreateTexture({.width = 4, .height = 4}));
  device.log().Clear();
  layer->DrawTexturedColorQuad(quad);

  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(1u, draws.size());
  const std::size_t at = draws[0];
  const Draw& draw = log.At<Draw>(at);
  // Four floats of pre-transformed position, a 4-byte colour and two texture floats make 28 bytes.
  EXPECT_EQ(28u, draw.stride);
  EXPECT_EQ((FvfBit::XyzRhw | FvfBit::Diffuse | FvfBit::Tex1).Bits(), draw.fvf.Bits());
  EXPECT_EQ(0x80FFFFFFu, draw.VertexAs<gfx::ScreenQuad::Vertex>(0).color);
  EXPECT_FALSE(SetsWorld(log)) << "pre-transformed";
  EXPECT_EQ(IdOf(quad.texture()), log.TextureAt(at, 0));
  // Plain alpha blending: the source weighted by its alpha, the destination by one minus that
  // alpha.
  EXPECT_EQ(StateValue(true), log.RenderStateAt(at, RenderState::AlphaBlendEnable));
  EXPECT_EQ(StateValue(Blend::SrcAlpha), log.RenderStateAt(at, RenderState::SrcBlend));
  EXPECT_EQ(StateValue(Blend::InvSrcAlpha), log.RenderStateAt(at, RenderState::DestBlend));
  EXPECT_EQ(StateValue(false), log.RenderStateAt(at, RenderState::ZEnable));
  EXPECT_EQ(StateValue(TextureOp::Modulate), Stage0(log, at, TextureStageState::AlphaOp));
  // Alpha is texture times vertex colour only during the draw; afterwards stage 0 alpha goes back
  // to selecting its first argument.
  EXPECT_EQ(StateValue(TextureOp::SelectArg1), Stage0(log, log.size(), TextureStageState::AlphaOp));
}

TEST_F(LayerDrawing, TexturedColorQuadTakesItsOwnCornersTextureCoordinatesAndColours) {
  // Pre-transformed quads anywhere on the screen: a slide copy shifted sideways, glyph cells.
  gfx::ScreenQuad::Corners corners =
      gfx::ScreenQuad::Rectangle(-300, 10, 500, 610, 0xFF00FF00, 0.25f, 0.5f, 0.75f, 1);
  // Corner 3 gets its own colour, to show that colours are kept per corner.
  corners[3].color = 0x80FF0000;
  gfx::ScreenQuad quad;
  ASSERT_TRUE(quad.Create(device, corners));
  device.log().Clear();
  layer->DrawTexturedColorQuad(quad);
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(1u, draws.size());
  const Draw& draw = device.log().At<Draw>(draws[0]);
  struct Expected {
    float x, y, u, v;
    gfx::Color color;
  };
  // Corners come in strip order: left at y 610, left at y 10, right at y 610, right at y 10.
  const Expected expected[4] = {{-300, 610, 0.25f, 1, 0xFF00FF00},
                                {-300, 10, 0.25f, 0.5f, 0xFF00FF00},
                                {500, 610, 0.75f, 1, 0xFF00FF00},
                                {500, 10, 0.75f, 0.5f, 0x80FF0000}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto vertex = draw.VertexAs<gfx::ScreenQuad::Vertex>(i);
    EXPECT_EQ(expected[i].x, vertex.x) << i;
    EXPECT_EQ(expected[i].y, vertex.y) << i;
    EXPECT_EQ(expected[i].u, vertex.u) << i;
    EXPECT_EQ(expected[i].v, vertex.v) << i;
    EXPECT_EQ(expected[i].color, vertex.color) << i;
    // Pre-transformed vertices carry rhw 1.
    EXPECT_EQ(1.0f, vertex.rhw) << i;
  }

  // Rewriting moves the same buffer; without a buffer nothing is written or drawn.
  ASSERT_TRUE(quad.Write(gfx::ScreenQuad::Rectangle(0, 0, 8, 8, 0xFFFFFFFF)));
  device.log().Clear();
  layer->DrawTexturedColorQuad(quad);
  EXPECT_EQ(8.0f,
            device.log().At<Draw>(device.log().DrawPositions().at(0)).VertexAs<gfx::ScreenQuad::Vertex>(3).x);
  gfx::ScreenQuad empty;
  // A quad that was never created has no buffer, so Write fails.
  EXPECT_FALSE(empty.Write(corners));
  device.log().Clear();
  layer->DrawTexturedColorQuad(empty);
  EXPECT_TRUE(device.log().DrawPositions().empty());
}

}  // namespace
