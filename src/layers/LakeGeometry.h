// The lake's shapes in picture pixels: the picture's lower part folded at the horizon so that it
// shows the band above the horizon upside down, the tint over it and the haze band above it.
#pragma once

#include <array>
#include <cstdint>

namespace layers {

struct LakeCorner {
  float x = 0, y = 0, u = 0, v = 0;
};

// Corners 0 bottom left, 1 top left (on the horizon), 2 bottom right, 3 top right.
using LakeCorners = std::array<LakeCorner, 4>;

// The picture rectangle (0, 0)..(W, H) folded with lake fraction x: the top corners move down to
// the horizon (1 - x) H with v = 1 - x, the bottom corners keep y = H and get v = 1 - 2x.
LakeCorners FoldLake(float width, float height, float fraction);

// The lake mesh: six vertices (x, y, z, u0, v0, u1, v1) of two triangles over corners 1, 0, 2
// and 1, 2, 3; set 0 runs over the ripple map (0.01 to s), set 1 over the folded picture.
struct LakeMeshVertex {
  float x, y, z, u0, v0, u1, v1;
};
static_assert(sizeof(LakeMeshVertex) == 28);
std::array<LakeMeshVertex, 6> LakeMesh(const LakeCorners& corners, float rippleScale);

// Untransformed coloured vertices (x, y, z, ARGB) of the tint and haze quads, in strip order.
struct LakeColorVertex {
  float x, y, z;
  std::uint32_t color;
};
static_assert(sizeof(LakeColorVertex) == 16);
using LakeQuad = std::array<LakeColorVertex, 4>;

struct LakeLook {
  float fraction = 0.375f;    // x: share of the picture height under water
  float tintAlpha = 0.248f;   // a: tint opacity at the bottom edge
  float horizonFade = 0.58f;  // f: the tint at the horizon is a (1 - f)
  std::uint32_t hazeHeight = 7;
  std::uint32_t color = 0x00408000;  // 0x00BBGGRR
};

// The tint over the lake (a at the bottom, b = a (1 - f) at the horizon) and the haze band of
// c picture pixels above the horizon (0 at its top, b at the horizon), both in the colour.
LakeQuad TintQuad(const LakeCorners& corners, const LakeLook& look);
LakeQuad HazeQuad(const LakeCorners& corners, float pictureHeight, const LakeLook& look);

}  // namespace layers
