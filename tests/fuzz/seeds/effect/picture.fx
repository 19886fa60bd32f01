
// Draws a picture scaled by a strength, or through a colour matrix.
texture Picture;
float Strength = 1.0;
float4x4 ColorMatrix;
sampler PictureSampler = sampler_state {
  Texture = <Picture>;
  MinFilter = Point;
  MagFilter = Point;
  AddressU = Clamp;
  AddressV = Clamp;
};

float4 Scaled(float2 uv : TEXCOORD0) : COLOR { return tex2D(PictureSampler, uv) * Strength; }
float4 ScaledBy(float2 uv : TEXCOORD0, uniform float scale, uniform float4 tint) : COLOR {
  return tex2D(PictureSampler, uv) * scale * tint;
}
float4 Mixed(float2 uv : TEXCOORD0) : COLOR { return mul(tex2D(PictureSampler, uv), ColorMatrix); }

technique Scale {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = false;
            PixelShader = compile ps_2_0 Scaled(); }
}
technique FixedScale {
  pass P0 { ZEnable = false; CullMode = None; PixelShader = compile ps_2_0 ScaledBy(0.5, float4(1, 0.5, 1, 1)); }
}
technique Mix {
  pass P0 { ZEnable = false; CullMode = None; PixelShader = compile ps_2_0 Mixed(); }
}
technique Brightest {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = true; BlendOp = Max; SrcBlend = One;
            DestBlend = One; PixelShader = compile ps_2_0 Scaled(); }
}
technique Add {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = true; SrcBlend = One; DestBlend = One;
            ColorWriteEnable = Red|Green|Blue; PixelShader = compile ps_2_0 Scaled(); }
}
