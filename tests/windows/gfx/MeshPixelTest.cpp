// A mesh loaded from an X file and drawn with fixed function on the real Direct3D 9 device
// lands where its bounding sphere says: every lit pixel inside the projected circle, the
// circle's centre covered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string_view>

#include "base/Matrix.h"
#include "gfx/PixelDevice.h"
#include "gfx/XMesh.h"

namespace {

using base::Matrix;
using base::Vector3;

// The back buffer is 256 pixels square, and ProjectSphere maps clip space onto it.
constexpr std::uint32_t kSize = 256;

// A cube of side 2 around the origin, without normals (lighting stays off).
constexpr std::string_view kCube = R"(xof 0303txt 0032
Mesh Cube {
  8; -1;-1;-1;, -1;1;-1;, 1;1;-1;, 1;-1;-1;, -1;-1;1;, -1;1;1;, 1;1;1;, 1;-1;1;;
  6; 4;0,1,2,3;, 4;7,6,5,4;, 4;4,5,1,0;, 4;3,2,6,7;, 4;1,5,6,2;, 4;4,0,3,7;;
})";

struct Circle {
  float x = 0, y = 0, radius = 0;
};

// The bounding sphere on the screen: exact for an orthographic projection and for a sphere on
// the axis of a perspective one. `scale` is the world transform's uniform scale.
Circle ProjectSphere(const gfx::Mesh& mesh, float scale, const Matrix& world, const Matrix& view,
                     const Matrix& projection) {
  // The sphere's centre goes through world and view, and then through the projection.
  const Vector3 inView = base::TransformCoord(mesh.center, world * view);
  const Vector3 onScreen = base::TransformCoord(inView, projection);
  const float half = kSize * 0.5f;
  // Clip space x in [-1, 1] maps to columns 0 to 256, and y is flipped. For example, (0, 0) lands
  // at (128, 128).
  Circle circle{(onScreen.x + 1) * half, (1 - onScreen.y) * half, 0};
  const float radius = mesh.radius * scale;
  // A perspective projection has a nonzero term copying z into w, while the orthographic matrix
  // has 0 there.
  const bool perspective = projection(2, 3) != 0;
  // In perspective, r / sqrt(d² - r²) is the tangent of the angle the sphere subtends at distance
  // d.
  const float extent = perspective ? radius / std::sqrt(inView.z * inView.z - radius * radius) : radius;
  // Worked example for the orthographic case: projection(0, 0) = 2/8 = 0.25. A radius of 1.732
  // then gives 1.732 × 0.25 × 128, about 55 pixels.
  circle.radius = extent * projection(0, 0) * half;
  return circle;
}

class MeshPixel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pixels_ = gfxtest::PixelDevice::Create(kSize, kSize); }
  static void TearDownTestSuite() { pixels_.reset(); }

  void SetUp() override { ASSERT_NE(nullptr, pixels_) << "no Direct3D 9 device"; }

  gfx::Device& device() { return pixels_->device(); }

  // Draws the mesh in one constant colour (the texture factor) on black and reads it back.
  gfxtest::Pixels Draw(const gfx::Mesh& mesh, const Matrix& world, const Matrix& view,
                       const Matrix& projection) {
    // Every state the draw depends on is set each time, so the result does not depend on earlier
    // tests using the same device. The white texture factor is both the colour and the alpha, so
    // every covered pixel reads 0xFFFFFF.
    gfx::Device& d = device();
    d.Clear(gfx::ClearBit::Target | gfx::ClearBit::ZBuffer, 0xFF000000, 1.0f, 0);
    d.BeginScene();
    d.SetRenderState(gfx::RenderState::Lighting, false);
    // With culling off, the winding of the X file's faces does not matter.
    d.SetRenderState(gfx::RenderState::CullMode, gfx::Cull::None);
    d.SetRenderState(gfx::RenderState::ZEnable, true);
    d.SetRenderState(gfx::RenderState::AlphaBlendEnable, false);
    d.SetRenderState(gfx::RenderState::TextureFactor, 0xFFFFFFFFu);
    d.SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TextureOp::SelectArg1);
    d.SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::TextureArg::TFactor);
    d.SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TextureOp::SelectArg1);
    d.SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::TextureArg::TFactor);
    d.SetTextureStageState(1, gfx::TextureStageState::ColorOp, gfx::TextureOp::Disable);
    d.SetTexture(0, nullptr);
    d.SetTransform(gfx::TransformState::World, world);
    d.SetTransform(gfx::TransformState::View, view);
    d.SetTransform(gfx::TransformState::Projection, projection);
    d.SetNoVertexShader();
    d.SetFvf(gfx::Mesh::kFvf);
    // Vertices are read with a stride of 32 bytes.
    d.SetStreamSource(0, mesh.vertices.get(), 0, 32);
    d.SetIndices(mesh.indices.get());
    d.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, mesh.vertexCount, 0, mesh.faceCount);
    d.EndScene();
    return pixels_->ReadBack();
  }

  static inline std::unique_ptr<gfxtest::PixelDevice> pixels_;
};

struct Placement {
  const char* name;
  float scale;
  Matrix rotation;
  Vector3 position;
  bool perspective;
};

TEST_F(MeshPixel, ACubeDrawsInsideItsProjectedBoundingSphereAndCoversItsCentre) {
  const auto* bytes = reinterpret_cast<const std::byte*>(kCube.data());
  const gfx::Mesh mesh = gfx::CreateXMesh(device(), {bytes, kCube.size()});
  ASSERT_EQ(8u, mesh.vertexCount);
  // Eight corners and six quads, each split into two triangles, give 12 faces.
  ASSERT_EQ(12u, mesh.faceCount);

  // The orthographic box spans -4 to 4, so one world unit covers 32 pixels.
  const Matrix ortho = base::MatrixOrthoOffCenterLH(-4, 4, -4, 4, -10, 10);
  const Matrix camera = base::MatrixLookAtLH({0, 0, -8}, {0, 0, 0}, {0, 1, 0});
  const Matrix perspective = base::MatrixPerspectiveFovLH(0.8f, 1.0f, 1.0f, 100.0f);
  const Placement placements[] = {
      {"face on, centred", 1.0f, base::MatrixIdentity(), {0, 0, 0}, false},
      {"turned, moved right and down",
       1.0f,
       base::MatrixRotationX(0.5f) * base::MatrixRotationY(0.7f),
       {1.0f, -1.5f, 0},
       false},
      {"small, turned, moved left and up",
       0.6f,
       base::MatrixRotationZ(0.3f) * base::MatrixRotationY(0.9f),
       {-2.0f, 1.8f, 2.0f},
       false},
      {"in perspective, turned",
       1.2f,
       base::MatrixRotationY(0.6f) * base::MatrixRotationX(-0.4f),
       {0, 0, 0},
       true},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    // The matrices apply scale first, then rotation, then translation.
    const Matrix world = base::MatrixScaling(p.scale, p.scale, p.scale) * p.rotation *
                         base::MatrixTranslation(p.position.x, p.position.y, p.position.z);
    const Matrix view = p.perspective ? camera : base::MatrixIdentity();
    const Matrix projection = p.perspective ? perspective : ortho;
    const gfxtest::Pixels pixels = Draw(mesh, world, view, projection);
    // ReadBack returns width 0 when the back buffer cannot be copied, so this catches that before
    // any pixel is read.
    ASSERT_EQ(kSize, pixels.width) << "the back buffer cannot be read back";
    const Circle circle = ProjectSphere(mesh, p.scale, world, view, projection);

    std::size_t lit = 0, outside = 0;
    for (std::uint32_t y = 0; y < kSize; ++y) {
      for (std::uint32_t x = 0; x < kSize; ++x) {
        if (pixels.at(x, y) == 0) continue;
        ++lit;
        const float dx = x + 0.5f - circle.x, dy = y + 0.5f - circle.y;
        // Distances are measured from pixel centres, with 1 pixel of slack for rasterisation at
        // the circle's edge.
        outside += std::sqrt(dx * dx + dy * dy) > circle.radius + 1.0f;
      }
    }
    EXPECT_EQ(0u, outside) << "of " << lit << " lit pixels";
    EXPECT_EQ(0xFFFFFFu,
              pixels.at(static_cast<std::uint32_t>(circle.x), static_cast<std::uint32_t>(circle.y)));
    // Seen from anywhere a cube covers at least one face: (2s)^2 with s = radius / sqrt(3).
    const double faceArea = 4.0 / 3.0 * circle.radius * circle.radius;
    // In the centred orthographic case, r ≈ 55 gives a face area of about 4096 pixels, a 64-pixel
    // square.
    EXPECT_GT(static_cast<double>(lit), faceArea * 0.9) << "the whole cube is drawn";
  }
}

}  // namespace
