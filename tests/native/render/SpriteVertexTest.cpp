// The sprite quads a particle system writes: corners, mirroring, strip frames and flips,
// colours and alpha, growth of the particle list, the sprite cap, and when vertices are built.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "gfx/recording/RecordedResources.h"
#include "objects/SpriteTestFamily.h"

namespace sprite_tests {
namespace {

using DX_V::PCT;

// Builds sprite objects from the test family and reads their vertex buffers back as PCT vertices.
class SpriteVertices : public SpriteFixture {
 protected:
  // The vertices the object's buffer holds.
  static std::vector<PCT> Vertices(const DS_SpriteArrayObj& object) {
    // A buffer that is not a recorded one, or no buffer at all, yields an empty list.
    auto buffer = std::dynamic_pointer_cast<gfx::recording::RecordedVertexBuffer>(object.vertexBuffer);
    std::vector<PCT> vertices;
    if (!buffer) return vertices;
    // Integer division keeps only whole vertices; trailing bytes are dropped.
    vertices.resize(buffer->bytes().size() / sizeof(PCT));
    std::memcpy(vertices.data(), buffer->bytes().data(), vertices.size() * sizeof(PCT));
    return vertices;
  }

  // One particle of the given half extents at (100, 100), white and opaque.
  std::shared_ptr<DS_SpriteArrayObj> OneSprite(TestSprites& sprites, float halfWidth, float halfHeight) {
    // Only particle 0 is placed, so each test here that checks vertices expects one quad.
    auto object = Create(sprites);
    SpriteParticle& particle = object->particles.at(0);
    particle.position = {100, 100, 0};
    particle.halfWidth = halfWidth;
    particle.halfHeight = halfHeight;
    return object;
  }
};

TEST_F(SpriteVertices, CornersAndAMirroredSprite) {
  struct Case {
    float halfWidth;
    float x0, x2;  // x of the first (left-bottom) and third (right-bottom) vertex
  };
  // Half width 10 puts the left x at 100 - 10 = 90 and the right at 110; a half width of -10 swaps
  // them to 110 and 90, mirroring the sprite. Half height 5 gives y 105 at the bottom and 95 at
  // the top.
  for (const Case& c : {Case{10, 90, 110}, Case{-10, 110, 90}}) {
    TestSprites sprites;
    auto object = OneSprite(sprites, c.halfWidth, 5);
    object->BuildVertices();
    const std::vector<PCT> v = Vertices(*object);
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ(c.x0, v[0].x) << c.halfWidth;
    EXPECT_EQ(105.0f, v[0].y);
    EXPECT_EQ(c.x0, v[1].x);
    EXPECT_EQ(95.0f, v[1].y);
    EXPECT_EQ(c.x2, v[2].x);
    EXPECT_EQ(105.0f, v[2].y);
    EXPECT_EQ(c.x2, v[3].x);
    EXPECT_EQ(95.0f, v[3].y);
    // (uStart, vEnd), (uStart, vStart), (uEnd, vEnd), (uEnd, vStart)
    EXPECT_EQ(0.0f, v[0].u);
    EXPECT_EQ(1.0f, v[0].v);
    EXPECT_EQ(0.0f, v[1].v);
    EXPECT_EQ(1.0f, v[3].u);
  }
}

TEST_F(SpriteVertices, StripFramesFlipsAndFrameRates) {
  struct Case {
    const char* what;
    std::uint32_t frameCount;
    float frameRate;
    bool flipHorizontal, flipVertical;
    float animationTime;
    float u0, u2, v0;
  };
  // Rate 4 at time 0.3 reaches frame 1, whose u span 0.25..0.5 the horizontal flip reverses; rate
  // 0 stays on frame 0, 0..0.25; a frame count of 0 spans the whole texture, and the vertical flip
  // puts v 0 at the bottom.
  const Case cases[] = {
      {"frame 1 of 4 flipped", 4, 4, true, false, 0.3f, 0.5f, 0.25f, 1},
      {"frameRate 0 never advances", 4, 0, false, false, 1e6f, 0.0f, 0.25f, 1},
      {"frameCount 0 counts as 1", 0, 4, false, true, 0.3f, 0.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.animateFrames = true;
    sprites.frameCount = c.frameCount;
    sprites.frameRate = c.frameRate;
    sprites.flipHorizontal.SetValueQuietly(c.flipHorizontal ? 1 : 0);
    sprites.flipVertical.SetValueQuietly(c.flipVertical ? 1 : 0);
    auto object = OneSprite(sprites, 10, 10);
    // The animation time is set on the object's clone, which is where the build reads it.
    Clone(*object).animationTime = c.animationTime;
    object->BuildVertices();
    object->BuildVertices();  // at most one advance per build: the difference is now 0
    const std::vector<PCT> v = Vertices(*object);
    ASSERT_EQ(4u, v.size()) << c.what;
    EXPECT_FLOAT_EQ(c.u0, v[0].u) << c.what;
    EXPECT_FLOAT_EQ(c.u0, v[1].u) << c.what;
    EXPECT_FLOAT_EQ(c.u2, v[2].u) << c.what;
    EXPECT_FLOAT_EQ(c.v0, v[0].v) << c.what;
    EXPECT_TRUE(std::isfinite(v[0].u) && std::isfinite(v[2].u)) << c.what;
  }
}

TEST_F(SpriteVertices, ColourBytesAndAlpha) {
  struct Case {
    const char* what;
    std::uint32_t transparency;
    float opacity;
    std::uint32_t colour;
  };
  // The stored colour has red in its low byte, and the particle colour comes out as ARGB with red
  // high. Transparency 50 gives alpha 0x7F (127), and at opacity 0.5 it gives 0x3F (63). Opacity
  // above 1 stays at 0xFF, while NaN and negative values give alpha 0.
  const Case cases[] = {
      {"opaque: red 255, green 128, blue 0", 0, 1.0f, 0xFFFF8000},
      {"transparency 50", 50, 1.0f, 0x7FFF8000},
      {"transparency 50 at opacity 0.5", 50, 0.5f, 0x3FFF8000},
      {"a pulse above 1 stays opaque", 0, 1.2f, 0xFFFF8000},
      {"opacity NaN", 0, std::numeric_limits<float>::quiet_NaN(), 0x00FF8000},
      {"a negative opacity", 0, -0.5f, 0x00FF8000},
  };
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.color.SetValueQuietly(0x000080FF);  // red in the low byte
    sprites.transparency.SetValue(c.transparency, nullptr);
    SpriteParticle particle;
    particle.opacity = c.opacity;
    sprites.UpdateColour(particle);
    EXPECT_EQ(c.colour, particle.colour) << c.what;
  }
}

TEST_F(SpriteVertices, DefaultParticleSizeAndPulse) {
  TestSprites sprites;
  sprites.spriteSize.SetValueQuietly(40);
  sprites.animateFrames = true;
  sprites.frameCount = 4;
  sprites.pulseSpeed = 2;
  sprites.pulseMin = 0.5f;
  sprites.pulseMax = 1.2f;
  // A strip of four frames with a picture aspect of 0.25: each frame is square.
  SpriteParticle particle = sprites.DefaultParticle(0.25f);
  EXPECT_EQ(1.0f, particle.aspect);
  EXPECT_EQ(20.0f, particle.halfWidth);
  EXPECT_EQ(20.0f, particle.halfHeight);
  sprites.animateFrames = false;
  particle = sprites.DefaultParticle(0.5f);
  EXPECT_EQ(20.0f, particle.halfWidth);
  EXPECT_EQ(10.0f, particle.halfHeight);
  particle = sprites.DefaultParticle(2.0f);
  EXPECT_EQ(10.0f, particle.halfWidth);
  EXPECT_EQ(20.0f, particle.halfHeight);

  // StartPulse gives the direction the pulse speed, 2, in either sign.
  sprites.StartPulse(particle);
  EXPECT_EQ(2.0f, std::fabs(particle.pulseDir));
  particle.pulseDir = -2;
  sprites.step = 0.3f;
  // Each pulse adds direction times step, 2 x 0.3 = 0.6. Going down from opacity 1, the result 0.4
  // is clamped to 0.5, the direction reverses and the particle is initialised once.
  sprites.Pulse(particle, true);  // 1 - 0.6 falls below 0.5: placed anew, turns round
  EXPECT_EQ(0.5f, particle.opacity);
  EXPECT_EQ(2.0f, particle.pulseDir);
  EXPECT_EQ(1, sprites.inits);
  // 0.5 + 0.6 = 1.1; the next 1.7 is clamped to 1.2 and the direction reverses again.
  sprites.Pulse(particle, true);
  EXPECT_FLOAT_EQ(1.1f, particle.opacity);
  sprites.Pulse(particle, true);  // above pulseMax
  EXPECT_EQ(1.2f, particle.opacity);
  EXPECT_EQ(-2.0f, particle.pulseDir);
}

TEST_F(SpriteVertices, TheListGrowsButNeverShrinksAndOnlyTheCountIsDrawn) {
  TestSprites sprites;
  sprites.particleCount.SetValueQuietly(10);
  auto object = Create(sprites);
  TestSprites& clone = Clone(*object);
  ASSERT_EQ(10u, object->particles.size());
  object->particles[3].position = {7, 7, 7};

  // Raising the count on the clone resizes the object at once. The first ten particles keep their
  // state, and ten new ones are initialised, the first at x 11. That makes 20 inits in all and 80
  // vertices, four per particle.
  clone.particleCount.SetValue(20, nullptr);
  ASSERT_EQ(20u, object->particles.size());
  EXPECT_EQ((base::Vector3{7, 7, 7}), object->particles[3].position) << "the first ten are kept";
  EXPECT_EQ((base::Vector3{11, 0, 0}), object->particles[10].position) << "and ten initialised ones appended";
  EXPECT_EQ(20, clone.inits);
  EXPECT_EQ(80u, object->vertexCount);

  // Lowering to 5 shrinks only the buffers, to 20 vertices; the list keeps all 20 particles and
  // every one is still updated.
  clone.particleCount.SetValue(5, nullptr);
  EXPECT_EQ(20u, object->vertexCount) << "buffers for 5 sprites";
  EXPECT_EQ(20u, object->particles.size());
  object->FrameMove(1.0f);
  EXPECT_EQ(20, clone.updates) << "all twenty keep moving";
  EXPECT_EQ(20u, Vertices(*object).size());
  // Five sprites are drawn as ten triangles.
  EXPECT_EQ(10u, object->triangleCount);
}

// A frame writes quads in chunks as their particles move; a family whose strip frame is random
// moves every particle before the frame is chosen. Both give the same quads.
TEST_F(SpriteVertices, AFrameWritesTheMovedParticlesInChunksAndRandomFramesWaitForAllOfThem) {
  // One run with fixed strip frames and one with random strip frames; the last line compares their
  // quads byte for byte.
  std::vector<PCT> quads[2];
  for (const bool randomFrames : {false, true}) {
    TestSprites sprites;
    sprites.randomFrames = randomFrames;
    sprites.particleCount.SetValueQuietly(150);
    sprites.spriteSize.SetValueQuietly(4);
    sprites.frameCount = 4;
    sprites.frameRate = 100;
    sprites.animateFrames = true;
    auto object = Create(sprites);
    TestSprites& clone = Clone(*object);
    // The list holds 150 particles but the count is 130, so 150 move and only 130 quads are
    // written.
    clone.particleCount.SetValue(130, nullptr);
    object->FrameMove(0.1f);
    EXPECT_EQ(150, clone.updates) << "every particle of the list moves";
    if (randomFrames) {
      EXPECT_EQ(150, clone.updatesAtFrameChoice) << "the frame is chosen after all moved";
    }
    quads[randomFrames] = Vertices(*object);
    ASSERT_EQ(4u * 130, quads[randomFrames].size());
    const float step = clone.step;
    for (std::size_t i = 0; i < 130; ++i) {
      const SpriteParticle& particle = object->particles[i];
      // After one move each particle sits at y = step, and particle i starts at x i + 1, so its
      // top-left corner is (i + 1 - halfWidth, step - halfHeight).
      ASSERT_EQ(step, particle.position.y) << i;
      const PCT& corner = quads[randomFrames][4 * i + 1];  // the sprite's top-left corner
      ASSERT_EQ(static_cast<float>(i + 1) - particle.halfWidth, corner.x) << i;
      ASSERT_EQ(step - particle.halfHeight, corner.y) << "sprite " << i << " shows where it moved to";
      ASSERT_EQ(0.25f, corner.u) << "strip frame 1 of 4";
    }
  }
  EXPECT_EQ(0, std::memcmp(quads[0].data(), quads[1].data(), quads[0].size() * sizeof(PCT)));
}

TEST_F(SpriteVertices, ParticleCountsBeyondSixteenBitIndicesAreCapped) {
  TestSprites sprites;
  sprites.particleCount.SetValueQuietly(20000);
  auto object = Create(sprites);
  // 20000 is capped at 16384 particles, the most whose 4 x 16384 = 65536 vertices 16-bit indices
  // can reach; the last index, at 6 x 16384 - 1, is 65535.
  EXPECT_EQ(16384u, object->particles.size());
  EXPECT_EQ(65536u, object->vertexCount);
  EXPECT_EQ(20000u, Clone(*object).particleCount.Value()) << "the stored value is kept";
  object->particles.back().position = {1, 2, 0};
  object->particles.back().halfWidth = 1;
  object->FrameMove(0.1f);
  const std::vector<PCT> v = Vertices(*object);
  ASSERT_EQ(65536u, v.size());
  // The last particle at x 1 with half width 1 puts its final right-hand vertex at x 2.
  EXPECT_EQ(2.0f, v.back().x) << "the last sprite is written";
  auto indices = std::dynamic_pointer_cast<gfx::recording::RecordedIndexBuffer>(object->indexBuffer);
  ASSERT_NE(nullptr, indices);
  EXPECT_EQ(65535u, indices->Index(6 * 16384 - 1));
}

TEST_F(SpriteVertices, RedrawOnFrameChangeBuildsAtCreationResizeAndFrameChangesOnly) {
  TestSprites sprites;
  sprites.redrawOnFrameChange.SetValueQuietly(1);
  sprites.spriteSize.SetValueQuietly(10);
  auto object = Create(sprites);
  std::vector<PCT> v = Vertices(*object);
  ASSERT_EQ(4u, v.size());
  // Particle 1 sits at x 1 and size 10 gives half width 5, so its left edge is at 1 - 5 = -4.
  EXPECT_EQ(-4.0f, v[0].x) << "built at creation: particle 1 at (1, 0), 10 pixels wide";

  const std::size_t locks = device.LockCount();
  object->FrameMove(0.5f);
  // An unchanged lock count means FrameMove did not rebuild the vertices.
  EXPECT_EQ(locks, device.LockCount()) << "a texture without frame times never changes frame";

  Clone(*object).particleCount.SetValue(2, nullptr);
  v = Vertices(*object);
  ASSERT_EQ(8u, v.size());
  // The second particle, at x 2, has its left edge at 2 - 5 = -3.
  EXPECT_EQ(-3.0f, v[4].x) << "built again after the resize";
}

TEST_F(SpriteVertices, TextureFramesFollowTheirTimesOverFramesThatExist) {
  TestSprites sprites;
  auto object = Create(sprites);
  for (int i = 0; i < 3; ++i)
    object->docTexture.frames.push_back(device.CreateTexture({.width = 4, .height = 4}));
  object->docTexture.frameTimes = {0.1f, 0.2f, 0.1f};
  struct Step {
    float time;
    bool changed;
    unsigned index;
  };
  // Frames last 0.1, 0.2 and 0.1, measured from the last switch. The first switch comes at 0.11;
  // at 0.3 only 0.19 has passed, so the switch waits until 0.32; the next comes at 0.45, 0.13
  // later, and wraps to frame 0.
  for (const Step& s : {Step{0.05f, false, 0}, Step{0.11f, true, 1}, Step{0.3f, false, 1},
                        Step{0.32f, true, 2}, Step{0.41f, false, 2}, Step{0.45f, true, 0}}) {
    EXPECT_EQ(s.changed, object->AdvanceSet(s.time)) << s.time;
    EXPECT_EQ(s.index, object->index) << s.time;
    EXPECT_EQ(object->docTexture.frames[s.index], object->CurrentFrame());
  }

  // Four frame times over three pictures cycle over the three.
  object->docTexture.frameTimes = {0.1f, 0.1f, 0.1f, 0.1f};
  // The index wraps over the three pictures, not over the four frame times.
  object->index = 2;
  object->lastSwitch = 0;
  EXPECT_TRUE(object->AdvanceSet(1.0f));
  EXPECT_EQ(0u, object->index);

  // Frame times without pictures: no texture and nothing to advance.
  object->docTexture.frames.clear();
  // With no pictures AdvanceSet reports no change and there is no current frame.
  EXPECT_FALSE(object->AdvanceSet(5.0f));
  EXPECT_EQ(nullptr, object->CurrentFrame());
}

TEST_F(SpriteVertices, NextFrameWrapsAndAFrameCountOfZeroHasOneFrame) {
  TestSprites sprites;
  sprites.frameCount = 4;
  // NextFrame wraps modulo the frame count, and a count of 0 acts as 1, so it always returns 0
  // then.
  EXPECT_EQ(2u, sprites.NextFrame(1));
  EXPECT_EQ(0u, sprites.NextFrame(3));
  sprites.frameCount = 0;
  EXPECT_EQ(0u, sprites.NextFrame(0));
  EXPECT_EQ(0u, sprites.NextFrame(5));
}

}  // namespace
}  // namespace sprite_tests
