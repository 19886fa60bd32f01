// A layer on a recording 800 x 600 device with a 1600 x 600 picture, placed for the back
// buffer and reset (render-target pair made), inside a scene; and a stand-in runtime object
// that notes what it saw when it was drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlacedLayer.h"
#include "gfx/recording/RecordingDevice.h"
#include "layers/DS_2D_Light.h"
#include "render/DS_ABObj.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace layer_tests {

// What an object saw while it was drawn.
struct Seen {
  std::string name;
  gfx::Texture* target = nullptr;  // texture of render target 0; null for the back buffer
  gfx::Texture* scene = nullptr;   // the layer's scene texture
  int mode = -1;                   // picture position in the render context
};

class StandIn : public DS_ABObj {
 public:
  StandIn(gfx::recording::RecordingDevice& device, std::vector<Seen>& seen, std::string name,
          bool needsBackground)
      : device_(device), seen_(seen), name_(std::move(name)), needsBackground_(needsBackground) {}

  void Render(DS_ABRender& layer) override {
    auto surface = std::dynamic_pointer_cast<gfx::recording::RecordedSurface>(device_.GetRenderTarget(0));
    seen_.push_back({name_, surface && surface->owner() ? surface->owner().get() : nullptr,
                     layer.GetSceneTexture().get(), resources::TheRenderContext().mode});
  }
  void DrawMarkers(DS_ABRender&, int) override {}
  void FrameMove(float) override {}
  void OnDeviceReset() override {}
  bool NeedsBackground() override { return needsBackground_; }

 private:
  gfx::recording::RecordingDevice& device_;
  std::vector<Seen>& seen_;
  std::string name_;
  bool needsBackground_;
};

class LayerOnDevice : public testing::Test {
 protected:
  void SetUp() override {
    resources::TheRenderContext() = resources::RenderContext();
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(&device);
    layer_tests::StartPlacedLayer(device, layer, picture);
  }
  void TearDown() override {
    device.EndScene();
    layer.reset();
    resources::SetRenderDevice(nullptr);
  }

  // What a slide does every frame after its frame move.
  void RenderFrame(const std::vector<std::shared_ptr<DS_ABObj>>& objects) {
    int passes = layer->HasOwnEffect() ? 1 : 0;
    for (const auto& object : objects) passes += object->NeedsBackground() ? 1 : 0;
    if (passes > 0) layer->BeginEffectPasses();
    layer->DrawBackground(0);
    layer->RenderObjects(objects, passes);
    layer->FinishFrame();
  }

  std::shared_ptr<DS_ABObj> Object(std::string name, bool needsBackground) {
    return std::make_shared<StandIn>(device, seen, std::move(name), needsBackground);
  }

  gfx::recording::RecordingDevice device{800, 600};
  std::unique_ptr<DS_2D_Light> layer;
  gfx::TexturePtr picture;
  std::vector<Seen> seen;
};

}  // namespace layer_tests
