// Glowing particle systems and static text. The layer draws with fixed-function vertex
// processing and its own transforms, so every pass sets only a pixel shader.
//   Blend_Max     the glow shapes into the mask: the brightest shape wins in every channel
//   Blend_Screen  the scene redrawn with the tinted mask screened over it
//   Blend_Normal  the scene redrawn with the tinted mask laid over it
//   Common        a picture times the vertex colour, alpha blended (sprites, text)
texture Texture1;
texture Texture2;
float4 BlendColor = {1, 1, 1, 1};  // rgb the glow's colour, a its intensity

sampler First = sampler_state {
  Texture = <Texture1>;
  MinFilter = Linear;
  MagFilter = Linear;
  AddressU = Clamp;
  AddressV = Clamp;
};
sampler Mask = sampler_state {
  Texture = <Texture2>;
  MinFilter = Linear;
  MagFilter = Linear;
  AddressU = Clamp;
  AddressV = Clamp;
};

// The glow shape's brightness is its red channel under its alpha.
float4 MaxShape(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR {
  float4 shape = tex2D(First, uv);
  return (shape.r * shape.a * colour.a).xxxx;
}

// The mask's red channel, not its alpha: an unbound mask reads black and adds nothing.
float4 Screen(float2 uv : TEXCOORD0) : COLOR {
  float3 s = tex2D(First, uv).rgb;
  float m = tex2D(Mask, uv).r;
  float3 glow = m * BlendColor.rgb * BlendColor.a;
  return float4(1 - (1 - s) * (1 - glow), 1);
}

float4 Normal(float2 uv : TEXCOORD0) : COLOR {
  float3 s = tex2D(First, uv).rgb;
  float m = tex2D(Mask, uv).r;
  return float4(lerp(s, BlendColor.rgb, saturate(m * BlendColor.a)), 1);
}

float4 Tinted(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR {
  return tex2D(First, uv) * colour;
}

technique Blend_Max {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Max; SrcBlend = One; DestBlend = One;
    PixelShader = compile ps_2_0 MaxShape();
  }
}
technique Blend_Screen {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false; AlphaBlendEnable = false;
    PixelShader = compile ps_2_0 Screen();
  }
}
technique Blend_Normal {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false; AlphaBlendEnable = false;
    PixelShader = compile ps_2_0 Normal();
  }
}
technique Common {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Add; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
    PixelShader = compile ps_2_0 Tinted();
  }
}
