// A leaf's tumbling and swinging on top of its drift.
#include "objects3d/DS_LeafFallAnim.h"

#include <cmath>

#include "base/CrtRandom.h"
#include "objects/SpriteRandom.h"
#include "render/DS_Frame.h"

namespace {
// Radians per degree.
constexpr float kDegrees = 2 * 3.1415927f / 360;
}

DS_LeafFallAnim::DS_LeafFallAnim(const DriftParams& drift_params, float meshRadius)
    : DS_SreamAnim(drift_params), radius(meshRadius) {
  for (Angle* spin : {&spin1, &spin2, &spin3}) {
    const float sign = sprites::RandomSign();
    // Each spin starts with its angle equal to its rate: a random sign times 7 plus three RandUnit
    // draws' worth.
    spin->rate = spin->angle = sign * (7 + 3 * base::RandUnit());
  }
  for (Angle* swing : {&swing1, &swing2}) {
    // k is 0 or 1. With 0, that swing's rate and angle stay 0 for good.
    const auto k = static_cast<float>(base::Rand() % 2);
    const float sign = sprites::RandomSign();
    swing->rate = swing->angle = k * sign * (3 + 4 * base::RandUnit());
  }
}

void DS_LeafFallAnim::Animate(DS_Frame& frame) {
  Drift();
  const float half = static_cast<float>(params.size.Value()) / 2;
  // This guards a zero, negative or non-finite radius. Size 40 with radius 2 gives b = 10.
  const float b = radius > 0 && std::isfinite(radius) ? half / radius : 0.0f;
  // With dt 0.02 and spin speed 100 the step is 0.8, so a rate of 8 turns the spin by 6.4 degrees
  // this frame.
  const float spinStep = dt * static_cast<float>(params.spinSpeed.Value()) * 0.4f;
  const float swingStep = dt * static_cast<float>(params.sway.Value()) * 0.4f;
  for (Angle* spin : {&spin1, &spin2, &spin3}) spin->angle += spin->rate * spinStep;
  for (Angle* swing : {&swing1, &swing2}) swing->angle += swing->rate * swingStep;
  const base::Matrix m =
      base::MatrixScaling(b, b, b) * base::MatrixRotationX(spin1.angle * kDegrees) *
      base::MatrixRotationZ(spin3.angle * kDegrees) * base::MatrixRotationY(spin2.angle * kDegrees) *
      (base::MatrixTranslation(0, 0, 50) * base::MatrixRotationY(swing1.angle * kDegrees)) *
      base::MatrixRotationX(swing2.angle * kDegrees) * position;
  // The frame's own local matrix is applied before the leaf's motion.
  frame.combined = frame.local * m;
}
