// A falling leaf: the drift, with the piece scaled to its diameter, tumbling about three axes
// and swinging about a pivot 50 units away.
#pragma once

#include "objects3d/DS_SreamAnim.h"

class DS_LeafFallAnim : public DS_SreamAnim {
 public:
  struct Angle {
    float rate = 0;   // degrees per second at spin speed (or sway) 1 / 0.4
    float angle = 0;  // degrees
  };

  // After the drift's random draws: three spins, then two swings (half the pieces do not
  // swing on an axis). `radius` is the mesh's bounding-sphere radius.
  DS_LeafFallAnim(const DriftParams& params, float radius);

  // combined = local x S(b) x RX(spin 1) x RZ(spin 3) x RY(spin 2) x T(0, 0, 50) x RY(swing 1)
  // x RX(swing 2) x P, with b = (size / 2) / radius, or 0 when the radius is 0 (nothing shows).
  void Animate(DS_Frame& frame) override;

  float radius;
  Angle spin1, spin2, spin3, swing1, swing2;
};
