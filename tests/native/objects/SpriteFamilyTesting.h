// What the sprite family tests share: a picture of known size in the render context, a seeded
// generator, a recording device, and families laid out over a view and stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "base/CrtRandom.h"
#include "gfx/recording/RecordingDevice.h"
#include "objects/DS_BaseSpriteProp.h"
#include "render/SpriteParticle.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace sprites::testing {

class SpriteFamilyTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 500;

  SpriteFamilyTest() {
    resources::RenderContext& context = resources::TheRenderContext();
    savedWidth_ = context.pictureWidth;
    savedHeight_ = context.pictureHeight;
    context.pictureWidth = kWidth;
    context.pictureHeight = kHeight;
    resources::SetRenderDevice(&device);
    base::SRand(1);
  }
  ~SpriteFamilyTest() override {
    resources::SetRenderDevice(nullptr);
    resources::TheRenderContext().pictureWidth = savedWidth_;
    resources::TheRenderContext().pictureHeight = savedHeight_;
  }

  // The view as fractions of the picture, with its edges laid out.
  static void Place(DS_BaseSpriteProp& sprites, float left, float right, float top, float bottom) {
    sprites.viewLeft = left;
    sprites.viewRight = right;
    sprites.viewTop = top;
    sprites.viewBottom = bottom;
    sprites.UpdateLayout();
  }

  // A clock whose next frame has exactly `step` (speed 50 runs at real time): the clock is put
  // at a time from which `step` seconds later is the next call.
  static void Tick(DS_BaseSpriteProp& sprites, SpriteParticle& particle, float step) {
    sprites.AdvanceTime(sprites.lastTime + step);
    sprites.UpdateParticle(particle);
  }

  // A particle of the family's own defaults for a texture of that aspect, placed by the family.
  static SpriteParticle NewParticle(DS_BaseSpriteProp& sprites, float textureAspect = 1.0f) {
    SpriteParticle particle = sprites.DefaultParticle(textureAspect);
    sprites.StartPulse(particle);
    sprites.InitParticle(particle);
    return particle;
  }

  gfx::recording::RecordingDevice device;

 private:
  int savedWidth_ = 0;
  int savedHeight_ = 0;
};

}  // namespace sprites::testing
