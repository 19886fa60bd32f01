// water ripples
#define STRENGTH 0.5
float4x4 WorldViewProj : WORLDVIEWPROJECTION;
float time = 0;
float2 Offset = {0.25, -0.5f};
float4 BlendColor < string UIName = "Blend colour"; > = float4(1, 0.5, 0, 1);
static const float kPi = 3.14159;
int count = 3;
bool enabled = true;
float weights[3] = {1, 2, 3};
texture SceneTex;
Texture Bumpmap;
sampler SceneSampler = sampler_state {
  Texture = <SceneTex>;
  MinFilter = LINEAR; MagFilter = LINEAR;
  AddressU = CLAMP;
};
sampler2D BumpSampler = sampler_state { Texture = (Bumpmap); MipFilter = NONE; };
sampler Plain;

struct VS_OUTPUT {
  float4 pos : POSITION;
  float2 uv : TEXCOORD0;
};

VS_OUTPUT VS(float4 pos : POSITION, float2 uv : TEXCOORD0) {
  VS_OUTPUT o;
  o.pos = mul(pos, WorldViewProj);
  o.uv = uv + Offset * time; /* { unbalanced in a comment */
  return o;
}

float4 PS(float2 uv : TEXCOORD0, uniform float scale) : COLOR {
  return tex2D(SceneSampler, uv + tex2D(BumpSampler, uv).xy * STRENGTH) * BlendColor * scale;
}

technique Main {
  pass P0 {
    CullMode = NONE;
    AlphaBlendEnable = true;
    Sampler[0] = (SceneSampler);
    VertexShader = compile vs_2_0 VS();
    PixelShader = compile ps_2_0 PS(1.0);
  }
}

technique MainFX < string note = "two passes"; > {
  pass { PixelShader = compile ps_3_0 PS(0.5); }
  pass Second { VertexShader = NULL; PixelShader = compile ps_2_0 PS(2); }
}
