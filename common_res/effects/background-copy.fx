// Background copy (75): each pixel shows the background at its place plus "offset"; mirror
// addressing turns an offset past 1 into a mirrored copy.
float2 Scale;
float2 offset;
texture Mask;
texture Background;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

float3 Copied(float2 uv) { return tex2D(BackgroundSampler, uv + offset).rgb; }

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Copied(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Copied(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
