// Lightning (151). The bolt's sprites are first drawn into a mask of the picture's size, then
// the mask is laid over the scene by the picture quad. Fixed-function vertices; pixel shaders
// only.
//   BlendMask_Max        sprites into the mask: picture times vertex colour, premultiplied;
//                        the brightest sprite wins in every channel (max blending)
//   CommonTex            the mask ("Texture1") laid over the scene
//   Blend_ScreenTex      the scene ("Texture1") redrawn with the mask ("Texture2") screened over it
//   Blend_ColorDodgeTex  the scene redrawn, brightened by the mask as a colour dodge
//   Blend_SumTex         the mask added to the scene
texture Texture1;
texture Texture2;
sampler First = sampler_state { Texture = <Texture1>; MinFilter = Linear; MagFilter = Linear;
                                AddressU = Clamp; AddressV = Clamp; };
sampler Second = sampler_state { Texture = <Texture2>; MinFilter = Linear; MagFilter = Linear;
                                 AddressU = Clamp; AddressV = Clamp; };

float4 MaskSprite(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR {
  float4 texel = tex2D(First, uv) * colour;
  return float4(texel.rgb * texel.a, texel.a);
}

// The mask is premultiplied: its colour is already weighted by its coverage.
float4 Mask(float2 uv : TEXCOORD0) : COLOR {
  return tex2D(First, uv);
}

float4 Screen(float2 uv : TEXCOORD0) : COLOR {
  float3 s = tex2D(First, uv).rgb;
  float3 m = tex2D(Second, uv).rgb;
  return float4(1.0 - (1.0 - s) * (1.0 - m), 1.0);
}

float4 Dodge(float2 uv : TEXCOORD0) : COLOR {
  float3 s = tex2D(First, uv).rgb;
  float3 m = tex2D(Second, uv).rgb;
  return float4(saturate(s / max(1.0 - m, 0.004)), 1.0);
}

technique BlendMask_Max {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Max; SrcBlend = One; DestBlend = One;
    PixelShader = compile ps_2_0 MaskSprite();
  }
}
technique CommonTex {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Add; SrcBlend = One; DestBlend = InvSrcAlpha;
    PixelShader = compile ps_2_0 Mask();
  }
}
technique Blend_ScreenTex {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false; AlphaBlendEnable = false;
    PixelShader = compile ps_2_0 Screen();
  }
}
technique Blend_ColorDodgeTex {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false; AlphaBlendEnable = false;
    PixelShader = compile ps_2_0 Dodge();
  }
}
technique Blend_SumTex {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Add; SrcBlend = One; DestBlend = One;
    PixelShader = compile ps_2_0 Mask();
  }
}
