// Pattern brush (78): the pattern, tiled by "coord_transf" (scale, turn and flips in tiles per
// picture) and shifted by "offset", laid over the background by its own alpha.
float2 Scale;
float2 scale;
float2 offset;
float4 coord_transf;
texture Mask;
texture Background;
texture Pattern;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };
sampler PatternSampler = sampler_state { Texture = <Pattern>; MinFilter = Linear; MagFilter = Linear;
                                         AddressU = Wrap; AddressV = Wrap; };

float3 Brushed(float2 uv) {
  float2 tile = float2(dot(uv, coord_transf.xz), dot(uv, coord_transf.yw)) + offset;
  float4 pattern = tex2D(PatternSampler, tile);
  return lerp(tex2D(BackgroundSampler, uv).rgb, pattern.rgb, pattern.a);
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Brushed(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Brushed(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
