// X files in text form: vertices, normals, texture coordinates, bounds and the device buffers.
#include "gfx/XMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "gfx/XMeshParser.h"
#include "gfx/recording/RecordingDevice.h"

namespace {

using gfx::MeshVertex;

// Eight corners at plus or minus one and six four-corner faces. The cube spans -1 to 1 on each
// axis, so its centre is the origin and its bounding radius is the corner distance sqrt(1 + 1 + 1)
// = sqrt(3). Both cube tests splice this text into their own headers.
const char* const kCubePositions = R"(
  8; -1;-1;-1;, -1;1;-1;, 1;1;-1;, 1;-1;-1;, -1;-1;1;, -1;1;1;, 1;1;1;, 1;-1;1;;
  6; 4;0,1,2,3;, 4;7,6,5,4;, 4;4,5,1,0;, 4;3,2,6,7;, 4;1,5,6,2;, 4;4,0,3,7;;)";

// Wraps the cube in a header, a template declaration, a line comment and a Frame with a transform,
// so the parser has to get past them to reach the Mesh. Each face lists one normal index four
// times, giving every face a single normal.
std::string CubeWithFaceNormals() {
  return std::string(
             "xof 0303txt 0032\ntemplate Foo { <3D82AB44-62DA-11cf-AB39-0020AF71E433> DWORD x; }\n"
             "// a cube\nFrame Root {\n FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n"
             " Mesh Cube {") +
         kCubePositions + R"(
  MeshNormals { 6; 0;0;-1;, 0;0;1;, -1;0;0;, 1;0;0;, 0;1;0;, 0;-1;0;;
    6; 4;0,0,0,0;, 4;1,1,1,1;, 4;2,2,2,2;, 4;3,3,3,3;, 4;4,4,4,4;, 4;5,5,5,5;; }
  MeshMaterialList { 1; 6; 0,0,0,0,0,0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
 }
})";
}

// Spans (0,0) to (4,2), so its centre is (2,1,0) and its radius is sqrt(2*2 + 1*1) = sqrt(5).
const char* const kQuad = R"(xof 0303txt 0032
Mesh {
  4; 0;0;0;, 0;2;0;, 4;2;0;, 4;0;0;;
  1; 4;0,1,2,3;;
  MeshTextureCoords { 4; 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 1.0;1.0;; }
})";

TEST(XMesh, ReadsACubeWithFaceNormals) {
  const auto mesh = gfx::ParseXMesh(CubeWithFaceNormals());
  ASSERT_TRUE(mesh.has_value());
  // Eight corners, each shared by three faces, give 24 vertices; six quads of two triangles each
  // give 6 * 2 * 3 = 36 indices.
  EXPECT_EQ(24u, mesh->vertices.size()) << "each corner once per face normal";
  EXPECT_EQ(36u, mesh->indices.size());
  // A corner such as (1,1,-1) on the face with normal (0,0,-1) gives a dot product of 1.
  for (const MeshVertex& v : mesh->vertices) {
    // Every face normal points out of the cube along the axis the vertex lies furthest on.
    EXPECT_FLOAT_EQ(1.0f, v.normal.x * v.position.x + v.normal.y * v.position.y + v.normal.z * v.position.z);
  }
  EXPECT_EQ(base::Vector3{}, mesh->center);
  EXPECT_FLOAT_EQ(std::sqrt(3.0f), mesh->radius);
}

TEST(XMesh, ComputesNormalsWhenTheFileHasNone) {
  // Without normals in the file the eight positions stay shared, so no corner is split.
  const auto cube = gfx::ParseXMesh(std::string("xof 0303txt 0032\nMesh {") + kCubePositions + "}");
  ASSERT_TRUE(cube.has_value());
  ASSERT_EQ(8u, cube->vertices.size());
  EXPECT_EQ(36u, cube->indices.size());
  // Each computed normal is the corner's position scaled by 1/sqrt(3), the unit vector along its
  // diagonal: (1,1,1) gives about (0.577, 0.577, 0.577).
  const float diagonal = 1 / std::sqrt(3.0f);
  for (const MeshVertex& v : cube->vertices) {
    EXPECT_NEAR(v.position.x * diagonal, v.normal.x, 1e-5f);
    EXPECT_NEAR(v.position.y * diagonal, v.normal.y, 1e-5f);
    EXPECT_NEAR(v.position.z * diagonal, v.normal.z, 1e-5f);
  }

  // A clockwise triangle facing the viewer (who looks along +z) gets a normal towards -z.
  const auto triangle = gfx::ParseXMesh("xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }");
  ASSERT_TRUE(triangle.has_value());
  for (const MeshVertex& v : triangle->vertices) EXPECT_EQ((base::Vector3{0, 0, -1}), v.normal);
}

TEST(XMesh, FillsManagedBuffersWithTextureCoordinatesAndBounds) {
  gfx::recording::RecordingDevice device;
  const std::string text = kQuad;
  // CreateXMesh reads bytes, so the text is passed as a byte view of its characters.
  const gfx::Mesh mesh = gfx::CreateXMesh(device, std::as_bytes(std::span(text.data(), text.size())));
  ASSERT_TRUE(mesh.vertices && mesh.indices);
  EXPECT_EQ(4u, mesh.vertexCount);
  EXPECT_EQ(2u, mesh.faceCount);
  EXPECT_EQ((base::Vector3{2, 1, 0}), mesh.center);
  EXPECT_FLOAT_EQ(std::sqrt(5.0f), mesh.radius);
  // 128 bytes are four vertices of 32 bytes each; 12 bytes are six 16-bit indices.
  EXPECT_EQ((gfx::VertexBufferDesc{128, gfx::UsageBit::WriteOnly, {}, gfx::Pool::Managed}),
            mesh.vertices->Desc());
  EXPECT_EQ((gfx::IndexBufferDesc{12, gfx::UsageBit::WriteOnly, gfx::Format::Index16, gfx::Pool::Managed}),
            mesh.indices->Desc());

  // The recording device keeps what was written, so the third vertex can be copied out at offset 2
  // * sizeof(MeshVertex).
  const auto& vertexBytes = dynamic_cast<gfx::recording::RecordedVertexBuffer&>(*mesh.vertices).bytes();
  MeshVertex third;
  std::memcpy(&third, vertexBytes.data() + 2 * sizeof(MeshVertex), sizeof(third));
  EXPECT_EQ((base::Vector3{4, 2, 0}), third.position);
  EXPECT_EQ(1.0f, third.u);
  EXPECT_EQ(0.0f, third.v);
  EXPECT_EQ((base::Vector3{0, 0, -1}), third.normal);
  const auto& indices = dynamic_cast<gfx::recording::RecordedIndexBuffer&>(*mesh.indices);
  // The four-corner face is split as a fan around its first corner.
  const std::uint32_t fan[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(fan[i], indices.Index(i)) << i;
}

TEST(XMesh, MalformedFilesGiveAMeshWithoutVertices) {
  // Besides the broken mesh bodies, the cases include an empty text and a header marked as binary.
  const std::string cases[] = {
      "",
      "xof 0303bin 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }",
      "xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,7;; }",        // index past the vertices
      "xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; ",         // unclosed
      "xof 0303txt 0032 Mesh { 9; 0;0;0;; 1; 3;0,1,2;; }",                        // too few positions
      "xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 2;0,1;; }",          // a face of two corners
      "xof 0303txt 0032 Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 9999999; 3;0,1,2;; }",  // more faces than held
      "xof 0303txt 0032 Frame { }",                                               // no mesh
  };
  gfx::recording::RecordingDevice device;
  for (const std::string& text : cases) {
    const gfx::Mesh mesh = gfx::CreateXMesh(device, std::as_bytes(std::span(text.data(), text.size())));
    EXPECT_EQ(0u, mesh.vertexCount) << text;
    EXPECT_FALSE(mesh.vertices) << text;
  }
  // Each Mesh is destroyed at the end of its pass through the loop, and none of the failures
  // leaves a device resource alive.
  EXPECT_EQ(0u, device.LiveResourceCount());
}

}  // namespace
