// A plant: one picture (reeds, grass) that sways in the wind through its effect ("Main"). Its
// vertices never move; the effect shifts the picture sideways, more towards its top.
#pragma once

#include "parameters/MediaSpeedParam.h"
#include "parameters/UINTSclaleTo.h"
#include "render/DS_SingleRectGN.h"

class DS_Plant : public GeneratorClass<DS_Plant, DS_SingleRectGN> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_Plant";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer, DS_ParticlesObj& object) override;
  // Advances the sway clock: the elapsed time times the speed, at most 0.2 s a frame.
  void FrameMove(float seconds, DS_ParticlesObj& object) override;

  // The effect's time.
  float Time() const { return static_cast<float>(plantSpeed.AccumulatedTime()); }

  MediaSpeedParam plantSpeed{0, 0.02f};
  UINTSclaleTo<float> frequency{0, 0.1f};
  UINTSclaleTo<float> wMagnitude{0, 0.002f};
  UINTSclaleTo<float> bMagnitude{0, 0.002f};
};
