// What the 3D object tests share: a 1000 x 500 picture, a seeded generator, a layer on a
// recording device, a document resource manager whose "lib.dll" holds a small mesh and
// picture, and a fixed local time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/CrtRandom.h"
#include "base/Matrix.h"
#include "layers/LayerFixture.h"
#include "objects3d/LocalClock.h"
#include "resources/DS_DocResManager.h"
#include "resources/MemoryLibraries.h"
#include "resources/TestPictures.h"

namespace objects3d_tests {

// A square of side 2 in the xz-plane around (1, 0, 1): bounding radius sqrt(2), centre (1, 0, 1).
inline constexpr char kSquareMesh[] = R"(xof 0303txt 0032
Mesh {
 4;
 0.0;0.0;0.0;, 2.0;0.0;0.0;, 2.0;0.0;2.0;, 0.0;0.0;2.0;;
 2;
 3;0,1,2;, 3;0,2,3;;
 MeshTextureCoords { 4; 0.0;1.0;, 1.0;1.0;, 1.0;0.0;, 0.0;0.0;; }
}
)";

inline constexpr float kDegrees = 2 * 3.1415927f / 360;

class Object3DTest : public layer_tests::LayerOnDevice {
 protected:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 500;

  void SetUp() override {
    LayerOnDevice::SetUp();
    resources::TheRenderContext().pictureWidth = kWidth;
    resources::TheRenderContext().pictureHeight = kHeight;
    base::SRand(1);
    for (std::uint32_t id : {1u, 2u, 3u}) {
      libraries->Add(u"lib.dll", resources::ResourceKind::Dds, id, kSquareMesh);
    }
    libraries->Add(u"lib.dll", resources::ResourceKind::Dds, 10,
                   resources::testing::SolidPng(4, 4, 0xFF102030));
    auto manager = std::make_unique<DS_DocResManager>();
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    objects3d::SetLocalClock(clock);
  }
  void TearDown() override {
    objects3d::SetLocalClock(nullptr);
    DS_DocResManager::SetCurrent(nullptr);
    LayerOnDevice::TearDown();
  }

  // Where the matrix takes a model point.
  static base::Vector3 At(const base::Matrix& matrix, base::Vector3 point) {
    return base::TransformCoord(point, matrix);
  }
  static bool Finite(const base::Matrix& matrix) {
    for (const auto& row : matrix.m) {
      for (float value : row) {
        if (!std::isfinite(value)) return false;
      }
    }
    return true;
  }
  // The indexed draws the device recorded since the log was cleared.
  std::size_t MeshDraws() {
    std::size_t count = 0;
    for (std::size_t at : device.log().DrawPositions()) {
      if (device.log().At<gfx::recording::Draw>(at).indexed) ++count;
    }
    return count;
  }

  std::shared_ptr<resources::testing::MemoryLibraries> libraries =
      std::make_shared<resources::testing::MemoryLibraries>();
  std::shared_ptr<objects3d::FixedLocalClock> clock =
      std::make_shared<objects3d::FixedLocalClock>(objects3d::LocalTime{14, 45, 30});
};

}  // namespace objects3d_tests
