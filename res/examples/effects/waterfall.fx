// Waterfall: "Noise" shakes the background inside the region by a scrolling noise map;
// "ColorWaves" draws one layer of falling streaks in "base_color", where a streak's hash passes
// "treshold", shifted by the layer's "shift" and faded by its "transluency". Both are bounded by
// the region alone; the region's texture coordinates are the picture's. The region's triangles
// may face either way: no pass culls.
float2 noise_shift;
float2 bump_scale;
float noise_amplitude;
float3 base_color;
float treshold;
float2 shift;
float transluency;
texture Mask;
texture Background;
texture NoiseMap;
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };
sampler NoiseSampler = sampler_state { Texture = <NoiseMap>; MinFilter = Linear; MagFilter = Linear;
                                       AddressU = Wrap; AddressV = Wrap; };

float4 ShakenPS(float2 uv : TEXCOORD0) : COLOR {
  float2 slope = tex2D(NoiseSampler, uv * bump_scale + noise_shift).rg * 2.0 - 1.0;
  return float4(tex2D(BackgroundSampler, uv + slope * noise_amplitude).rgb, 1.0);
}

float4 StreaksPS(float2 uv : TEXCOORD0) : COLOR {
  float2 at = uv - shift;
  float column = floor(at.x * 160.0);
  float hash = frac(sin(column * 12.9898) * 43758.5453);
  float along = frac(at.y * 4.0 + hash * 7.0);
  float streak = step(treshold, hash) * (1.0 - along);
  return float4(base_color, saturate(streak * transluency));
}

technique Noise {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 ShakenPS(); }
}
technique ColorWaves {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 StreaksPS(); }
}
