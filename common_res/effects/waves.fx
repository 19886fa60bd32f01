// Waves (77): parallel waves run along "direction"; each pixel is shifted across them, along
// "direction_n", by "amplitude" times the wave's height. Distances are in picture heights
// ("Scale" turns texture coordinates into them).
float2 Scale;
float2 direction;
float2 direction_n;
float frequency;
float amplitude;
float time;
texture Mask;
texture Background;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

static const float kTwoPi = 6.2831853;

float3 Waved(float2 uv) {
  float2 p = uv * Scale;
  float height = sin(kTwoPi * (dot(p, direction) * frequency + time * 10.0));
  float2 shift = direction_n * amplitude * height / Scale;
  return tex2D(BackgroundSampler, uv + shift).rgb;
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Waved(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Waved(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
