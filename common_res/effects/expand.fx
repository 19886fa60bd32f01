// Expand (102): around "center" the picture swells by "amplitude".x or draws in by
// "amplitude".y, most at the centre and fading out with distance (in picture heights).
float2 Scale;
float2 amplitude;
float2 center;
texture Mask;
texture Background;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

float3 Expanded(float2 uv) {
  float2 away = uv - center;
  float distance = length(away * Scale);
  float reach = exp(-distance * distance * 4.0);
  float factor = 1.0 - (amplitude.x - amplitude.y) * reach * 2.0;
  return tex2D(BackgroundSampler, center + away * factor).rgb;
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Expanded(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Expanded(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
