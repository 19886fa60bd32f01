// A looping explosion: one sprite whose look the effect computes from a colour ramp, a drifting
// noise picture and the phase of a timeline delay, grow, hold, fade, rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Vector.h"
#include "gfx/Texture.h"
#include "objects/DS_StatBaseFXCtrl.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaDirection.h"
#include "parameters/MediaSpeedParam.h"

class DS_ExplosionConstructor : public ParticleSystemClass<DS_ExplosionConstructor, DS_StatBaseFXCtrl> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_ExplosionConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_ExplosionConstructor();

  void Describe(FieldVisitor& fields) override;
  void Restart() override;
  void UpdateParticle(SpriteParticle& particle) override;
  // The effect, the colour ramp and noise pictures, and the first noise offset.
  void LoadEffect() override;
  // Sets the effect's technique and parameters for this frame; false without an effect.
  bool Slot17(DS_ABRender* layer) override;

  // The next noise offset: free random, or the next pair of the seeded sequence (which seeds
  // the program's generator).
  base::Vector2 NextNoiseOffset();
  // The timeline's phase values as the effect reads them.
  float PhaseFirst() const;
  base::Vector2 PhaseThird() const;
  // "noise_shift": both offsets moved by the drift.
  std::array<float, 4> NoiseShift() const;

  UINTSclaleTo<float> noiseScaleA{21, -0.01f, 1.0f};
  UINTSclaleTo<float> noiseScaleB{15, 0.01f};
  UINTSclaleTo<float> noiseScaleC{42, 0.01f};
  MediaDirection noiseDirection{0};
  MediaSpeedParam noiseSpeed{50, 0.005f};
  MediaParamT<std::uint32_t> growTimeFx{1000};  // milliseconds
  MediaParamT<std::uint32_t> holdTimeFx{1000};
  MediaParamT<std::uint32_t> fadeTimeFx{1000};
  MediaParamT<std::uint32_t> delayTimeFx{500};
  MediaParamT<std::uint32_t> restTimeFx{500};
  MediaParamT<std::uint32_t> explosionSeed{0};
  MediaParamT<std::uint32_t> randomNoise{0};
  MediaColor color2Fx{0};

  gfx::TexturePtr gradientTexture;  // fetched, not stored
  gfx::TexturePtr noiseTexture;     // fetched, not stored
  float clock = 0;                  // milliseconds into the timeline
  base::Vector2 previousOffset;
  base::Vector2 nextOffset;
  float lastWholeSecond = 0;
  std::uint32_t drawCount = 1;

 private:
  void RestartTimeline();
};
