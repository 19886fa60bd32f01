// The pictures image effects read: a tileable water bump map, a fire pattern, a tileable noise,
// and the masks of the image-effects example.
#pragma once

#include "picturegen/Canvas.h"

namespace picturegen {

// Slopes of a rippled water surface in red (x) and green (y) around 0.5; wraps both ways.
Canvas DrawWaterBump(int size);
// Slopes for the flame layer's heat haze, as the water bump map but smoother; wraps both ways.
Canvas DrawHeatBump(int size);
// Flame tongues: bright at the bottom, ragged towards the top; wraps across.
Canvas DrawFirePattern(int width, int height);
// Grey fractal value noise; wraps both ways.
Canvas DrawTiledNoise(int size);
// White where an effect applies, black elsewhere: the left half, or a soft ellipse (centre and
// radii as fractions of the picture).
Canvas DrawLeftHalfMask(int width, int height);
Canvas DrawEllipseMask(int width, int height, float cx, float cy, float rx, float ry);

}  // namespace picturegen
