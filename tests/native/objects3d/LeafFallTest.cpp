// Drifting leaves: the drift directions, the four wrap-around rules, stalls, the drift
// factor, spinning, the piece's size on the picture, and pieces that cannot be drawn.
#include "objects3d/DS_3D_in_2D_array.h"

#include <gtest/gtest.h>

#include "Object3DFixture.h"
#include "objects3d/DS_LeafFallAnim.h"
#include "objects3d/StreamTime.h"

namespace objects3d_tests {
namespace {

// Fixture that builds leaf objects on Object3DTest's 1000 x 500 picture, with direct access to
// each piece's animator.
class LeafFall : public Object3DTest {
 protected:
  // Leaves of the fixture's square mesh and picture, embedded as the class embeds them.
  DS_3D_in_2D_array_Constructor Leaves(std::uint32_t count, std::uint32_t size) {
    DS_3D_in_2D_array_Constructor leaves;
    leaves.meshFile.name = u"leaf.x";
    // Subtracting 1 from sizeof drops the literal's terminating null, so the bytes hold the mesh
    // text only.
    leaves.meshFile.bytes.assign(kSquareMesh, kSquareMesh + sizeof(kSquareMesh) - 1);
    const auto png = resources::testing::SolidPng(4, 4, 0xFF00FF00);
    leaves.textureFile.name = u"leaf.png";
    leaves.textureFile.bytes = resources::testing::AsBytes(png);
    leaves.count.SetValueQuietly(count);
    leaves.drift.size.SetValueQuietly(size);
    return leaves;
  }
  static std::shared_ptr<DS_3D_in_2D_array> Make(DS_3D_in_2D_array_Constructor& leaves) {
    // CreateObject returns the base type. The static_pointer_cast assumes this constructor always
    // creates a DS_3D_in_2D_array.
    return std::static_pointer_cast<DS_3D_in_2D_array>(leaves.CreateObject());
  }
  static DS_LeafFallAnim& Piece(const DS_3D_in_2D_array& object, std::size_t index = 0) {
    // The static_cast assumes each frame's animator is a DS_LeafFallAnim. Calling at(index) throws
    // when the index is past the last frame.
    return static_cast<DS_LeafFallAnim&>(*object.Frames().at(index)->animator);
  }
};

TEST_F(LeafFall, DriftDirectionsFollowTheAngleOnThePicture) {
  struct Case {
    std::int32_t angle;
    float d0x, d0y, d1x, d1y;
  };
  // d1 is d0 turned a quarter turn, d1 = (d0.y, -d0.x). For 45°: d0 = (0.7071, -0.7071), so d1 =
  // (-0.7071, -0.7071). On the picture, y grows downward, so 90° gives d0.y = -1.
  const Case cases[] = {
      {0, 1, 0, 0, -1},    // right, weaving up and down
      {90, 0, -1, -1, 0},  // up the picture
      {180, -1, 0, 0, 1},
      {270, 0, 1, 1, 0},  // down
      {45, 0.70710677f, -0.70710677f, -0.70710677f, -0.70710677f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    DriftParams drift;
    drift.SetDirection(c.angle);
    EXPECT_NEAR(c.d0x, drift.d0.x, 1e-6f);
    EXPECT_NEAR(c.d0y, drift.d0.y, 1e-6f);
    EXPECT_NEAR(c.d1x, drift.d1.x, 1e-6f);
    EXPECT_NEAR(c.d1y, drift.d1.y, 1e-6f);
  }
}

TEST_F(LeafFall, APieceLeavingThePictureComesBackAtTheOppositeEdge) {
  struct Case {
    std::int32_t angle;
    float x, y;          // just beyond the edge it leaves through
    bool newX;           // re-enters with a new random x (else a new y)
    float keptX, keptY;  // the coordinate the rule sets
  };
  // Size 40: L = 20; the picture is 1000 x 500.
  const Case cases[] = {
      {270, 300, 521, true, 0, -20},    // out at the bottom, in at the top
      {90, 300, -21, true, 0, 520},     // out at the top, in at the bottom
      {0, 1021, 200, false, -20, 0},    // out at the right, in at the left
      {180, -21, 200, false, 1020, 0},  // out at the left, in at the right
  };
  // For each case the piece is placed past the edge it leaves by, and its drift factor is zeroed.
  // With lastTime 1.0 and streamTime 1.1, Drift sees an elapsed time of 0.1 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    auto leaves = Leaves(1, 40);
    leaves.drift.SetDirection(c.angle);
    auto object = Make(leaves);
    DS_LeafFallAnim& piece = Piece(*object);
    piece.position = base::MatrixTranslation(c.x, c.y, 0);
    // With the drift factor at zero, the second step below expects movement along d0 only, with no
    // d1 term.
    piece.drift = 0;
    piece.lastTime = 1.0f;
    objects3d::streamTime = 1.1f;
    piece.Drift();
    if (c.newX) {
      EXPECT_EQ(c.keptY, piece.Y());
      EXPECT_GE(piece.X(), 0.0f);
      EXPECT_LE(piece.X(), 1000.0f);
    } else {
      EXPECT_EQ(c.keptX, piece.X());
      EXPECT_GE(piece.Y(), 0.0f);
      EXPECT_LE(piece.Y(), 500.0f);
    }
    // Inside the picture it only drifts.
    piece.position = base::MatrixTranslation(500, 250, 0);
    objects3d::streamTime = 1.2f;
    piece.Drift();
    // The 0.1 here is the elapsed stream time, 1.2 - 1.1. The expected shift is k along d0,
    // measured from the centre point (500, 250).
    const float k = 50 * piece.speedFactor * 0.1f * 50;
    EXPECT_NEAR(500 + k * leaves.drift.d0.x, piece.X(), 1e-3f);
    EXPECT_NEAR(250 + k * leaves.drift.d0.y, piece.Y(), 1e-3f);
  }
}

TEST_F(LeafFall, AStallMovesAPieceByAtMostAFifthOfASecond) {
  auto leaves = Leaves(1, 40);
  leaves.drift.SetDirection(270);
  auto object = Make(leaves);
  // The first FrameMove at 1.0 sets the starting time. The next one, at 6.0, is a 5 s gap that
  // must be limited to dt = 0.2.
  object->FrameMove(1.0f);
  DS_LeafFallAnim& piece = Piece(*object);
  piece.position = base::MatrixTranslation(500, 100, 0);
  piece.drift = 0;
  object->FrameMove(6.0f);
  EXPECT_NEAR(0.2f, piece.dt, 1e-6f);
  // Direction 270 gives d0 = (0, 1), so the clamped step moves the piece down in y from 100 only.
  EXPECT_NEAR(100 + 50 * piece.speedFactor * 0.2f * 50, piece.Y(), 1e-3f);
}

TEST_F(LeafFall, TheDriftFactorChangesOnlyWithAChangeRate) {
  // Rate 0 must leave all 20 drift factors as built. Rate 100 must change at least one of them
  // over 100 frames (0.1 s to 10 s).
  for (std::uint32_t rate : {0u, 100u}) {
    SCOPED_TRACE(rate);
    auto leaves = Leaves(20, 40);
    leaves.drift.changeRate.SetValueQuietly(rate);
    auto object = Make(leaves);
    std::vector<float> before;
    for (std::size_t i = 0; i < 20; ++i) before.push_back(Piece(*object, i).drift);
    for (int frame = 1; frame <= 100; ++frame) object->FrameMove(0.1f * static_cast<float>(frame));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < 20; ++i) changed += Piece(*object, i).drift != before[i] ? 1 : 0;
    if (rate == 0) {
      EXPECT_EQ(0u, changed);
    } else {
      EXPECT_GT(changed, 0u);
    }
  }
}

TEST_F(LeafFall, SpinSpeedZeroKeepsTheOrientationAndSizeSetsTheDiameter) {
  auto leaves = Leaves(1, 60);
  leaves.drift.spinSpeed.SetValueQuietly(0);
  auto object = Make(leaves);
  object->FrameMove(0.1f);
  const DS_Frame& frame = *object->Frames().at(0);
  DS_LeafFallAnim& piece = Piece(*object);
  // The edge runs between model points (2,0,1) and (1,0,1). With spin speed 0, its x and y must
  // match from the first frame to the ninth.
  const base::Vector3 edge = At(frame.combined, {2, 0, 1}) - At(frame.combined, {1, 0, 1});
  const float spin1 = piece.spin1.angle, spin2 = piece.spin2.angle, spin3 = piece.spin3.angle;
  for (int frame_ = 2; frame_ < 10; ++frame_) object->FrameMove(0.1f * static_cast<float>(frame_));
  EXPECT_EQ(spin1, piece.spin1.angle);
  EXPECT_EQ(spin2, piece.spin2.angle);
  EXPECT_EQ(spin3, piece.spin3.angle);
  const base::Vector3 later = At(frame.combined, {2, 0, 1}) - At(frame.combined, {1, 0, 1});
  EXPECT_NEAR(edge.x, later.x, 1e-4f);
  EXPECT_NEAR(edge.y, later.y, 1e-4f);
  // The mesh's centre-to-corner distance is its radius: it becomes half the diameter.
  const base::Vector3 corner = At(frame.combined, {0, 0, 0}) - At(frame.combined, {1, 0, 1});
  // The corner is sqrt(2) from the centre, which is the mesh radius. Size 60 maps that distance to
  // 30.
  EXPECT_NEAR(30, base::Length(corner), 1e-3f);
}

TEST_F(LeafFall, SizeZeroOrAMeshWithoutRadiusStaysFiniteAndDrawsNothing) {
  struct Case {
    const char* what;
    std::uint32_t size;
    const char* mesh;
  };
  // Each case leaves nothing drawable: size 0, a mesh whose three vertices are all one point, or
  // bytes that are not a mesh at all.
  const Case cases[] = {
      {"size 0", 0, kSquareMesh},
      {"one point", 40, "xof 0303txt 0032\nMesh { 3; 1;1;1;, 1;1;1;, 1;1;1;; 1; 3;0,1,2;; }\n"},
      {"no mesh", 40, "not a mesh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto leaves = Leaves(3, c.size);
    // strlen leaves out the terminating null, in the same way as the sizeof - 1 in Leaves.
    leaves.meshFile.bytes.assign(c.mesh, c.mesh + std::strlen(c.mesh));
    auto object = Make(leaves);
    for (float t : {0.1f, 0.2f, 0.3f}) object->FrameMove(t);
    // Finite checks every matrix entry for NaN or infinity after three frames.
    for (const auto& frame : object->Frames()) EXPECT_TRUE(Finite(frame->combined));
    device.log().Clear();
    object->Render(*layer);
    EXPECT_EQ(0u, MeshDraws());
  }
}

TEST_F(LeafFall, PiecesAreDrawnFromBothSidesWithTheirPicture) {
  auto leaves = Leaves(3, 40);
  auto object = Make(leaves);
  // The expectation holds only when the constructor's runtimeObject is null. The created object's
  // Pieces() must point back to that object instead.
  EXPECT_EQ(object.get(), leaves.runtimeObject == nullptr ? object.get() : nullptr)
      << "the clone, not the original, knows the runtime object";
  EXPECT_EQ(object.get(), object->Pieces().runtimeObject);
  object->FrameMove(0.1f);
  device.log().Clear();
  object->Render(*layer);
  const auto draws = device.log().DrawPositions();
  // 3 pieces × 2 draws make 6. The first two draws are the first piece's two sides, with opposite
  // cull modes and the list's texture in stage 0.
  ASSERT_EQ(6u, draws.size());
  EXPECT_EQ(gfx::recording::IdOf(object->List().texture), device.log().TextureAt(draws[0], 0));
  EXPECT_EQ(gfx::StateValue(gfx::Cull::CounterClockwise),
            device.log().RenderStateAt(draws[0], gfx::RenderState::CullMode));
  EXPECT_EQ(gfx::StateValue(gfx::Cull::Clockwise),
            device.log().RenderStateAt(draws[1], gfx::RenderState::CullMode));
}

TEST_F(LeafFall, AStoredCountBeyondAThousandBuildsAThousand) {
  // 4,000,000,000 still fits in uint32. The built frames stop at 1000, while the stored count
  // keeps the full value.
  auto leaves = Leaves(4000000000u, 40);
  auto object = Make(leaves);
  EXPECT_EQ(1000u, object->Frames().size());
  EXPECT_EQ(4000000000u, object->Pieces().count.Value());
}

}  // namespace
}  // namespace objects3d_tests
