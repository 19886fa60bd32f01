// What a particles object asks of its generator: build its blocks once, draw them, move them,
// and whether it draws over what lies behind it. Generators implement it beside their
// constructor base.
#pragma once

class DS_ABRender;
class DS_ParticlesObj;

class ParticleGeneratorOps {
 public:
  virtual ~ParticleGeneratorOps() = default;

  virtual void Build(DS_ParticlesObj& object) = 0;
  virtual void Render(DS_ABRender& layer, DS_ParticlesObj& object) = 0;
  virtual void FrameMove(float seconds, DS_ParticlesObj& object) = 0;
  virtual bool NeedsBackground() const = 0;
};
