// The plain layer most device tests draw on: made on an 800 x 600 recording device over a
// 1600 x 600 picture, placed for the back buffer and reset (render-target pair made), with the
// scene begun and the log cleared.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gfx/recording/RecordingDevice.h"
#include "layers/DS_2D_Light.h"

namespace layer_tests {

inline void StartPlacedLayer(gfx::recording::RecordingDevice& device, std::unique_ptr<DS_2D_Light>& layer,
                             gfx::TexturePtr& picture) {
  layer = std::make_unique<DS_2D_Light>();
  layer->OnDeviceCreated();
  picture = device.CreateTexture({.width = 1600, .height = 600});
  layer->SetPicture(picture, 1600, 600);
  layer->Resize(800, 600);
  layer->OnDeviceReset();
  ASSERT_TRUE(device.BeginScene());
  device.log().Clear();
}

}  // namespace layer_tests
