// Light (76): the background brightened by (1 + "multiplier"), saturated.
float2 Scale;
float multiplier;
texture Mask;
texture Background;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

float3 Lit(float2 uv) { return saturate(tex2D(BackgroundSampler, uv).rgb * (1.0 + multiplier)); }

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Lit(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Lit(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
