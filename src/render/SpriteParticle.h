// One sprite of a particle system: where it is, how it moves, its size, texture range, axes,
// opacity pulse and colour. The families fill and move it; the geometry array draws it.
#pragma once

#include <cstdint>

#include "base/Vector.h"

// Two cache lines: a frame walks every particle once, so its size is the frame's memory traffic
// next to the vertices it writes. The first line holds all that the quad writer reads.
struct alignas(64) SpriteParticle {
  // What the quad is made of.
  base::Vector3 position{100, 100, 0};  // centre in picture pixels
  base::Vector3 right{1, 0, 0};         // sprite x axis
  base::Vector3 up{0, 1, 0};            // sprite y axis
  float halfWidth = 0;                  // negative: the sprite is mirrored
  float halfHeight = 0;
  std::uint32_t colour = 0xFFFFFFFF;  // ARGB of all four corners
  base::Vector2 uRange{0, 1};         // u of the first and second edge
  base::Vector2 vRange{0, 1};         // v of the first and second edge

  // How it moves.
  base::Vector3 factors;   // per-family multipliers (flow: x and y of the flow velocity)
  base::Vector3 velocity;  // pixels per unit of step; flow's drift and grass's base x in z
  float scale = 1;
  float aspect = 1;          // height / width of one frame
  base::Vector2 spin{1, 0};  // cos and sin of the turn per frame (fog)
  float opacity = 1;         // factor on the alpha byte
  float timer = 0;           // time of the last random decision
  float pauseEnd = 0;        // flow: end of the pause before re-entering
  float pauseClock = 0;      // flow: clock of that pause
  float pulseDir = 0;        // signed speed of the opacity pulse
  std::int8_t edge = -1;     // view edge being handled (flow), -1 none
  bool fadingIn = false;     // flow: re-entering
  bool frozen = false;       // flow: does not move
  std::uint8_t unused = 0;   // makes the four state bytes one defined word (the flow reads them so)
};
static_assert(sizeof(SpriteParticle) == 128, "two cache lines a particle");
