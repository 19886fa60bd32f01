// A pass's state assignments as written in effect files, turned into device states, and the
// values they replaced put back.
#include "gfx/EffectPassStates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/recording/RecordingDevice.h"

namespace {

using gfx::EffectPassStates;
using gfx::EffectState;
using gfx::RenderState;
using gfx::SamplerState;
using gfx::StateChange;
using gfx::StateValue;
using gfx::TextureStageState;
using Target = gfx::StateChange::Target;

// index is the number in a [n] suffix, and 0 when there is none. state holds the enum value as an
// int, so one field fits all three kinds of state.
struct Translation {
  const char* name;
  const char* value;
  Target target;
  std::uint32_t index;
  int state;
  StateValue expected;
};

StateChange Translate(const char* name, const char* value, std::string& error) {
  EffectPassStates states;
  const std::vector<EffectState> assignments = {{name, value, 7}};
  if (!states.AddPassStates(assignments, error) || states.changes().size() != 1) return {};
  return states.changes().front();
}

class PassStateTranslation : public testing::TestWithParam<Translation> {};

TEST_P(PassStateTranslation, BecomesTheDeviceState) {
  const Translation& c = GetParam();
  std::string error;
  const StateChange change = Translate(c.name, c.value, error);
  EXPECT_EQ("", error);
  EXPECT_EQ(c.target, change.target);
  EXPECT_EQ(c.index, change.index);
  EXPECT_EQ(c.state, change.state);
  EXPECT_EQ(c.expected, change.value);
}

// R, S and T turn the three state enums into int for Translation's shared state field.
constexpr int R(RenderState s) {
  return static_cast<int>(s);
}
constexpr int S(SamplerState s) {
  return static_cast<int>(s);
}
constexpr int T(TextureStageState s) {
  return static_cast<int>(s);
}

// State names and value names match regardless of case, as alphablendenable, TRUE and DESTBLEND
// show. "0" reads as false or as no colour bits, and hex and a trailing f are accepted. Bits
// joined by | may have spaces. The state name decides whether a [n] suffix picks a texture stage
// or a sampler.
INSTANTIATE_TEST_SUITE_P(
    EffectFileSpellings, PassStateTranslation,
    testing::Values(
        Translation{"AlphaBlendEnable", "true", Target::Render, 0, R(RenderState::AlphaBlendEnable), true},
        Translation{"alphablendenable", "TRUE", Target::Render, 0, R(RenderState::AlphaBlendEnable), true},
        Translation{"ZEnable", "false", Target::Render, 0, R(RenderState::ZEnable), false},
        Translation{"ZWriteEnable", "0", Target::Render, 0, R(RenderState::ZWriteEnable), false},
        Translation{"SrcBlend", "SrcAlpha", Target::Render, 0, R(RenderState::SrcBlend),
                    gfx::Blend::SrcAlpha},
        Translation{"DESTBLEND", "INVSRCALPHA", Target::Render, 0, R(RenderState::DestBlend),
                    gfx::Blend::InvSrcAlpha},
        Translation{"CullMode", "None", Target::Render, 0, R(RenderState::CullMode), gfx::Cull::None},
        Translation{"CullMode", "CCW", Target::Render, 0, R(RenderState::CullMode),
                    gfx::Cull::CounterClockwise},
        Translation{"ZFunc", "LessEqual", Target::Render, 0, R(RenderState::ZFunc), gfx::Compare::LessEqual},
        Translation{"AlphaRef", "0x80", Target::Render, 0, R(RenderState::AlphaRef), 0x80u},
        Translation{"PointSize", "2.5f", Target::Render, 0, R(RenderState::PointSize), 2.5f},
        Translation{"ColorWriteEnable", "Red|Green | Blue", Target::Render, 0,
                    R(RenderState::ColorWriteEnable),
                    gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue},
        Translation{"ColorWriteEnable", "0", Target::Render, 0, R(RenderState::ColorWriteEnable),
                    gfx::ColorWrite()},
        Translation{"ColorOp[0]", "Modulate", Target::TextureStage, 0, T(TextureStageState::ColorOp),
                    gfx::TextureOp::Modulate},
        Translation{"ColorArg1[0]", "Texture", Target::TextureStage, 0, T(TextureStageState::ColorArg1),
                    gfx::TextureArg::Texture},
        Translation{"AlphaOp[1]", "SelectArg2", Target::TextureStage, 1, T(TextureStageState::AlphaOp),
                    gfx::TextureOp::SelectArg2},
        Translation{"AlphaArg2[1]", "Diffuse", Target::TextureStage, 1, T(TextureStageState::AlphaArg2),
                    gfx::TextureArg::Diffuse},
        Translation{"MinFilter[2]", "Linear", Target::Sampler, 2, S(SamplerState::MinFilter),
                    gfx::TextureFilter::Linear},
        Translation{"AddressU[0]", "Clamp", Target::Sampler, 0, S(SamplerState::AddressU),
                    gfx::TextureAddress::Clamp}));

TEST(EffectPassStates, SamplerStateBlocksGoToTheirSampler) {
  EffectPassStates states;
  std::string error;
  const std::vector<EffectState> block = {{"MinFilter", "Linear", 1},
                                          {"MagFilter", "POINT", 2},
                                          {"MipFilter", "None", 3},
                                          {"AddressU", "Mirror", 4},
                                          {"addressv", "Border", 5}};
  // The sampler index is given here, so names without a suffix go to sampler 3. The lower-case
  // addressv is accepted too.
  ASSERT_TRUE(states.AddSamplerStates(3, block, error)) << error;
  ASSERT_EQ(block.size(), states.changes().size());
  for (const StateChange& change : states.changes()) {
    EXPECT_EQ(Target::Sampler, change.target);
    EXPECT_EQ(3u, change.index);
  }
  // Changes keep the block's order: index 1 is MagFilter and index 4 is AddressV.
  EXPECT_EQ(StateValue(gfx::TextureFilter::Point), states.changes()[1].value);
  EXPECT_EQ(StateValue(gfx::TextureAddress::Border), states.changes()[4].value);
}

TEST(EffectPassStates, RefusesWhatItDoesNotKnowAndSaysWhere) {
  struct Refused {
    const char* name;
    const char* value;
    bool inSampler;
  };
  for (const Refused& c :
       {Refused{"BlendFactor", "0", false}, Refused{"SrcBlend", "Max", false},
        Refused{"CullMode", "Sideways", false}, Refused{"ZEnable", "maybe", false},
        Refused{"ColorWriteEnable", "Red|Purple", false}, Refused{"ColorOp[8]", "Add", false},
        Refused{"ColorOp[x]", "Add", false}, Refused{"AlphaRef", "-1", false},
        Refused{"ZEnable[1]", "true", false}, Refused{"CullMode", "None", true},
        Refused{"MinFilter[1]", "Linear", true}, Refused{"MinFilter", "Fast", true}}) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.value);
    EffectPassStates states;
    std::string error;
    const std::vector<EffectState> assignments = {{c.name, c.value, 42}};
    const bool added = c.inSampler ? states.AddSamplerStates(0, assignments, error)
                                   : states.AddPassStates(assignments, error);
    EXPECT_FALSE(added);
    EXPECT_NE(std::string::npos, error.find("line 42")) << error;
    EXPECT_NE(std::string::npos, error.find(c.name)) << error;
  }
}

TEST(EffectPassStates, TheLastAssignmentOfAStateWins) {
  EffectPassStates states;
  std::string error;
  const std::vector<EffectState> assignments = {
      {"CullMode", "CW", 1}, {"ZEnable", "true", 2}, {"cullmode", "None", 3}};
  ASSERT_TRUE(states.AddPassStates(assignments, error)) << error;
  ASSERT_EQ(2u, states.changes().size());
  EXPECT_EQ(StateValue(gfx::Cull::None), states.changes().back().value);
}

TEST(EffectPassStates, RestoresWhatTheStatesWereWhenSaved) {
  gfx::recording::RecordingDevice device;
  // These values differ from both passes' values, so the restore can be seen to return them rather
  // than a pass's value.
  device.SetRenderState(RenderState::CullMode, gfx::Cull::Clockwise);
  device.SetSamplerState(1, SamplerState::MinFilter, gfx::TextureFilter::Anisotropic);
  EffectPassStates first;
  EffectPassStates second;
  std::string error;
  ASSERT_TRUE(
      first.AddPassStates(std::vector<EffectState>{{"CullMode", "None", 1}, {"ZEnable", "false", 2}}, error));
  ASSERT_TRUE(second.AddPassStates(
      std::vector<EffectState>{
          {"CullMode", "CCW", 3}, {"ColorOp[1]", "Add", 4}, {"MinFilter[1]", "Point", 5}},
      error));
  gfx::SavedStates saved;
  // Both passes are saved before either is applied, so each state's saved value is the one from
  // before any pass, even CullMode, which both passes set.
  saved.Save(device, first);
  saved.Save(device, second);
  first.Apply(device);
  EXPECT_EQ(StateValue(gfx::Cull::None), device.GetRenderState(RenderState::CullMode));
  EXPECT_EQ(StateValue(false), device.GetRenderState(RenderState::ZEnable));
  second.Apply(device);
  EXPECT_EQ(StateValue(gfx::Cull::CounterClockwise), device.GetRenderState(RenderState::CullMode));
  EXPECT_EQ(StateValue(gfx::TextureOp::Add), device.GetTextureStageState(1, TextureStageState::ColorOp));

  saved.Restore(device);
  EXPECT_EQ(StateValue(gfx::Cull::Clockwise), device.GetRenderState(RenderState::CullMode));
  EXPECT_EQ(StateValue(true), device.GetRenderState(RenderState::ZEnable));
  // ZEnable and stage 1's ColorOp were never set by the test, so they go back to the recording
  // device's starting values.
  EXPECT_EQ(StateValue(gfx::TextureOp::Disable), device.GetTextureStageState(1, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::TextureFilter::Anisotropic), device.GetSamplerState(1, SamplerState::MinFilter));
  // After Restore, nothing is left saved.
  EXPECT_TRUE(saved.empty());
}

}  // namespace
