// A scalar that moves toward its target at a signed rate and stops there: the butterfly's
// climb, heading, bank and speed.
#pragma once

#include <cmath>

struct ChaseValue {
  void Advance(float dt) {
    if (current == target) return;
    current += dt * rate;
    if ((rate > 0 && current > target) || (rate < 0 && current < target)) current = target;
  }
  // A rate of 0 keeps the rate's magnitude; the sign always points toward the new target.
  void SetTarget(float newTarget, float newRate) {
    const float magnitude = newRate != 0 ? std::fabs(newRate) : std::fabs(rate);
    target = newTarget;
    rate = newTarget > current ? magnitude : -magnitude;
  }

  float current = 0;
  float target = 0;
  float rate = 0;
};
