// The sprite vertex reaches Direct3D as position, diffuse colour and one texture set.
#include <gtest/gtest.h>

#include "gfx/d3d9/D3D9Mapping.h"
#include "render/PCT.h"

TEST(SpriteVertexFormat, IsTheApiCode0x142) {
  EXPECT_EQ(DWORD{0x142}, gfx::d3d9::ToD3D(DX_V::PCT::kFvf));
  EXPECT_EQ(DWORD{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1}, gfx::d3d9::ToD3D(DX_V::PCT::kFvf));
}
