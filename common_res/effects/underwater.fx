// Underwater (88): the whole picture wavers in two crossing sine waves. Both techniques draw it
// opaque: the underwater layer uses it without a mask.
float2 Scale;
float2 frequency;
float amplitude;
float time;
texture Mask;
texture Background;
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

static const float kTwoPi = 6.2831853;

float4 WaveringPS(float2 uv : TEXCOORD0) : COLOR {
  float2 shift = amplitude * float2(sin(kTwoPi * (uv.y * frequency.y + time * 8.0)),
                                    cos(kTwoPi * (uv.x * frequency.x + time * 6.0)));
  return float4(tex2D(BackgroundSampler, uv + shift).rgb, 1.0);
}

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 WaveringPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 WaveringPS(); }
}
