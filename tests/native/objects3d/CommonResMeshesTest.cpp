// The shared library's meshes of the 3D objects parse with the extents the objects rely on,
// and their pictures decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../resources/CommonResFiles.h"
#include "gfx/Picture.h"
#include "gfx/XMeshParser.h"

namespace objects3d_tests {
namespace {

// Starts inverted so the first vertex sets both bounds. A mesh with no vertices leaves low above
// high.
struct Extents {
  base::Vector3 low{1e9f, 1e9f, 1e9f};
  base::Vector3 high{-1e9f, -1e9f, -1e9f};
};

Extents Measure(const gfx::XMeshData& mesh) {
  Extents e;
  for (const gfx::MeshVertex& v : mesh.vertices) {
    e.low = {std::min(e.low.x, v.position.x), std::min(e.low.y, v.position.y),
             std::min(e.low.z, v.position.z)};
    e.high = {std::max(e.high.x, v.position.x), std::max(e.high.y, v.position.y),
              std::max(e.high.z, v.position.z)};
  }
  return e;
}

// Looks up the id in the shared table and parses its file as an X mesh. A missing id or a failed
// parse records a failure and returns an empty mesh, so the calling test still runs and reports
// its extents.
gfx::XMeshData Parse(std::uint32_t id) {
  const auto table = resources::testing::CommonResTable();
  const auto found = table.find(id);
  EXPECT_NE(table.end(), found) << id;
  if (found == table.end()) return {};
  const auto bytes = resources::testing::FileBytes(found->second);
  const auto mesh =
      gfx::ParseXMesh(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(mesh) << id;
  return mesh ? *mesh : gfx::XMeshData{};
}

// The clock tests rely on this disc: its rim at 50 units is the dial's edge and the point used as
// a hand's tip.
TEST(CommonResMeshes, TheClockDiscIsRadiusFiftyInTheXzPlaneWithItsPictureAcross) {
  const gfx::XMeshData disc = Parse(70);
  const Extents e = Measure(disc);
  EXPECT_NEAR(-50, e.low.x, 1e-3f);
  EXPECT_NEAR(50, e.high.x, 1e-3f);
  EXPECT_NEAR(-50, e.low.z, 1e-3f);
  EXPECT_NEAR(50, e.high.z, 1e-3f);
  EXPECT_LE(e.high.y - e.low.y, 2.0f) << "thin in y";
  EXPECT_NEAR(0, disc.center.x, 1e-3f);
  EXPECT_NEAR(0, disc.center.z, 1e-3f);
  // Texture coordinates map x -50..50 to u 0..1 and z 50..-50 to v 0..1, so +z is the top of the
  // picture. For example, the vertex at x 50, z 50 has u 1 and v 0.
  for (const gfx::MeshVertex& v : disc.vertices) {
    EXPECT_NEAR(0.5f + v.position.x / 100, v.u, 1e-4f);
    EXPECT_NEAR(0.5f - v.position.z / 100, v.v, 1e-4f);
    EXPECT_NEAR(1, base::Length(v.normal), 1e-3f);
  }
}

TEST(CommonResMeshes, TheBodyRunsAlongZAndTheWingLiesOnThePlusXSide) {
  const Extents body = Measure(Parse(68));
  // The body is 80 units long along z, within one unit.
  EXPECT_NEAR(80, body.high.z - body.low.z, 1.0f);
  EXPECT_LE(body.high.x - body.low.x, 20.0f) << "slender";
  const gfx::XMeshData wingMesh = Parse(69);
  const Extents wing = Measure(wingMesh);
  EXPECT_NEAR(0, wing.low.x, 1e-3f) << "hinged on the z axis";
  EXPECT_NEAR(60, wing.high.x, 3.0f);
  EXPECT_NEAR(70, wing.high.z - wing.low.z, 5.0f);
  EXPECT_LE(wing.high.y - wing.low.y, 1.0f) << "flat in the xz-plane";
  // Every wing vertex samples inside its picture.
  for (const gfx::MeshVertex& v : wingMesh.vertices) {
    EXPECT_GE(v.u, 0.0f);
    EXPECT_LE(v.u, 1.0f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
  }
}

TEST(CommonResMeshes, ThePicturesDecodeAtTheirSizes) {
  struct Case {
    std::uint32_t id;
    std::uint32_t width, height;
  };
  const auto table = resources::testing::CommonResTable();
  for (const Case& c : {Case{71, 512, 512}, Case{72, 32, 128}, Case{160, 256, 256}}) {
    SCOPED_TRACE(c.id);
    // table.at throws on an unknown id, and gtest reports that as a failure of this test.
    const auto picture = gfx::DecodePicture(resources::testing::FileBytes(table.at(c.id)));
    ASSERT_TRUE(picture);
    EXPECT_EQ(c.width, picture->width);
    EXPECT_EQ(c.height, picture->height);
  }
}

}  // namespace
}  // namespace objects3d_tests
