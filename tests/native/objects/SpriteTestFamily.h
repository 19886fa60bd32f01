// A small particle system for tests of the sprite base: one field of its own, particles that
// count their initialisations and move down by `step`, and a device, picture size and resource
// manager to create its runtime objects with.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "document/ClassRegistrations.h"
#include "document/ClassRegistry.h"
#include "gfx/recording/RecordingDevice.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "render/DS_SpriteArrayObj.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace sprite_tests {

class TestSprites : public ParticleSystemClass<TestSprites> {
 public:
  static constexpr std::u16string_view kClassName = u"TestSprites";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override {
    DescribeWithSpritePart(fields, [&] { fields.Float("drift", drift); });
  }
  // Places the n-th particle at (n, 0).
  void InitParticle(SpriteParticle& particle) override {
    ++inits;
    particle.position = {static_cast<float>(inits), 0, 0};
  }
  void UpdateParticle(SpriteParticle& particle) override {
    ++updates;
    particle.position.y += step;
  }
  // Notes how many particles had moved when the strip frame was chosen.
  unsigned NextFrame(unsigned index) override {
    updatesAtFrameChoice = updates;
    return ParticleSystemClass<TestSprites>::NextFrame(index);
  }
  bool ChoosesFramesAtRandom() const override { return randomFrames; }

  float drift = 0;
  int inits = 0;
  int updates = 0;
  int updatesAtFrameChoice = -1;
  bool randomFrames = false;
};

// Registers the family once, beside the document's own classes.
inline void RegisterTestSprites() {
  document::RegisterDocumentClasses();
  document::RegisterClass<TestSprites>(document::ConstructorRegistry(), TestSprites::kClassName);
}

// A recording device as the render device and a 1024 x 768 picture, no resource manager.
class SpriteFixture : public testing::Test {
 protected:
  SpriteFixture() {
    resources::TheRenderContext() = resources::RenderContext();
    SetPicture(1024, 768);
    resources::SetRenderDevice(&device);
    DS_DocResManager::SetCurrent(nullptr);
  }
  ~SpriteFixture() override {
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
    resources::TheRenderContext() = resources::RenderContext();
  }

  static void SetPicture(int width, int height) {
    resources::TheRenderContext().pictureWidth = width;
    resources::TheRenderContext().pictureHeight = height;
  }

  // The runtime object of `sprites` (made from a clone, as a slide does).
  static std::shared_ptr<DS_SpriteArrayObj> Create(TestSprites& sprites) {
    return std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  }
  static TestSprites& Clone(DS_SpriteArrayObj& object) { return static_cast<TestSprites&>(object.Sprites()); }

  gfx::recording::RecordingDevice device;
};

}  // namespace sprite_tests
