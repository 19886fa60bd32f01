// The 3D examples as the player plays them: each builds its runtime object on the shared
// library's meshes and pictures (or its own embedded ones), moves for a few seconds and draws.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "../resources/CommonResFiles.h"
#include "Object3DFixture.h"
#include "objects3d/DS_3DObjArray.h"
#include "objects3d/DS_3D_in_2D_array.h"
#include "player/DS_SlideContainer.h"
#include "player/DS_SlideShow_Light.h"
#include "player/DocumentLoading.h"
#include "tools/scene/SceneTranscoder.h"

namespace objects3d_tests {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "examples";

// Fixture for the example documents. TearDown releases the loaded document before the base
// TearDown, so the document is destroyed while the base fixture's resource manager, local clock
// and device are still in place.
class Examples3D : public Object3DTest {
 protected:
  void TearDown() override {
    root.reset();
    Object3DTest::TearDown();
  }
  // The example's one runtime object, after a few seconds of frames.
  DS_ABObj& Play(const char* name) {
    // Each call makes a fresh library set holding the common resources. The example's JSON is
    // compiled with the examples directory passed along beside it.
    auto common = std::make_shared<resources::testing::MemoryLibraries>();
    resources::testing::AddCommonRes(*common);
    std::ifstream in(kExamples / name);
    const auto document = scene::CompileScene(nlohmann::json::parse(in), kExamples);
    root = LoadDocument(document, common);
    DS_SlideContainer& slide = *root->slides.at(0);
    slide.BuildRuntime();
    // EXPECT rather than ASSERT lets the test go on after a failed count. If the slide has no
    // runtime object, at(0) below then throws std::out_of_range.
    EXPECT_EQ(1u, slide.runtimeObjects.size());
    // 100 frames at 0.03 s steps give times 0.03 to 3.0, which is three seconds of play.
    for (int frame = 1; frame <= 100; ++frame) slide.runtimeObjects.at(0)->FrameMove(frame * 0.03f);
    // The log is cleared after the frames, so MeshDraws counts only the draws of the single Render
    // below.
    device.log().Clear();
    slide.runtimeObjects.at(0)->Render(*layer);
    return *slide.runtimeObjects.at(0);
  }

  std::unique_ptr<DS_SlideShow_Light> root;
};

TEST_F(Examples3D, SixButterfliesWithBodiesAndWings) {
  auto& object = dynamic_cast<DS_3DObjArray&>(Play("butterflies.json"));
  EXPECT_EQ(6u, object.Roots().size());
  for (const MeshFrameList& list : object.Lists()) {
    EXPECT_TRUE(list.Drawable());
    EXPECT_NE(nullptr, list.texture);
  }
  EXPECT_EQ(6u + 12u * 2, MeshDraws());
}

TEST_F(Examples3D, OneClockWithItsDialAndHands) {
  auto& object = dynamic_cast<DS_3DObjArray&>(Play("clock.json"));
  ASSERT_EQ(1u, object.Roots().size());
  for (const MeshFrameList& list : object.Lists()) {
    EXPECT_TRUE(list.Drawable());
    EXPECT_NE(nullptr, list.texture);
  }
  // The root's combined matrix must carry the model origin to x = 960, within 1e-3.
  EXPECT_NEAR(960, At(object.Roots().front()->combined, {0, 0, 0}).x, 1e-3f);
  EXPECT_EQ(2u + 4u, MeshDraws());
}

TEST_F(Examples3D, FortyLeavesOfTheEmbeddedMeshAndPicture) {
  auto& object = dynamic_cast<DS_3D_in_2D_array&>(Play("leaves.json"));
  EXPECT_EQ(40u, object.Frames().size());
  EXPECT_TRUE(object.List().Drawable());
  EXPECT_NE(nullptr, object.List().texture);
  // As the both-sides test in LeafFallTest shows, each leaf makes two indexed draws, so 40 leaves
  // give 40 × 2 = 80.
  EXPECT_EQ(80u, MeshDraws());
}

}  // namespace
}  // namespace objects3d_tests
