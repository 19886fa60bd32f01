// The generator's runtime object with a stand-in generator: blocks sized on demand and capped,
// sprites written into the locked block only within its count, and the calls it forwards.
#include "render/DS_ParticlesObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/recording/RecordedResources.h"
#include "layers/LayerFixture.h"

namespace {

using DX_V::PCT;

// Builds one block of two sprites and notes every call it gets.
class StandInGenerator : public DescribedClass<StandInGenerator, DS_ABObj_Constructor>,
                         public ParticleGeneratorOps {
 public:
  static constexpr std::u16string_view kClassName = u"StandInGenerator";
  static constexpr std::int32_t kVersion = 1;

  explicit StandInGenerator(std::vector<std::string>& calls) : calls_(calls) {}
  void Describe(FieldVisitor&) override {}
  std::shared_ptr<DS_ABObj> CreateObject() override { return nullptr; }

  // Constructing a DS_ParticlesObj calls this at once, so block 0 with two sprites exists before
  // any test step; at four vertices a sprite, that is the 8 vertices checked below.
  void Build(DS_ParticlesObj& object) override {
    calls_.push_back("build");
    object.EnsureBlock(0, 2);
  }
  void Render(DS_ABRender&, DS_ParticlesObj&) override { calls_.push_back("render"); }
  void FrameMove(float, DS_ParticlesObj&) override { calls_.push_back("frame move"); }
  bool NeedsBackground() const override { return true; }

 private:
  // A reference: each test declares its vector before the object, so the log outlives the
  // generator.
  std::vector<std::string>& calls_;
};

using ParticlesObj = layer_tests::LayerOnDevice;

// Only x varies between corners, so a vertex's x tells which corner of a written sprite landed
// there, and a zero x marks a vertex that was never written.
PCT Corner(float x) {
  return {x, 0, 0, 0xFFFFFFFF, 0, 0};
}

TEST_F(ParticlesObj, BuildsAtOnceAndForwardsToItsGenerator) {
  std::vector<std::string> calls;
  DS_ParticlesObj object(std::make_unique<StandInGenerator>(calls));
  ASSERT_EQ(1u, object.BlockCount());
  EXPECT_EQ(2u, object.SpriteCount(0));
  EXPECT_EQ(8u, object.Block(0).vertexCount);
  object.FrameMove(1.0f);
  object.Render(*layer);
  EXPECT_TRUE(object.NeedsBackground());
  // "build" comes first because the constructor ran it, before the forwarded FrameMove and Render.
  EXPECT_EQ((std::vector<std::string>{"build", "frame move", "render"}), calls);
}

TEST_F(ParticlesObj, BlocksGrowOnlyWhenTooSmallAndAreCapped) {
  std::vector<std::string> calls;
  DS_ParticlesObj object(std::make_unique<StandInGenerator>(calls));
  const gfx::VertexBufferPtr first = object.Block(0).vertexBuffer;
  object.EnsureBlock(0, 1);
  EXPECT_EQ(first, object.Block(0).vertexBuffer) << "big enough: kept";
  // Keeping the buffer still lowers the sprite count to the one asked for, while the buffer keeps
  // room for two.
  EXPECT_EQ(1u, object.SpriteCount(0));
  // An index past the end adds blocks up to it, giving a count of 3; the 100000 sprites asked for
  // are capped at 16384, which at four vertices each gives the 65536 below.
  object.EnsureBlock(2, 100000);
  EXPECT_EQ(3u, object.BlockCount());
  EXPECT_EQ(16384u, object.SpriteCount(2));
  EXPECT_EQ(65536u, object.Block(2).vertexCount);
}

TEST_F(ParticlesObj, SpritesPastTheBlockCountAreSkipped) {
  std::vector<std::string> calls;
  DS_ParticlesObj object(std::make_unique<StandInGenerator>(calls));
  object.EnsureBlock(0, 1);  // the buffer still holds two sprites
  const PCT quad[4] = {Corner(1), Corner(2), Corner(3), Corner(4)};
  // Index 5 lies past the single block, so nothing is locked and the result is null.
  EXPECT_EQ(nullptr, object.LockBlock(5));
  object.WriteSprite(quad, 0);  // nothing locked: skipped
  ASSERT_NE(nullptr, object.LockBlock(0));
  object.WriteSprite(quad, 0);
  // Index 1 is not below the block's count of 1, so this write is dropped even though the buffer
  // has room for it.
  object.WriteSprite(quad, 1);
  object.UnlockBlock();
  auto buffer = std::dynamic_pointer_cast<gfx::recording::RecordedVertexBuffer>(object.Block(0).vertexBuffer);
  ASSERT_NE(nullptr, buffer);
  std::vector<PCT> vertices(buffer->bytes().size() / sizeof(PCT));
  std::memcpy(vertices.data(), buffer->bytes().data(), buffer->bytes().size());
  ASSERT_EQ(8u, vertices.size());
  EXPECT_EQ(4.0f, vertices[3].x);
  EXPECT_EQ(0.0f, vertices[4].x) << "sprite 1 lies past the block's count";
}

}  // namespace
