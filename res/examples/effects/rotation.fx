// Rotation: each pixel, taken about the centre ("offset" is minus the centre) in picture
// heights, is turned by "coord_transf" (a turn on a tilted ellipse) and shows the background
// there.
float2 Scale;
float2 offset;
float4 coord_transf;
texture Mask;
texture Background;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

float3 Turned(float2 uv) {
  float2 p = (uv + offset) * Scale;
  float2 q = float2(dot(p, coord_transf.xz), dot(p, coord_transf.yw));
  return tex2D(BackgroundSampler, q / Scale - offset).rgb;
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Turned(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Turned(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
