// The flame layer: its record in both versions, the flame band, the haze's parameters, the
// as-effect flag, a missing haze effect and a device reset.
#include <gtest/gtest.h>

#include <cstring>

#include "../parameters/TestStream.h"
#include "FlameLightFixture.h"
#include "gfx/recording/RecordedResources.h"
#include "player/DocumentLoading.h"
#include "tools/scene/SceneTranscoder.h"

namespace {

using gfx::recording::Draw;
using layer_tests::FlameOnDevice;
using parameters::TestStream;

// A link is stored as its name string followed by a 64-bit stamp, the layout both records expect
// for each link.
void WriteLink(TestStream& stream, std::u16string name, std::int64_t stamp) {
  stream.WriteString(&name);
  stream.WriteInt64(&stamp);
}

TEST(FlameLightRecord, FirstVersionKeepsTheFireSpeedFourthAndDropsTwoLinks) {
  // The first version's order is: flame on, as-effect, offset, fire speed, the bump and haze
  // links, haze speed, strength, bump scale, two further links, then the nested base layer's class
  // name and version.
  TestStream stream;
  const std::uint32_t flameOn = 0, asEffect = 2, offset = 40, fireSpeed = 75, hazeSpeed = 10, strength = 30,
                      bumpScale = 50;
  stream.WriteULong(&flameOn);
  stream.WriteULong(&asEffect);
  stream.WriteUInt(&offset);
  stream.WriteUInt(&fireSpeed);
  WriteLink(stream, u"bumps.dll", 9);
  WriteLink(stream, u"haze.dll", 10);
  stream.WriteUInt(&hazeSpeed);
  stream.WriteUInt(&strength);
  stream.WriteUInt(&bumpScale);
  WriteLink(stream, u"old1.dll", 1);
  WriteLink(stream, u"old2.dll", 2);
  const std::u16string layerClass = u"DS_2D_Light";
  const std::int32_t layerVersion = 1;
  stream.WriteString(&layerClass);
  stream.WriteInt(&layerVersion);
  stream.Rewind();

  DS_FlameLight layer;
  // The body is read without a class name and version in front; AtEnd then shows that every field
  // was consumed, including the two dropped links and the nested layer.
  layer.ReadBody(&stream, 1);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(0, layer.flameOn.Value());
  EXPECT_EQ(2, layer.asEffect.Value());
  EXPECT_EQ(40u, layer.flameOffset.Value());
  EXPECT_FLOAT_EQ(1.5f, layer.fire->speed.Speed());  // 75 x 0.02
  EXPECT_EQ((LinkKey{u"bumps.dll", 9}), layer.distortion.bumpLink.Key());
  EXPECT_EQ((LinkKey{u"haze.dll", 10}), layer.distortion.effectLink.Key());
  // Haze speed 10 reads as 0.01 and strength 30 as 0.06 (30 x 0.002); bump scale 50 reads as 0.55.
  EXPECT_FLOAT_EQ(0.01f, layer.distortion.speed.Speed());
  EXPECT_FLOAT_EQ(0.06f, layer.distortion.strength.Derived());
  EXPECT_FLOAT_EQ(0.55f, layer.distortion.bumpScale.Derived());
  // Everything else of the fire keeps the flame's defaults.
  EXPECT_EQ((LinkKey{u"common_res.dll", 7}), layer.fire->pattern.Key());
  EXPECT_EQ((LinkKey{u"common_res.dll", 8}), layer.fire->noise.Key());
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), layer.pictureLink.Key());
}

TEST(FlameLightRecord, SecondVersionRoundTripsWithItsFireAndThroughAScene) {
  DS_FlameLight written;
  written.flameOn.SetValue(0, nullptr);
  written.flameOffset.SetValue(100, nullptr);
  written.fire->brightness.SetValue(40, nullptr);
  written.fire->color1 = 0x102030;
  written.fire->speed.SetValue(80, nullptr);
  written.pictureLink.SetKeyQuietly(LinkKey{u"common_res.dll", 12});
  TestStream stream;
  // Write puts the class name and version 2 before the body, so they are read by hand here and the
  // version is passed on to ReadBody.
  written.Write(&stream);
  stream.Rewind();
  std::u16string name;
  std::int32_t version = 0;
  stream.ReadString(&name);
  stream.ReadInt(&version);
  EXPECT_EQ(u"DS_FlameLight", name);
  EXPECT_EQ(2, version);
  DS_FlameLight read;
  read.ReadBody(&stream, version);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(0, read.flameOn.Value());
  EXPECT_EQ(100u, read.flameOffset.Value());
  // Brightness 40 reads back as 0.8 and fire speed 80 as 1.6, both at 0.02 per unit.
  EXPECT_FLOAT_EQ(0.8f, read.fire->brightness.Derived());
  EXPECT_EQ(0x102030, read.fire->color1);
  EXPECT_FLOAT_EQ(1.6f, read.fire->speed.Speed());
  EXPECT_EQ((LinkKey{u"common_res.dll", 7}), read.fire->pattern.Key());
  EXPECT_EQ((LinkKey{u"common_res.dll", 12}), read.pictureLink.Key());

  // The scene form nests the fire; dumping and compiling again gives the same bytes.
  const nlohmann::json scene = {
      {"root",
       {{"slides",
         {{{"layer",
            {{"class", "DS_FlameLight"},
             {"version", 2},
             {"flameOffset", 20},
             {"fire", {{"class", "DS_FireFX"}, {"version", 3}, {"brightness", 30}}}}}}}}}}};
  // The scene is compiled to document bytes, dumped back to a scene and compiled again; equal
  // bytes show the dump keeps everything, the nested fire included.
  const auto bytes = scene::CompileScene(scene, ".");
  const auto dumped = scene::DumpDocument(bytes, "flame.files");
  EXPECT_EQ(bytes, scene::CompileScene(nlohmann::json::parse(dumped.scene.dump()), "."));
  DocumentParts parts = ReadDocumentParts(bytes);
  // The first slide's layer must be the flame layer; its offset 20 and its fire brightness 30,
  // read as 0.6, come from the scene.
  const auto* layer = dynamic_cast<const DS_FlameLight*>(parts.root->slides.at(0)->layer.get());
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ(20u, layer->flameOffset.Value());
  EXPECT_FLOAT_EQ(0.6f, layer->fire->brightness.Derived());
}

// The positions of a quad's four 20-byte vertices.
std::vector<std::array<float, 2>> Positions(const DrawGeometry& quad) {
  // The reference cast throws std::bad_cast when the buffer is not a recorded one.
  const auto& buffer = dynamic_cast<const gfx::recording::RecordedVertexBuffer&>(*quad.vertices);
  std::vector<std::array<float, 2>> positions;
  for (std::size_t i = 0; i < 4; ++i) {
    float xy[2];
    // Each vertex starts with its x and y floats, so the first eight bytes of every 20-byte vertex
    // are copied.
    std::memcpy(xy, buffer.bytes().data() + 20 * i, sizeof(xy));
    positions.push_back({xy[0], xy[1]});
  }
  return positions;
}

TEST_F(FlameOnDevice, FlameBandSpansTheWidthAndMovesDownWithItsOffset) {
  struct Case {
    unsigned int offset;
    float top, bottom;
  };
  // 65 % of 768 = 499.2; each unit of offset moves the band by 0.5 % of the height.
  for (const Case& c : {Case{0, 268.8f, 768.0f}, Case{100, 652.8f, 1152.0f}}) {
    SCOPED_TRACE(c.offset);
    MakeLayer([&](DS_FlameLight& flame) { flame.flameOffset.SetValue(c.offset, nullptr); });
    const auto p = Positions(layer->FlameQuad());
    // Vertices 0 and 1 form the top edge and 2 and 3 the bottom, each edge running from x 0 to the
    // picture's width of 1024.
    EXPECT_FLOAT_EQ(0, p[0][0]);
    EXPECT_FLOAT_EQ(1024, p[1][0]);
    EXPECT_FLOAT_EQ(0, p[2][0]);
    EXPECT_FLOAT_EQ(1024, p[3][0]);
    EXPECT_NEAR(c.top, p[0][1], 1e-3);
    EXPECT_NEAR(c.top, p[1][1], 1e-3);
    EXPECT_NEAR(c.bottom, p[2][1], 1e-3);
    EXPECT_NEAR(c.bottom, p[3][1], 1e-3);
    // The haze covers the whole picture.
    const auto haze = Positions(layer->distortion.quad);
    EXPECT_FLOAT_EQ(768, haze[0][1]);
    EXPECT_FLOAT_EQ(1024, haze[2][0]);
    // The aspect is the picture's height over its width, 768 / 1024.
    EXPECT_FLOAT_EQ(0.75f, layer->distortion.aspect);
    // Finish lets go of the layer and the manager so that the next case's MakeLayer starts afresh.
    Finish();
  }
}

TEST_F(FlameOnDevice, HazeParametersFollowItsClock) {
  MakeLayer();
  // Frame times 0.1 to 1.0 cover one second.
  for (int frame = 1; frame <= 10; ++frame) layer->FrameMove(0.1f * static_cast<float>(frame));
  // Speed 0.05: one second of frames is 0.05 of haze time.
  const auto offset = Last("Offset");
  ASSERT_EQ(2u, offset.size());
  EXPECT_NEAR(0.05f, offset[0], 1e-5);
  EXPECT_NEAR(-0.05f, offset[1], 1e-5);
  ASSERT_EQ(1u, Last("stenght").size());
  EXPECT_NEAR(0.0025f, Last("stenght")[0], 1e-7);  // 0.05 x (25 x 0.002)
  const auto scale = Last("bump_scale");
  ASSERT_EQ(2u, scale.size());
  // The second scale value is the first times the haze's aspect of 0.75.
  EXPECT_NEAR(0.208f, scale[0], 1e-5);
  EXPECT_NEAR(0.75f * 0.208f, scale[1], 1e-5);
  // The fire's clock runs too (speed 1).
  EXPECT_NEAR(1.0f, layer->fire->Time(), 1e-5);
}

TEST_F(FlameOnDevice, AsEffectIsAFlagAndFlameOffDrawsNoFlame) {
  struct Case {
    int asEffect, flameOn;
    bool haze, flame;
  };
  // As-effect 1 and 2 both turn the haze on and only 0 leaves it off; flame on 0 removes the
  // AsEffect technique but not the haze.
  for (const Case& c :
       {Case{0, 1, false, true}, Case{1, 1, true, true}, Case{2, 1, true, true}, Case{1, 0, true, false}}) {
    SCOPED_TRACE(testing::Message() << "as-effect " << c.asEffect << " flame " << c.flameOn);
    MakeLayer([&](DS_FlameLight& flame) {
      flame.asEffect.SetValue(c.asEffect, nullptr);
      flame.flameOn.SetValue(c.flameOn, nullptr);
    });
    // HasOwnEffect decides whether RenderFrame begins the effect passes and which pass number
    // RenderObjects gets.
    EXPECT_EQ(c.haze, layer->HasOwnEffect());
    RenderFrame();
    const auto techniques = Techniques();
    const bool flame = std::find(techniques.begin(), techniques.end(), "AsEffect") != techniques.end();
    const bool haze =
        std::find(techniques.begin(), techniques.end(), "BumpmapDistortLow2") != techniques.end();
    EXPECT_EQ(c.flame, flame);
    EXPECT_EQ(c.haze, haze);
    // Every pass that began ended on the back buffer: picture, flame, haze, four bars.
    const auto targets = device.log().PositionsOf<gfx::recording::RenderTargetSet>();
    // With the haze, the frame switches into a target and finally back to the back buffer; without
    // it, no target is set at all.
    if (c.haze) {
      ASSERT_EQ(2u, targets.size());
      EXPECT_EQ(gfx::recording::IdOf(device.GetBackBuffer()),
                device.log().At<gfx::recording::RenderTargetSet>(targets.back()).surface);
    } else {
      EXPECT_TRUE(targets.empty());
    }
    // Five draws are the picture and the four bars; the flame and the haze add one each.
    EXPECT_EQ(5u + (c.flame ? 1u : 0u) + (c.haze ? 1u : 0u), device.log().DrawPositions().size());
    Finish();
  }
}

TEST_F(FlameOnDevice, HazeDrawsTheFrameOverThePictureAfterThePasses) {
  MakeLayer();
  RenderFrame();
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(7u, draws.size());
  // The haze is the first draw after the passes end: the picture quad's 20-byte strip.
  const auto targets = log.PositionsOf<gfx::recording::RenderTargetSet>();
  // Draw 0 is the picture and draw 1 the flame, both inside the target; draw 2, the first after
  // the switch back, is the haze.
  const std::size_t haze = draws[2];
  EXPECT_GT(haze, targets.back());
  EXPECT_EQ(20u, log.At<Draw>(haze).stride);
  EXPECT_EQ(gfx::recording::IdOf(layer->distortion.quad.vertices), log.At<Draw>(haze).vertexBuffer);
  // The flame sits on the picture inside the targets, before the passes end.
  EXPECT_EQ(gfx::recording::IdOf(layer->FlameQuad().vertices), log.At<Draw>(draws[1]).vertexBuffer);
  EXPECT_LT(draws[1], targets.back());
}

TEST_F(FlameOnDevice, MissingHazeEffectTurnsAsEffectOff) {
  MakeLayer([](DS_FlameLight& flame) {
    // The link names a haze effect that the libraries do not hold, and by the time MakeLayer
    // returns, as-effect reads 0.
    flame.distortion.effectLink.SetKeyQuietly(LinkKey{u"common_res.dll", 9999});
  });
  EXPECT_EQ(0, layer->asEffect.Value());
  EXPECT_FALSE(layer->HasOwnEffect());
}

TEST_F(FlameOnDevice, DeviceResetBringsBackTheManagersResources) {
  MakeLayer();
  MaskKey key;
  key.guid.bytes[3] = 9;
  // The mask target belongs to the manager, not the layer, yet the layer's reset brings it back.
  resources::TargetPair& mask = DS_DocResManager::Current()->GetMaskTarget(key);
  mask.Create(device, 300, 200);
  // The manager loses the device before the layer; after both, the mask has no current texture.
  DS_DocResManager::Current()->OnDeviceLost();
  layer->OnDeviceLost();
  EXPECT_EQ(nullptr, mask.current());
  // The reset re-creates the mask at the size it was created with, 300 x 200.
  layer->OnDeviceReset();
  ASSERT_NE(nullptr, mask.current());
  EXPECT_EQ(300u, mask.width());
  EXPECT_EQ(200u, mask.height());
}

}  // namespace
