// One sprite of a particle system: where it is, how it moves, its size, texture range, axes,
// opacity pulse and colour. The families fill and move it; the geometry array draws it.
#pragma once

#include <cstdint>

#include "base/Matrix.h"
#include "base/Vector.h"

struct SpriteParticle {
  base::Vector3 factors;                // per-family multipliers (flow: x and y of the flow velocity)
  base::Vector3 velocity;               // pixels per unit of step; flow's drift and grass's base x in z
  base::Vector3 position{100, 100, 0};  // centre in picture pixels
  float scale = 1;
  base::Matrix spin = base::MatrixIdentity();  // rotation increment (fog)
  base::Vector2 vRange{0, 1};                  // v of the first and second edge
  base::Vector2 uRange{0, 1};                  // u of the first and second edge
  float halfWidth = 0;                         // negative: the sprite is mirrored
  float halfHeight = 0;
  float aspect = 1;                   // height / width of one frame
  base::Vector3 right{1, 0, 0};       // sprite x axis
  base::Vector3 up{0, 1, 0};          // sprite y axis
  float opacity = 1;                  // factor on the alpha byte
  float timer = 0;                    // time of the last random decision
  std::int32_t edge = -1;             // view edge being handled (flow), -1 none
  bool fadingIn = false;              // flow: re-entering
  float pauseEnd = 0;                 // flow: end of the pause before re-entering
  float pauseClock = 0;               // flow: clock of that pause
  bool frozen = false;                // flow: does not move
  std::uint32_t colour = 0xFFFFFFFF;  // ARGB of all four corners
  float pulseDir = 0;                 // signed speed of the opacity pulse
};
