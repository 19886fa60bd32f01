// The recording device: what it records, the resources it hands out, and how it plays a
// device that refuses misuse, loses itself and needs every default-pool resource gone.
#include "gfx/recording/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

using gfx::recording::CallLog;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using gfx::recording::RecordingDevice;

struct PositionVertex {
  float x, y, z;
};

gfx::VertexBufferPtr TriangleBuffer(RecordingDevice& device) {
  auto buffer = device.CreateVertexBuffer({.size = 4 * sizeof(PositionVertex), .fvf = gfx::FvfBit::Xyz});
  const PositionVertex vertices[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  gfx::BufferLock<gfx::VertexBuffer> lock(*buffer);
  std::memcpy(lock.data(), vertices, sizeof(vertices));
  return buffer;
}

TEST(RecordingDevice, RecordsDrawsWithTheirVerticesAndTheStatesInForce) {
  RecordingDevice device;
  auto buffer = TriangleBuffer(device);
  ASSERT_TRUE(device.BeginScene());
  device.SetRenderState(gfx::RenderState::CullMode, gfx::Cull::None);
  device.SetFvf(gfx::FvfBit::Xyz);
  device.SetStreamSource(0, buffer.get(), 0, sizeof(PositionVertex));
  device.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 1, 1);
  // Changed between the two draws, so each draw must report the cull mode in force at its own
  // position in the log.
  device.SetRenderState(gfx::RenderState::CullMode, gfx::Cull::Clockwise);
  device.DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 1);
  device.EndScene();

  const CallLog& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(2u, draws.size());
  const Draw& strip = log.At<Draw>(draws[0]);
  ASSERT_EQ(3u, strip.VertexCount()) << "a one-triangle strip from vertex 1 uses vertices 1 to 3";
  // Index 0 of the record is vertex 1, (1,0,0), and index 2 is vertex 3, (1,1,0), so a draw
  // records the vertices from its start vertex on rather than the whole buffer.
  EXPECT_EQ(1.0f, strip.VertexAs<PositionVertex>(0).x);
  EXPECT_EQ(1.0f, strip.VertexAs<PositionVertex>(2).y);
  EXPECT_EQ(IdOf(buffer), strip.vertexBuffer);
  EXPECT_EQ(gfx::Fvf(gfx::FvfBit::Xyz), strip.fvf);
  EXPECT_EQ(gfx::StateValue(gfx::Cull::None), log.RenderStateAt(draws[0], gfx::RenderState::CullMode));
  EXPECT_EQ(gfx::StateValue(gfx::Cull::Clockwise), log.RenderStateAt(draws[1], gfx::RenderState::CullMode));
  // Lighting is never set in this test, so RenderStateAt yields no value instead of a default. It
  // reports only states that appear in the log.
  EXPECT_FALSE(log.RenderStateAt(draws[1], gfx::RenderState::Lighting).has_value());
}

TEST(RecordingDevice, RecordsIndexedDrawsWithTheIndicesUsed) {
  RecordingDevice device;
  auto vertices = TriangleBuffer(device);
  auto indices = device.CreateIndexBuffer({.size = 6 * 2, .format = gfx::Format::Index16});
  const std::uint16_t values[6] = {0, 1, 2, 2, 1, 3};
  {
    gfx::BufferLock<gfx::IndexBuffer> lock(*indices);
    std::memcpy(lock.data(), values, sizeof(values));
  }
  ASSERT_TRUE(device.BeginScene());
  device.SetStreamSource(0, vertices.get(), 0, sizeof(PositionVertex));
  device.SetIndices(indices.get());
  // The fifth argument, 3, is where the indices start, and one triangle takes three of them:
  // values[3..5] = {2, 1, 3}. The fourth argument, 4, becomes the recorded vertex count.
  device.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 4, 3, 1);
  device.EndScene();
  const auto draws = device.log().All<Draw>();
  ASSERT_EQ(1u, draws.size());
  EXPECT_EQ((std::vector<std::uint32_t>{2, 1, 3}), draws[0]->indices);
  EXPECT_EQ(4u, draws[0]->VertexCount());
}

TEST(RecordingDevice, RefusesMisuseThatARealDeviceWouldIgnore) {
  RecordingDevice device;
  // A Cull value for a blend state and a filter for an address mode do not match the state's type,
  // so the device throws instead of taking the number.
  EXPECT_THROW(device.SetRenderState(gfx::RenderState::SrcBlend, gfx::Cull::None), std::invalid_argument);
  EXPECT_THROW(device.SetSamplerState(0, gfx::SamplerState::AddressU, gfx::TextureFilter::Linear),
               std::invalid_argument);
  // Checked before BeginScene, which is why the scene is begun only after this call.
  EXPECT_THROW(device.DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 1), std::logic_error)
      << "a draw outside BeginScene/EndScene";
  ASSERT_TRUE(device.BeginScene());
  EXPECT_FALSE(device.BeginScene()) << "a scene cannot begin twice";
}

TEST(RecordingDevice, TexturesKeepTheirDescriptionAndContents) {
  RecordingDevice device;
  auto texture =
      device.CreateTexture({.width = 64, .height = 16, .levels = 0, .format = gfx::Format::A8R8G8B8});
  ASSERT_NE(nullptr, texture);
  // 64 x 16 halves to 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1, with the height held at 1
  // once reached: seven levels.
  EXPECT_EQ(7u, texture->Desc().levels) << "a full chain from 64 x 16 down to 1 x 1";
  EXPECT_EQ(32u, texture->LevelDesc(1).width);
  EXPECT_EQ(1u, texture->LevelDesc(6).height);
  {
    gfx::TextureLock lock(*texture, 0);
    ASSERT_TRUE(lock);
    static_cast<std::uint32_t*>(lock.rect().bits)[65] = 0xFF00FF00;  // row 1, column 1
    EXPECT_FALSE(texture->Lock(0).has_value()) << "a locked level cannot be locked again";
  }
  // Read back through the device's own record of the texture after the lock is released, which
  // shows the write landed in the stored level.
  EXPECT_EQ(0xFF00FF00u, device.TextureWithId(IdOf(texture))->level(0).Pixel32(1, 1));

  // A surface of a level sees the same pixels and keeps the texture alive.
  auto surface = texture->SurfaceLevel(0);
  const auto id = IdOf(texture);
  // Dropping the last texture pointer leaves only the surface holding it. TextureWithId still
  // finding the id shows that the surface keeps the texture alive.
  texture.reset();
  ASSERT_NE(nullptr, device.TextureWithId(id));
  gfx::SurfaceLock lock(*surface);
  ASSERT_TRUE(lock);
  EXPECT_EQ(0xFF00FF00u, static_cast<const std::uint32_t*>(lock.rect().bits)[65]);
}

TEST(RecordingDevice, ReadsARenderTargetBackIntoSystemMemory) {
  RecordingDevice device(4, 2);
  // Fills the back buffer's bytes directly, without a lock, so every pixel of the 4 x 2 target
  // reads 0x7F7F7F7F.
  std::memset(device.backBuffer().image().bytes.data(), 0x7F, device.backBuffer().image().bytes.size());
  auto back = device.GetBackBuffer();
  auto copy = device.CreateOffscreenPlainSurface(4, 2, back->Desc().format);
  ASSERT_TRUE(device.GetRenderTargetData(*back, *copy));
  gfx::SurfaceLock lock(*copy);
  // Element 7 is the last of the eight pixels, row 1 column 3, so the whole target was copied.
  EXPECT_EQ(0x7F7F7F7Fu, static_cast<const std::uint32_t*>(lock.rect().bits)[7]);
  auto wrongSize = device.CreateOffscreenPlainSurface(2, 2, back->Desc().format);
  // GetRenderTargetData refuses a destination whose size differs from the target's.
  EXPECT_FALSE(device.GetRenderTargetData(*back, *wrongSize));
}

TEST(RecordingDevice, ResetNeedsEveryDefaultPoolResourceAndBackBufferReferenceGone) {
  RecordingDevice device;
  auto managed = device.CreateTexture({.width = 8, .height = 8});
  auto target = device.CreateTexture(
      {.width = 8, .height = 8, .usage = gfx::UsageBit::RenderTarget, .pool = gfx::Pool::Default});
  auto back = device.GetBackBuffer();
  // The two textures count as live resources and the back-buffer reference does not. Only the
  // render-target texture is in the default pool.
  EXPECT_EQ(2u, device.LiveResourceCount());
  EXPECT_EQ(1u, device.LiveDefaultPoolCount());

  device.LoseDevice();
  EXPECT_EQ(gfx::CooperativeLevel::Lost, device.TestCooperativeLevel());
  EXPECT_FALSE(device.Present());
  device.AllowReset();
  EXPECT_FALSE(device.Reset()) << "a default-pool texture is alive";
  target.reset();
  EXPECT_FALSE(device.Reset()) << "a reference to the back buffer is held";
  back.reset();
  // Makes the next Reset fail even with nothing held, so the call after it is the first to
  // succeed.
  device.FailNextResets(1);
  EXPECT_FALSE(device.Reset());
  EXPECT_TRUE(device.Reset());
  EXPECT_EQ(gfx::CooperativeLevel::Ok, device.TestCooperativeLevel());
  // Only the managed texture is left, because the test had already released target.
  EXPECT_EQ(1u, device.LiveResourceCount()) << "the managed texture survives";
}

TEST(RecordingDevice, StatesReturnToTheirDefaultsAtAReset) {
  RecordingDevice device;
  device.SetRenderState(gfx::RenderState::Lighting, false);
  device.SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Point);
  ASSERT_TRUE(device.Reset());
  const CallLog& log = device.log();
  // At the end of the log, after Reset, neither state has a value: a reset returns the states the
  // log reports to unset.
  EXPECT_FALSE(log.RenderStateAt(log.size(), gfx::RenderState::Lighting).has_value());
  EXPECT_FALSE(log.SamplerStateAt(log.size(), 0, gfx::SamplerState::MinFilter).has_value());
  // Position 1 still sees Lighting false because the query looks only at entries before that
  // position, and the reset comes later.
  EXPECT_EQ(gfx::StateValue(false), log.RenderStateAt(1, gfx::RenderState::Lighting));
}

}  // namespace
