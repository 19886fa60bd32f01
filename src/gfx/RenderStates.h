// The device states the program sets (render, sampler, texture-stage states and transforms)
// and the enumerated values they take. The backends map each of them to the API's values.
#pragma once

#include "gfx/Flags.h"

namespace gfx {

enum class RenderState {
  ZEnable,
  ZWriteEnable,
  ZFunc,
  AlphaBlendEnable,
  SrcBlend,
  DestBlend,
  AlphaTestEnable,
  AlphaRef,
  AlphaFunc,
  CullMode,
  Lighting,
  Ambient,
  SpecularEnable,
  DitherEnable,
  ShadeMode,
  FogEnable,
  ColorWriteEnable,
  TextureFactor,
  PointSpriteEnable,
  PointScaleEnable,
  PointSize,
  StencilEnable,
  BlendOp,
  Count
};

enum class SamplerState { AddressU, AddressV, AddressW, MagFilter, MinFilter, MipFilter, Count };

enum class TextureStageState {
  ColorOp,
  ColorArg1,
  ColorArg2,
  AlphaOp,
  AlphaArg1,
  AlphaArg2,
  BumpEnvMat00,
  BumpEnvMat01,
  BumpEnvMat10,
  BumpEnvMat11,
  TexCoordIndex,
  BumpEnvLScale,
  BumpEnvLOffset,
  TextureTransformFlags,
  Count
};

enum class TransformState { World, View, Projection, Texture0, Texture1, Count };

enum class Blend {
  Zero,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestAlpha,
  InvDestAlpha,
  DestColor,
  InvDestColor,
  Count
};

enum class BlendOp { Add, Subtract, RevSubtract, Min, Max, Count };

enum class Cull { None, Clockwise, CounterClockwise, Count };

enum class Compare { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always, Count };

enum class ShadeMode { Flat, Gouraud, Count };

enum class TextureOp {
  Disable,
  SelectArg1,
  SelectArg2,
  Modulate,
  Modulate2x,
  Modulate4x,
  Add,
  AddSigned,
  Subtract,
  BlendDiffuseAlpha,
  BlendTextureAlpha,
  BumpEnvMap,
  BumpEnvMapLuminance,
  DotProduct3,
  Count
};

enum class TextureArg { Diffuse, Current, Texture, TFactor, Specular, Temp, Count };

enum class TextureFilter { None, Point, Linear, Anisotropic, Count };

enum class TextureAddress { Wrap, Mirror, Clamp, Border, MirrorOnce, Count };

// How a stage gets its texture coordinates: from a vertex set, or generated.
enum class TexCoordGen { PassThru, CameraSpaceNormal, CameraSpacePosition, CameraSpaceReflection, Count };

// The value of TexCoordIndex: the vertex's coordinate set and the generation mode.
struct TexCoord {
  unsigned index = 0;
  TexCoordGen generation = TexCoordGen::PassThru;
};

enum class TextureTransform { Disable, Count1, Count2, Count3, Count4, Count };

enum class ColorWriteBit { Red, Green, Blue, Alpha, Count };
using ColorWrite = Flags<ColorWriteBit>;
constexpr ColorWrite operator|(ColorWriteBit a, ColorWriteBit b) {
  return ColorWrite(a) | b;
}

}  // namespace gfx
