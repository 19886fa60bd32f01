// Fire (92): the flame pattern, stirred by three layers of noise that rise at their own speeds
// ("c11", "c12", "c13"), coloured from "ColorK1" (cool) to "ColorK1" + "ColorK2" (hot). Drawn
// over a region (its band coordinates: u across, v from the top 0 to the bottom 1), placed by
// "WorldViewProj". "Main" blends over the target. "AsEffect" is the flame layer's flame: it reads
// only what that layer sets ("WorldViewProj", "ViewProj", "Noise", "Pattern", "c11" to "c13"),
// takes its colours from the flame pattern and adds them as light.
float4x4 WorldViewProj;
float4x4 ViewProj;
float2 bg_scale_factor;
float2 c11;
float2 c12;
float2 c13;
float3 ColorK1;
float3 ColorK2;
float Brightness;
float Density;
texture Mask;
texture Background;
texture Noise;
texture Pattern;
sampler NoiseSampler = sampler_state { Texture = <Noise>; MinFilter = Linear; MagFilter = Linear;
                                       AddressU = Wrap; AddressV = Wrap; };
sampler PatternSampler = sampler_state { Texture = <Pattern>; MinFilter = Linear; MagFilter = Linear;
                                         AddressU = Wrap; AddressV = Clamp; };

struct FlameVertex {
  float4 position : POSITION;
  float2 uv : TEXCOORD0;
};

FlameVertex FlameVS(float3 position : POSITION, float2 uv : TEXCOORD0) {
  FlameVertex output;
  output.position = mul(float4(position, 1.0), WorldViewProj);
  output.uv = uv;
  return output;
}

float4 FlamePS(float2 uv : TEXCOORD0) : COLOR {
  float stir = tex2D(NoiseSampler, uv * float2(2.0, 1.0) + c11).r * 0.5 +
               tex2D(NoiseSampler, uv * float2(4.0, 2.0) + c12).r * 0.3 +
               tex2D(NoiseSampler, uv * float2(8.0, 4.0) + c13).r * 0.2;
  float shape = tex2D(PatternSampler, float2(uv.x, uv.y + (stir - 0.5) * 0.3)).r;
  float heat = saturate(shape * (stir + 0.5 + Density));
  float3 colour = saturate((ColorK1 + ColorK2 * heat) * (1.0 + Brightness));
  return float4(colour, saturate(heat * (0.5 + Brightness) * 2.0));
}

// The flame layer's flame: the pattern's own colour and coverage, stirred by the noise.
float4 FlameLightPS(float2 uv : TEXCOORD0) : COLOR {
  float stir = tex2D(NoiseSampler, uv * float2(2.0, 1.0) + c11).r * 0.5 +
               tex2D(NoiseSampler, uv * float2(4.0, 2.0) + c12).r * 0.3 +
               tex2D(NoiseSampler, uv * float2(8.0, 4.0) + c13).r * 0.2;
  float4 flame = tex2D(PatternSampler, float2(uv.x + (stir - 0.5) * 0.1, uv.y + (stir - 0.5) * 0.25));
  return float4(flame.rgb, flame.a * saturate(0.4 + stir));
}

technique Main {
  pass P0 { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; CullMode = None;
            VertexShader = compile vs_2_0 FlameVS(); PixelShader = compile ps_2_0 FlamePS(); }
}
technique AsEffect {
  pass P0 { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None;
            VertexShader = compile vs_2_0 FlameVS(); PixelShader = compile ps_2_0 FlameLightPS(); }
}
