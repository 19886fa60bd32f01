// Image effects on a recording 800 x 600 device: a layer with a 1600 x 600 picture placed and
// reset, a resource manager holding the shared library's real effect files and pictures and the
// example's effect files (embedded as the scene's other files), and helpers that run frames and
// read back what the effects were given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../layers/PlacedLayer.h"
#include "../resources/CommonResFiles.h"
#include "effects/DS_BrushObj.h"
#include "effects/DS_FX_Constructor.h"
#include "gfx/recording/RecordingDevice.h"
#include "layers/DS_2D_Light.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace effect_tests {

using gfx::recording::EffectCall;
using gfx::recording::EffectOp;

// The example effect files the document embeds, by name (stamp 1).
inline const char* const kExampleEffects[] = {"waterfall.fx", "rotation.fx", "bend.fx"};

inline LinkKey ExampleEffect(const char* name) {
  return LinkKey{base::Utf8ToUtf16(name), 1};
}

class EffectsOnDevice : public testing::Test {
 protected:
  void SetUp() override {
    resources::TheRenderContext() = resources::RenderContext();
    resources::SetRenderDevice(&device);
    auto libraries = std::make_shared<resources::testing::MemoryLibraries>();
    resources::testing::AddCommonRes(*libraries);
    auto manager = std::make_unique<DS_DocResManager>();
    for (const char* name : kExampleEffects) {
      DocFileData file;
      file.name = base::Utf8ToUtf16(name);
      const auto bytes = resources::testing::FileBytes(std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" /
                                                       "examples" / "effects" / name);
      const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
      file.bytes.assign(first, first + bytes.size());
      manager->otherFiles.push_back({ExampleEffect(name), {file}});
    }
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    layer_tests::StartPlacedLayer(device, layer, picture);
  }
  void TearDown() override {
    device.EndScene();
    objects.clear();
    layer.reset();
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  // The runtime object of a constructor, kept for the frames.
  std::shared_ptr<DS_ABObj> Make(DS_FX_Constructor& constructor) {
    objects.push_back(constructor.CreateObject());
    return objects.back();
  }

  // Moves the objects' clocks from 0 to `seconds` in steps of 0.1 s (the clock takes at most
  // 0.2 s a step), so that an effect of speed v has time v * seconds.
  void AdvanceTo(float seconds) {
    for (int i = 1; static_cast<float>(i) * 0.1f <= seconds + 1e-4f; ++i) {
      for (const auto& object : objects) object->FrameMove(static_cast<float>(i) * 0.1f);
    }
  }

  // What a slide does every frame after its frame move.
  void RenderFrame() {
    int passes = layer->HasOwnEffect() ? 1 : 0;
    for (const auto& object : objects) passes += object->NeedsBackground() ? 1 : 0;
    if (passes > 0) layer->BeginEffectPasses();
    layer->DrawBackground(0);
    layer->RenderObjects(objects, passes);
    layer->FinishFrame();
  }

  // The effect calls of the log, in order.
  std::vector<const EffectCall*> Calls() const {
    std::vector<const EffectCall*> calls;
    for (const auto& record : device.log().records()) {
      if (const auto* call = std::get_if<EffectCall>(&record)) calls.push_back(call);
    }
    return calls;
  }

  // The values of the last SetFloat, SetFloatArray or SetMatrix of the parameter; empty when it
  // was never set.
  std::vector<float> Last(const std::string& name) const {
    std::vector<float> values;
    for (const EffectCall* call : Calls()) {
      const bool sets = call->op == EffectOp::SetFloat || call->op == EffectOp::SetFloatArray ||
                        call->op == EffectOp::SetMatrix;
      if (sets && call->name == name) values = call->values;
    }
    return values;
  }

  gfx::recording::RecordingDevice device{800, 600};
  std::unique_ptr<DS_2D_Light> layer;
  gfx::TexturePtr picture;
  std::vector<std::shared_ptr<DS_ABObj>> objects;
};

}  // namespace effect_tests
