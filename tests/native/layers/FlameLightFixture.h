// A flame layer on a recording 800 x 600 device over a 1024 x 768 picture, with the shared
// library's effects (fire 92 with "AsEffect", haze 63) in the resource manager; and the
// effect calls of the log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../resources/CommonResFiles.h"
#include "../resources/TestPictures.h"
#include "gfx/recording/RecordingDevice.h"
#include "layers/DS_FlameLight.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace layer_tests {

class FlameOnDevice : public testing::Test {
 protected:
  // The layer is made with `prepare` run on it first (to change its settings before the device
  // events, as a document does).
  void MakeLayer(const std::function<void(DS_FlameLight&)>& prepare = {}) {
    resources::TheRenderContext() = resources::RenderContext();
    resources::SetRenderDevice(&device);
    auto libraries = std::make_shared<resources::testing::MemoryLibraries>();
    resources::testing::AddCommonRes(*libraries);
    libraries->Add(u"test.dll", resources::ResourceKind::Dds, 1,
                   resources::testing::SolidPng(1024, 768, 0xFF204060));
    manager = std::make_unique<DS_DocResManager>();
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    layer = std::make_unique<DS_FlameLight>();
    layer->pictureLink.SetKeyQuietly(LinkKey{u"test.dll", 1});
    if (prepare) prepare(*layer);
    layer->OnDeviceCreated();
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    inScene_ = true;
    device.log().Clear();
  }
  // Ends the scene and lets go of the layer and the manager (also between the cases of a table).
  void Finish() {
    if (inScene_) device.EndScene();
    inScene_ = false;
    layer.reset();
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }
  void TearDown() override { Finish(); }

  // What a slide does every frame after its frame move.
  void RenderFrame() {
    if (layer->HasOwnEffect()) layer->BeginEffectPasses();
    layer->DrawBackground(0);
    layer->RenderObjects({}, layer->HasOwnEffect() ? 1 : 0);
    layer->FinishFrame();
  }

  std::vector<const gfx::recording::EffectCall*> Calls() const {
    std::vector<const gfx::recording::EffectCall*> calls;
    for (const auto& record : device.log().records()) {
      if (const auto* call = std::get_if<gfx::recording::EffectCall>(&record)) calls.push_back(call);
    }
    return calls;
  }
  // The values of the last setting of the parameter; empty when it was never set.
  std::vector<float> Last(const std::string& name) const {
    std::vector<float> values;
    for (const auto* call : Calls()) {
      if (call->name == name && !call->values.empty()) values = call->values;
    }
    return values;
  }
  // The techniques set, in order.
  std::vector<std::string> Techniques() const {
    std::vector<std::string> names;
    for (const auto* call : Calls()) {
      if (call->op == gfx::recording::EffectOp::SetTechnique) names.push_back(call->name);
    }
    return names;
  }

  gfx::recording::RecordingDevice device{800, 600};
  std::unique_ptr<DS_DocResManager> manager;
  std::unique_ptr<DS_FlameLight> layer;

 private:
  bool inScene_ = false;
};

}  // namespace layer_tests
