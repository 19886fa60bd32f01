// Plant (150): a picture that sways in the wind. The sway moves the texture coordinates
// sideways, not the vertices: nothing at the picture's bottom edge (v = 1), growing towards its
// top. "WMagnitude" is the slow lean of the whole plant at "Frequency" (cycles per second of
// "Time"), "BMagnitude" a quicker flutter that runs up the stalks. Fixed-function vertices; a
// pixel shader only.
texture Texture;
float Time;
float Frequency;
float WMagnitude;
float BMagnitude;
sampler Picture = sampler_state { Texture = <Texture>; MinFilter = Linear; MagFilter = Linear;
                                  AddressU = Clamp; AddressV = Clamp; };

float4 Sway(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR {
  float lift = 1.0 - uv.y;
  float phase = Time * Frequency * 6.2831853;
  float lean = sin(phase) * WMagnitude;
  float flutter = sin(phase * 2.7 + uv.y * 9.0 + uv.x * 5.0) * BMagnitude;
  float2 at = float2(uv.x + (lean + flutter) * lift * lift, uv.y);
  return tex2D(Picture, at) * colour;
}

technique Main {
  pass P0 {
    ZEnable = false; CullMode = None; AlphaTestEnable = false;
    AlphaBlendEnable = true; BlendOp = Add; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
    PixelShader = compile ps_2_0 Sway();
  }
}
