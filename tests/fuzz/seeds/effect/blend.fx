
float4x4 WorldViewProj;
float4 BlendColor = {1, 1, 1, 1};
float stenght;
float2 Offset;
texture Texture1;
sampler S1 = sampler_state { Texture = <Texture1>; };
float4 PS(float2 uv : TEXCOORD0) : COLOR { return tex2D(S1, uv) * BlendColor * stenght; }
technique Blend_Normal { pass P0 { PixelShader = compile ps_2_0 PS(); } }
technique Blend_Screen {
  pass P0 { PixelShader = compile ps_2_0 PS(); }
  pass P1 { SrcBlend = ONE; PixelShader = compile ps_2_0 PS(); }
}
