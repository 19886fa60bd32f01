// Lightning: a randomly branched bolt between two points that waits, grows from its start
// point, holds with a flicker, fades and rests, then strikes again (the same bolt every time
// when randomShape is 0). Its core (block 0), glow (block 1) and end caps (block 2) are drawn
// into a mask of the back buffer's size with max blending, and the mask is laid over the scene.
#pragma once

#include <cstdint>

#include "parameters/MediaParamT.h"
#include "parameters/UINTSclaleTo.h"
#include "render/DS_StringGenerator.h"
#include "render/LightningBolt.h"
#include "render/LightningSprites.h"
#include "resources/TargetPair.h"

class DS_LightningGN : public GeneratorClass<DS_LightningGN, DS_StringGenerator> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_LightningGN";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  // Clock and last frame time back to 0.
  void Restart() override;
  void Build(DS_ParticlesObj& object) override;
  void FrameMove(float seconds, DS_ParticlesObj& object) override;
  void Render(DS_ABRender& layer, DS_ParticlesObj& object) override;

  // A new bolt tree (from `seed` when randomShape is 0), laid out as sprites.
  void Regenerate();
  // The brightness of a point at `fraction` at the current cycle clock.
  float BoltIntensity(float fraction) const;
  // Fills the three blocks for the current clock: one lock per block.
  void RebuildGeometry(DS_ParticlesObj& object);

  const lightning::BoltTree& Tree() const { return tree_; }
  const lightning::BoltSprites& Sprites() const { return sprites_; }
  double Clock() const { return clock_; }
  void SetClock(double milliseconds) { clock_ = milliseconds; }
  std::int64_t Rest() const { return rest_; }
  std::int64_t Delay() const { return delay_; }

  MediaParamT<unsigned int> coreWidth{0};
  MediaParamT<unsigned int> detail{0};
  UINTSclaleTo<float> roughness{0, 0.004f};
  MediaParamT<unsigned int> seed{0};
  UINTSclaleTo<float> branchLength{0, 0.01f};
  UINTSclaleTo<float> branchAngle{0, 3.1415927f / 200.0f};
  UINTSclaleTo<float> taper{0, -0.01f, 1.0f};
  MediaParamT<unsigned int> branches1{0};
  MediaParamT<unsigned int> branches2{0};
  MediaParamT<unsigned int> branches3{0};
  MediaParamT<unsigned int> growTime{0};
  MediaParamT<unsigned int> fadeTime{0};
  MediaParamT<unsigned int> holdTime{0};
  MediaParamT<unsigned int> restMin{0};
  MediaParamT<unsigned int> restMax{0};
  MediaParamT<unsigned int> delayMin{0};
  MediaParamT<unsigned int> delayMax{0};
  UINTSclaleTo<float> flicker{0, 0.01f};
  MediaParamT<unsigned int> glowWidth{0};
  MediaParamT<std::uint32_t> randomShape{0};

 private:
  lightning::BoltLight::Timing Timing() const;
  lightning::BoltLight LightNow() const;
  void DrawRestAndDelay();
  // Draws blocks [first, last] into the mask.
  void DrawMask(DS_ABRender& layer, DS_ParticlesObj& object, std::size_t first, std::size_t last);
  void LayMask(DS_ABRender& layer, std::string_view technique, bool readsScene);

  lightning::BoltTree tree_;
  lightning::BoltSprites sprites_;
  resources::TargetPair* maskTarget_ = nullptr;  // the resource manager's
  double clock_ = 0;                             // milliseconds into the cycle
  float lastFrameTime_ = 0;                      // seconds
  std::int64_t rest_ = 0;                        // milliseconds
  std::int64_t delay_ = 0;
  float holdValue_ = 1;  // the flicker of this frame
};
