// Water (90): a tileable bump map drifts along "Direction2" and ripples along "Direction1";
// its slopes, turned and scaled by "BampTrans", bend the background as a lens ("P1", "P2")
// would, shade it towards "Shadows" under a light from "Vhalf" and tint it by "Color".
float2 Scale;
float4 BampTrans;
float3 P1;
float3 P2;
float Time;
float2 Direction1;
float2 Direction2;
float Shadows;
float3 Vhalf;
float3 Color;
texture Mask;
texture Background;
texture BumpMap;
sampler MaskSampler = sampler_state { Texture = <Mask>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Clamp; AddressV = Clamp; };
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };
sampler BumpSampler = sampler_state { Texture = <BumpMap>; MinFilter = Linear; MagFilter = Linear;
                                      AddressU = Wrap; AddressV = Wrap; };

float3 Watered(float2 uv) {
  float2 p = uv * Scale;
  float2 slope = tex2D(BumpSampler, p + Direction2 * Time).rg * 2.0 - 1.0;
  slope += (tex2D(BumpSampler, p * 1.7 - Direction2 * Time).gr * 2.0 - 1.0) * 0.5;
  slope += sin(dot(p, Direction1) * 40.0 + Time) * normalize(Direction1 + 0.0001) * 0.3;
  float2 bent = float2(dot(slope, BampTrans.xy), dot(slope, BampTrans.zw));
  // The lens: bends grow towards the rim of the lens's curve.
  float lens = lerp(-P1.y, P2.y, saturate(length(slope) * 0.5));
  float3 background = tex2D(BackgroundSampler, uv + bent * lens).rgb;
  float light = saturate(dot(normalize(float3(slope, 1.0)), Vhalf));
  return background * lerp(1.0, light, Shadows) * Color;
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Watered(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Watered(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
