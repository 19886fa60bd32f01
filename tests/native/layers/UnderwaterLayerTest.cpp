// The underwater layer: its stored record (an old record's speed on the finer scale, a whole
// effect record after it) and its frame, the composed slide drawn through the underwater effect
// as the last pass; without an effect it plays as a plain layer.
#include <gtest/gtest.h>

#include "../effects/EffectFixture.h"
#include "../scene/ConstructorRecords.h"
#include "layers/FakeUndervater.h"

namespace {

using effect_tests::EffectCall;
using effect_tests::EffectOp;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using gfx::recording::RenderTargetSet;
using gfx::recording::ResourceId;
using nlohmann::json;

// Wraps one layer record in a scene with a single slide and compiles it to the document bytes the
// reader takes.
std::vector<std::uint8_t> CompileLayer(const json& layer) {
  return scene::CompileScene(json{{"root", {{"slides", {{{"layer", layer}}}}}}}, ".");
}

// Reads the document back and returns the first slide's layer; .at(0) throws if the scene has no
// slide.
std::shared_ptr<DS_2D_Light> ReadLayer(const std::vector<std::uint8_t>& document) {
  return ReadDocumentParts(document).root->slides.at(0)->layer;
}

TEST(UnderwaterRecord, OldRecordHalvesItsSpeedAndNewRecordKeepsTheWholeEffect) {
  // A version-1 record stores speed on the old scale: 31 halves to 15 with the remainder dropped,
  // and the effect fields it lacks take their defaults.
  const auto old = std::dynamic_pointer_cast<FakeUndervater>(
      ReadLayer(CompileLayer({{"class", "FakeUndervater"}, {"version", 1}, {"speed", 31}})));
  ASSERT_NE(nullptr, old);
  EXPECT_EQ(15u, old->effect.speed.Value());
  EXPECT_EQ(50u, old->effect.amplitude.Value());
  EXPECT_EQ(50u, old->effect.wavelength.Value());
  EXPECT_EQ(88, old->effect.effectFile.Stamp());

  const json current = {{"class", "FakeUndervater"},
                        {"effect", {{"amplitude", 70}, {"wavelength", 20}, {"base", {{"speed", 40}}}}},
                        {"base", {{"picture", {{"name", "common_res.dll"}, {"stamp", 5}}}}}};
  const auto document = CompileLayer(current);
  const auto layer = std::dynamic_pointer_cast<FakeUndervater>(ReadLayer(document));
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ(40u, layer->effect.speed.Value()) << "not halved in a current record";
  EXPECT_EQ(70u, layer->effect.amplitude.Value());
  // The derived amplitude is the stored value times 0.000125, so 70 gives 0.00875.
  EXPECT_FLOAT_EQ(70 * 0.000125f, layer->effect.amplitude.Derived());
  EXPECT_EQ(20u, layer->effect.wavelength.Value());
  // Dumping the read document and compiling the dump again must give the same bytes.
  EXPECT_EQ(document, records::DumpAndCompile(document));
}

class UnderwaterFrame : public effect_tests::EffectsOnDevice {
 protected:
  // Ends the scene the fixture began, swaps in the underwater layer and repeats the fixture's
  // setup on it: created, picture, sized, reset, then a fresh scene and an empty log.
  void Use(std::unique_ptr<FakeUndervater> underwater) {
    device.EndScene();
    underwater_ = underwater.get();
    layer = std::move(underwater);
    layer->OnDeviceCreated();
    layer->SetPicture(picture, 1600, 600);
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
  }
  // Non-owning view of the object held in layer, used to read its effect fields.
  FakeUndervater* underwater_ = nullptr;
};

TEST_F(UnderwaterFrame, TheComposedSlideIsDrawnThroughTheEffectThenTheBorders) {
  Use(std::make_unique<FakeUndervater>());
  ASSERT_TRUE(layer->HasOwnEffect());
  // Two frame moves run the effect's clock forward before the log is cleared, so only the rendered
  // frame is recorded.
  layer->FrameMove(0.5f);
  layer->FrameMove(1.0f);
  device.log().Clear();
  RenderFrame();

  const auto& log = device.log();
  const auto targets = log.PositionsOf<RenderTargetSet>();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(6u, draws.size()) << "background, the slide through the effect, four bars";
  ASSERT_GE(targets.size(), 2u);
  // The background goes into a render target; the back buffer comes back before the effect.
  EXPECT_NE(IdOf(device.GetBackBuffer()), log.At<RenderTargetSet>(targets.front()).surface);
  EXPECT_LT(targets.front(), draws[0]);
  EXPECT_EQ(IdOf(device.GetBackBuffer()), log.At<RenderTargetSet>(targets.back()).surface);
  EXPECT_GT(draws[1], targets.back());
  EXPECT_EQ(IdOf(picture), log.TextureAt(draws[0], 0));

  // The effect reads the target the slide was drawn into, with its wavering parameters.
  ResourceId background = 0;
  std::string technique;
  for (const EffectCall* call : Calls()) {
    if (call->op == EffectOp::SetTexture && call->name == "Background") background = call->texture;
    if (call->op == EffectOp::SetTechnique) technique = call->name;
  }
  EXPECT_EQ("Main", technique);
  EXPECT_NE(0u, background);
  EXPECT_NE(IdOf(picture), background) << "the composed slide, not the bare picture";
  // Frequency is 1 / wavelength, scaled for x by the picture's aspect 1600 / 600; time is 0.08
  // times the clock, and amplitude is the default 50 * 0.000125.
  const float f = 1.0f / underwater_->effect.wavelength.Derived();
  const std::vector<float> frequency = Last("frequency");
  ASSERT_EQ(2u, frequency.size());
  EXPECT_NEAR(f * 1600.0f / 600.0f, frequency[0], 1e-3f);
  EXPECT_NEAR(f, frequency[1], 1e-4f);
  EXPECT_EQ((std::vector<float>{0.08f * underwater_->effect.Time()}), Last("time"));
  EXPECT_GT(underwater_->effect.Time(), 0.0f) << "the layer moves the effect's clock";
  EXPECT_EQ((std::vector<float>{50 * 0.000125f}), Last("amplitude"));
}

TEST_F(UnderwaterFrame, WithoutAnEffectTheSlidePlaysAsAPlainLayer) {
  auto underwater = std::make_unique<FakeUndervater>();
  // The effect file key points at a file that is not there, so the layer gets no effect of its
  // own.
  underwater->effect.effectFile.SetKeyQuietly(LinkKey{u"missing.fx", 1});
  Use(std::move(underwater));
  EXPECT_FALSE(layer->HasOwnEffect());
  RenderFrame();
  const auto& log = device.log();
  // With no effect no render target is set, and the frame is the picture and its four border bars
  // drawn straight on the current target.
  EXPECT_EQ(0u, log.PositionsOf<RenderTargetSet>().size()) << "no passes begun";
  EXPECT_TRUE(Calls().empty());
  const auto draws = log.DrawPositions();
  ASSERT_EQ(5u, draws.size()) << "the picture and four bars";
  EXPECT_EQ(IdOf(picture), log.TextureAt(draws[0], 0));
}

}  // namespace
