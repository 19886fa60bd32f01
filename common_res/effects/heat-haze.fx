// Heat haze (63), the flame layer's own pass: the finished frame ("SceneTex") redrawn with its
// texture coordinates pushed along the slopes of a bump map ("Bumpmap", slopes in red and
// green around 0.5). The bump map scrolls with "Offset", is tiled over the picture by
// "bump_scale" and pushes by at most "stenght". Fixed-function vertices; a pixel shader only.
float stenght;
float2 Offset;
float2 bump_scale;
texture SceneTex;
texture Bumpmap;
sampler Scene = sampler_state { Texture = <SceneTex>; MinFilter = Linear; MagFilter = Linear;
                                AddressU = Clamp; AddressV = Clamp; };
sampler Bump = sampler_state { Texture = <Bumpmap>; MinFilter = Linear; MagFilter = Linear;
                               AddressU = Wrap; AddressV = Wrap; };

float4 Distort(float2 uv : TEXCOORD0) : COLOR {
  float2 p = uv * bump_scale;
  // Two layers drifting apart, so the haze shimmers instead of sliding.
  float2 slope = tex2D(Bump, p + Offset).rg * 2.0 - 1.0;
  slope += (tex2D(Bump, p * 1.7 - Offset * 1.3).gr * 2.0 - 1.0) * 0.5;
  return float4(tex2D(Scene, uv + slope * stenght).rgb, 1.0);
}

technique BumpmapDistortLow2 {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false; AlphaBlendEnable = false;
    PixelShader = compile ps_2_0 Distort();
  }
}
