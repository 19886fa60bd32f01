// Generators on a recording 800 x 600 device: a plain layer over a 1600 x 600 picture, a
// resource manager with the shared library (effects 150 and 151) and three 64 x 32 test
// pictures ("test.dll" 1 to 3), and helpers to make generators' runtime objects.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../layers/PlacedLayer.h"
#include "../resources/CommonResFiles.h"
#include "../resources/TestPictures.h"
#include "gfx/recording/RecordedResources.h"
#include "gfx/recording/RecordingDevice.h"
#include "layers/DS_2D_Light.h"
#include "render/DS_LightningGN.h"
#include "render/DS_ParticlesObj.h"
#include "render/DS_Plant.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace generator_tests {

class GeneratorsOnDevice : public testing::Test {
 protected:
  void SetUp() override {
    resources::TheRenderContext() = resources::RenderContext();
    resources::SetRenderDevice(&device);
    auto libraries = std::make_shared<resources::testing::MemoryLibraries>();
    resources::testing::AddCommonRes(*libraries);
    for (std::uint32_t id = 1; id <= 3; ++id) {
      libraries->Add(u"test.dll", resources::ResourceKind::Dds, id,
                     resources::testing::SolidPng(64, 32, 0xFFFFFFFF));
    }
    auto manager = std::make_unique<DS_DocResManager>();
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    layer_tests::StartPlacedLayer(device, layer, picture);
  }
  void TearDown() override {
    device.EndScene();
    object.reset();
    layer.reset();
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  // A lightning from (0, 0) to (300, 0) with the three test pictures and effect 151; no
  // roughness, no branches, full width everywhere (taper 0), a 100 ms delay, 200 ms growth,
  // 300 ms hold and 400 ms fade, red core and green glow.
  static DS_LightningGN StraightLightning(unsigned int detail) {
    DS_LightningGN lightning;
    for (std::int64_t id = 1; id <= 3; ++id) lightning.textureLinks.emplace_back(u"test.dll", id);
    lightning.effectLink.SetKeyQuietly(LinkKey{u"common_res.dll", 151});
    lightning.startPoint.SetValue({0, 0, 0}, nullptr);
    lightning.endPoint.SetValue({300, 0, 0}, nullptr);
    lightning.detail.SetValue(detail, nullptr);
    lightning.coreWidth.SetValue(10, nullptr);
    lightning.glowWidth.SetValue(20, nullptr);
    lightning.delayMin.SetValue(100, nullptr);
    lightning.delayMax.SetValue(100, nullptr);
    lightning.growTime.SetValue(200, nullptr);
    lightning.holdTime.SetValue(300, nullptr);
    lightning.fadeTime.SetValue(400, nullptr);
    lightning.color1.SetValue(0x0000FF, nullptr);
    lightning.color2.SetValue(0x00FF00, nullptr);
    return lightning;
  }

  // The runtime object of the constructor (built at once), and its generator clone.
  template <class Generator>
  Generator& Make(const Generator& constructor) {
    object = std::dynamic_pointer_cast<DS_ParticlesObj>(const_cast<Generator&>(constructor).CreateObject());
    return dynamic_cast<Generator&>(*object->constructor);
  }

  // The sprites of block i as the last frame wrote them.
  std::vector<DX_V::PCT> Vertices(std::size_t block) const {
    const auto& buffer =
        dynamic_cast<const gfx::recording::RecordedVertexBuffer&>(*object->Block(block).vertexBuffer);
    std::vector<DX_V::PCT> vertices(buffer.bytes().size() / sizeof(DX_V::PCT));
    std::memcpy(vertices.data(), buffer.bytes().data(), vertices.size() * sizeof(DX_V::PCT));
    return vertices;
  }

  gfx::recording::RecordingDevice device{800, 600};
  std::unique_ptr<DS_2D_Light> layer;
  gfx::TexturePtr picture;
  std::shared_ptr<DS_ParticlesObj> object;
};

}  // namespace generator_tests
