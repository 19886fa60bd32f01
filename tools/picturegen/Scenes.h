// The pictures the program ships: two landscapes for wallpapers and the dark texture of the
// bars beside a fitted picture.
#pragma once

#include <cstdint>

#include "picturegen/Canvas.h"

namespace picturegen {

struct LakeOptions {
  std::uint32_t seed = 7;
  float sunX = 0.63f;  // across the picture, 0 to 1
};

// Layered mountains over a still lake at dusk, a low sun, its glitter path and pines on the
// left shore.
void DrawLakeAtDusk(Canvas& canvas, const LakeOptions& options);
// Rolling hills at the golden hour: misty valleys, clumps of trees, a warm low sun.
void DrawHillsAtGoldenHour(Canvas& canvas, std::uint32_t seed);
// Stars and a moon over dark hills (the flame and storm examples).
void DrawNightHills(Canvas& canvas, std::uint32_t seed);
// A dark, barely mottled gradient.
void DrawBorder(Canvas& canvas, std::uint32_t seed);

}  // namespace picturegen
