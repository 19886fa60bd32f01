// The explosion: a round fireball whose rim two drifting noise lookups eat away, white-hot
// while it grows, cooling along the colour ramp while it fades. Pixel shader only: the layer
// draws with fixed-function vertex processing.
texture GradientTex;  // colour ramp, hot (u = 1) to cold (u = 0)
texture NoiseTex;     // tileable noise
float3 color1 = {1, 1, 1};      // tint of the hot core
float3 color2 = {0, 0, 0};      // colour the rim cools to
float3 noise_params = {0.79, 0.15, 0.42};  // radius, edge softness, noise depth
float2 time = {0, 1};           // fraction of the second and its complement
float4 noise_shift = {0, 0, 0, 0};  // offsets of the two noise lookups
float phase_1st = 0;            // 2 at the start of the growth, 0 once grown
float2 phase_3rd = {0, 1};      // progress through the fade and its complement

sampler Gradient = sampler_state {
  Texture = <GradientTex>;
  MinFilter = Linear;
  MagFilter = Linear;
  AddressU = Clamp;
  AddressV = Clamp;
};
sampler Noise = sampler_state {
  Texture = <NoiseTex>;
  MinFilter = Linear;
  MagFilter = Linear;
  AddressU = Wrap;
  AddressV = Wrap;
};

float4 Fireball(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR {
  float r = length(uv - 0.5) * 2;
  float n1 = tex2D(Noise, uv + noise_shift.xy).r;
  float n2 = tex2D(Noise, uv * 0.5 + noise_shift.zw).r;
  float n = n1 * time.y + n2 * time.x;
  float fade = saturate(phase_3rd.x);
  // The rim shrinks inwards and frays as the fireball fades.
  float rim = r + (n - 0.5) * noise_params.z * (1 + fade);
  float body = saturate((noise_params.x * (1 - 0.3 * fade) - rim) / max(noise_params.y, 0.01));
  float heat = saturate((1 - r) * 1.5 - n * 0.3) * (1 - fade);
  float3 ramp = tex2D(Gradient, float2(heat, 0.5)).rgb;
  float3 c = lerp(color2, ramp * color1, saturate(heat + 0.35));
  // White-hot while growing.
  c = lerp(c, float3(1, 1, 1), saturate(phase_1st * 0.5) * saturate(1 - r));
  return float4(c * colour.rgb, body * (1 - fade) * colour.a);
}

technique Main {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Add; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
    PixelShader = compile ps_2_0 Fireball();
  }
}
