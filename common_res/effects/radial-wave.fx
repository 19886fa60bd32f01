// Radial waves (103): rings around "center" run outwards ("time" growing) or inwards, and
// push each pixel along its ray by "amplitude" times the ring's height. "bg_scale_factor"
// stretches the rings vertically.
float2 Scale;
float2 bg_scale_factor;
float2 center;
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

float3 Rippled(float2 uv) {
  float2 away = (uv - center) * Scale * bg_scale_factor;
  float distance = length(away);
  float2 ray = away / max(distance, 0.0001);
  float height = sin(kTwoPi * (distance * frequency - time * 10.0));
  return tex2D(BackgroundSampler, uv + ray * amplitude * height / Scale).rgb;
}

float4 MaskedPS(float2 uv : TEXCOORD0) : COLOR { return float4(Rippled(uv), tex2D(MaskSampler, uv).r); }
float4 OpaquePS(float2 uv : TEXCOORD0) : COLOR { return float4(Rippled(uv), 1.0); }

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
            PixelShader = compile ps_2_0 MaskedPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 OpaquePS(); }
}
