// The program's device enums and records as Direct3D 9 values, through tables checked
// against the enums' counts. Used only inside gfx/d3d9.
#pragma once

#include <d3d9.h>

#include "gfx/Device.h"

namespace gfx::d3d9 {

D3DFORMAT ToD3D(Format format);
Format FromD3D(D3DFORMAT format);
D3DPOOL ToD3D(Pool pool);
Pool FromD3D(D3DPOOL pool);
DWORD ToD3D(Usage usage);
Usage UsageFromD3D(DWORD usage);
DWORD ToD3D(LockFlags flags);
DWORD ToD3D(Fvf fvf);
Fvf FvfFromD3D(DWORD fvf);
D3DPRIMITIVETYPE ToD3D(PrimitiveType type);
D3DRENDERSTATETYPE ToD3D(RenderState state);
D3DSAMPLERSTATETYPE ToD3D(SamplerState state);
D3DTEXTURESTAGESTATETYPE ToD3D(TextureStageState state);
D3DTRANSFORMSTATETYPE ToD3D(TransformState state);
DWORD ToD3D(ClearFlags flags);
D3DSWAPEFFECT ToD3D(SwapEffect effect);
UINT ToD3D(PresentInterval interval);
// An enumerated value by its kind; numbers, booleans and float bits pass through.
DWORD ToD3D(StateValue value);
// A value read back from the device as the program's value of the state's kind.
StateValue StateValueFromD3D(ValueKind kind, DWORD value);
TextureOpCaps TextureOpCapsFromD3D(DWORD caps);
D3DMATERIAL9 ToD3D(const Material& material);
D3DLIGHT9 ToD3D(const Light& light);
D3DMATRIX ToD3D(const base::Matrix& matrix);

}  // namespace gfx::d3d9
