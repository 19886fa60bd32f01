
texture Picture;
sampler First = sampler_state { Texture = <Picture>; MinFilter = Linear; AddressU = Clamp; };
sampler Second = sampler_state { Texture = <Picture>; MagFilter = Linear; };
float4 PS(float2 uv : TEXCOORD0) : COLOR { return tex2D(First, uv) + tex2D(Second, uv); }
technique Glow {
  pass Add { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZEnable = false;
             PixelShader = compile ps_2_0 PS(); }
  pass Mask { CullMode = None; ColorWriteEnable = Red|Green|Blue; ColorOp[0] = Modulate;
              ColorArg1[0] = Diffuse; PixelShader = compile ps_2_0 PS(); }
}
