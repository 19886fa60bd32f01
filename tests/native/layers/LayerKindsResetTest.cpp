// Every special layer after a device loss and reset: the resource manager's targets (a glow's
// 300 x 200 mask target) come back, and so does the layer's own render-target pair.
#include <gtest/gtest.h>

#include <functional>

#include "../effects/EffectFixture.h"
#include "base/GuidGenerator.h"
#include "layers/DS_GlassBallLight.h"
#include "layers/DS_MatrixCodeLight.h"
#include "layers/DS_WaterRingLight.h"
#include "layers/FakeLake2D.h"
#include "layers/FakeUndervater.h"

namespace {

using LayerKindsReset = effect_tests::EffectsOnDevice;

TEST_F(LayerKindsReset, ManagerTargetsAndTheLayersPairComeBack) {
  // Each kind is paired with its name for the trace and a factory, so the same loss-and-reset
  // sequence runs over all five.
  const std::pair<const char*, std::function<std::unique_ptr<DS_2D_Light>()>> kinds[] = {
      {"glass ball", [] { return std::make_unique<DS_GlassBallLight>(); }},
      {"falling code", [] { return std::make_unique<DS_MatrixCodeLight>(); }},
      {"underwater", [] { return std::make_unique<FakeUndervater>(); }},
      {"lake", [] { return std::make_unique<FakeLake2D>(); }},
      {"water rings", [] { return std::make_unique<DS_WaterRingLight>(); }},
  };
  DS_DocResManager& manager = *DS_DocResManager::Current();
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    device.EndScene();
    layer = make();
    layer->OnDeviceCreated();
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    // A new GUID in each pass gives a key that has not been requested before, so a new 300 × 200
    // pair is made for this layer.
    const MaskKey glow{base::NewGuid(), u"glow", true};
    resources::TargetPair& pair = manager.GetSizedTarget(glow, 300, 200);
    ASSERT_NE(nullptr, pair.current());

    // The manager is never reset directly: the layer's OnDeviceReset must bring back the manager's
    // targets as well as its own.
    manager.OnDeviceLost();
    layer->OnDeviceLost();
    EXPECT_EQ(nullptr, pair.current());
    layer->OnDeviceReset();
    ASSERT_NE(nullptr, pair.current());
    EXPECT_EQ(300u, pair.current()->Desc().width);
    EXPECT_EQ(200u, pair.current()->Desc().height);

    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
    layer->BeginEffectPasses();
    // A target here shows the layer's own pair was remade too; EndEffectPasses closes the passes
    // before the next pass ends the scene.
    EXPECT_NE(nullptr, layer->NextEffectTarget()) << "the layer's own pair";
    layer->EndEffectPasses(false);
  }
}

}  // namespace
