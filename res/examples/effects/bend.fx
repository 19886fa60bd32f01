// Bend: around "Center" the picture is turned by "Angle", most at the centre and less with
// distance as "Bend" grows. "Scale" is (aspect / s, 1 / s, s / aspect, s): into picture heights
// and back. "Main" draws the region alone, "MainFX" the whole picture; both opaque.
float4 Scale;
float2 Center;
float Angle;
float Bend;
texture Mask;
texture Background;
sampler BackgroundSampler = sampler_state { Texture = <Background>; MinFilter = Linear; MagFilter = Linear;
                                            AddressU = Mirror; AddressV = Mirror; };

float4 BentPS(float2 uv : TEXCOORD0) : COLOR {
  float2 p = (uv - Center) * Scale.xy;
  float turn = Angle * exp(-length(p) * Bend);
  float s = sin(turn);
  float c = cos(turn);
  float2 q = float2(p.x * c - p.y * s, p.x * s + p.y * c);
  return float4(tex2D(BackgroundSampler, Center + q * Scale.zw).rgb, 1.0);
}

technique Main {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 BentPS(); }
}
technique MainFX {
  pass P0 { CullMode = None; AlphaBlendEnable = false; PixelShader = compile ps_2_0 BentPS(); }
}
