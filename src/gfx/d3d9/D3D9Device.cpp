// The Direct3D 9 calls behind gfx::Device. Results are not reported beyond what the
// interface returns: a failed call leaves things as they were.
#include "gfx/d3d9/D3D9Device.h"

#include <algorithm>

#include "gfx/d3d9/D3D9Effect.h"
#include "gfx/d3d9/GdiFont.h"

#include "gfx/d3d9/D3D9Mapping.h"

namespace gfx::d3d9 {
namespace {

// Maps an interface object back to its Direct3D object through the wrapper's native(). An object
// of another class yields null, and so does a null pointer, since dynamic_cast of null gives null.
// The setters below pass that null on, so such an argument unbinds the stage, stream or target.
template <typename Native, typename Wrapper, typename Resource>
Native* NativeOf(Resource* resource) {
  auto* wrapper = dynamic_cast<Wrapper*>(resource);
  return wrapper ? wrapper->native() : nullptr;
}

}  // namespace

// `presentation` is kept as a copy for SetBackBufferSize and Reset, and `adapterFormat` is kept
// for CheckTextureFormat.
D3D9Device::D3D9Device(ComPtr<IDirect3D9> d3d, ComPtr<IDirect3DDevice9> device,
                       const D3DPRESENT_PARAMETERS& presentation, D3DFORMAT adapterFormat)
    : d3d_(std::move(d3d)),
      device_(std::move(device)),
      presentation_(presentation),
      adapterFormat_(adapterFormat) {}

// When GetDeviceCaps fails, the caller gets a default-constructed DeviceCaps and no error.
DeviceCaps D3D9Device::Caps() const {
  D3DCAPS9 caps{};
  DeviceCaps result;
  if (FAILED(device_->GetDeviceCaps(&caps))) return result;
  result.adapterOrdinal = caps.AdapterOrdinal;
  result.textureOps = TextureOpCapsFromD3D(caps.TextureOpCaps);
  result.maxTextureWidth = caps.MaxTextureWidth;
  result.maxTextureHeight = caps.MaxTextureHeight;
  result.maxSimultaneousTextures = caps.MaxSimultaneousTextures;
  // Direct3D 9 keeps the shader type in the high word and major.minor in the low word. Masking
  // keeps only the version, so vs_3_0 (0xFFFE0300) becomes 0x0300.
  result.vertexShaderVersion = caps.VertexShaderVersion & 0xFFFF;
  result.pixelShaderVersion = caps.PixelShaderVersion & 0xFFFF;
  result.hardwareVertexProcessing = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  return result;
}

// Asks the IDirect3D9 object about the adapter and device type this device was created on, with
// the adapter format given at construction. Returns false if the creation parameters cannot be
// read.
bool D3D9Device::CheckTextureFormat(Format format, Usage usage) const {
  D3DDEVICE_CREATION_PARAMETERS creation{};
  if (FAILED(device_->GetCreationParameters(&creation))) return false;
  return SUCCEEDED(d3d_->CheckDeviceFormat(creation.AdapterOrdinal, creation.DeviceType, adapterFormat_,
                                           ToD3D(usage), D3DRTYPE_TEXTURE, ToD3D(format)));
}

// Returns null on failure. Each wrapper made here shares live_ and keeps the desc it was made
// from.
TexturePtr D3D9Device::CreateTexture(const TextureDesc& desc) {
  ComPtr<IDirect3DTexture9> texture;
  if (FAILED(device_->CreateTexture(desc.width, desc.height, desc.levels, ToD3D(desc.usage),
                                    ToD3D(desc.format), ToD3D(desc.pool), &texture, nullptr))) {
    return nullptr;
  }
  return std::make_shared<D3D9Texture>(live_, std::move(texture), desc);
}

VertexBufferPtr D3D9Device::CreateVertexBuffer(const VertexBufferDesc& desc) {
  ComPtr<IDirect3DVertexBuffer9> buffer;
  if (FAILED(device_->CreateVertexBuffer(desc.size, ToD3D(desc.usage), ToD3D(desc.fvf), ToD3D(desc.pool),
                                         &buffer, nullptr))) {
    return nullptr;
  }
  return std::make_shared<D3D9VertexBuffer>(live_, std::move(buffer), desc);
}

std::shared_ptr<Effect> D3D9Device::CreateEffect(std::string_view source) {
  return CreateD3D9Effect(*this, source);
}

std::shared_ptr<Font> D3D9Device::CreateTextFont(const FontDesc& desc) {
  return CreateGdiFont(*this, desc);
}

IndexBufferPtr D3D9Device::CreateIndexBuffer(const IndexBufferDesc& desc) {
  ComPtr<IDirect3DIndexBuffer9> buffer;
  if (FAILED(device_->CreateIndexBuffer(desc.size, ToD3D(desc.usage), ToD3D(desc.format), ToD3D(desc.pool),
                                        &buffer, nullptr))) {
    return nullptr;
  }
  return std::make_shared<D3D9IndexBuffer>(live_, std::move(buffer), desc);
}

// Always creates the surface in system memory, the pool GetRenderTargetData copies into.
SurfacePtr D3D9Device::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, Format format) {
  ComPtr<IDirect3DSurface9> surface;
  if (FAILED(device_->CreateOffscreenPlainSurface(width, height, ToD3D(format), D3DPOOL_SYSTEMMEM, &surface,
                                                  nullptr))) {
    return nullptr;
  }
  return Wrap(std::move(surface));
}

// Returns false without calling Direct3D when either surface is not a D3D9Surface.
bool D3D9Device::GetRenderTargetData(Surface& renderTarget, Surface& destination) {
  auto* source = NativeOf<IDirect3DSurface9, D3D9Surface>(&renderTarget);
  auto* target = NativeOf<IDirect3DSurface9, D3D9Surface>(&destination);
  return source && target && SUCCEEDED(device_->GetRenderTargetData(source, target));
}

bool D3D9Device::UpdateTexture(Texture& source, Texture& destination) {
  auto* from = NativeOf<IDirect3DTexture9, D3D9Texture>(&source);
  auto* to = NativeOf<IDirect3DTexture9, D3D9Texture>(&destination);
  return from && to && SUCCEEDED(device_->UpdateTexture(from, to));
}

void D3D9Device::SetRenderState(RenderState state, StateValue value) {
  device_->SetRenderState(ToD3D(state), ToD3D(value));
}

void D3D9Device::SetSamplerState(std::uint32_t sampler, SamplerState state, StateValue value) {
  device_->SetSamplerState(sampler, ToD3D(state), ToD3D(value));
}

void D3D9Device::SetTextureStageState(std::uint32_t stage, TextureStageState state, StateValue value) {
  device_->SetTextureStageState(stage, ToD3D(state), ToD3D(value));
}

// Ignores the result of the Direct3D call. On failure the raw value stays 0, and it is converted
// back into a StateValue of the kind ExpectedKind gives for that state.
StateValue D3D9Device::GetRenderState(RenderState state) const {
  DWORD value = 0;
  device_->GetRenderState(ToD3D(state), &value);
  return StateValueFromD3D(ExpectedKind(state), value);
}

StateValue D3D9Device::GetSamplerState(std::uint32_t sampler, SamplerState state) const {
  DWORD value = 0;
  device_->GetSamplerState(sampler, ToD3D(state), &value);
  return StateValueFromD3D(ExpectedKind(state), value);
}

StateValue D3D9Device::GetTextureStageState(std::uint32_t stage, TextureStageState state) const {
  DWORD value = 0;
  device_->GetTextureStageState(stage, ToD3D(state), &value);
  return StateValueFromD3D(ExpectedKind(state), value);
}

void D3D9Device::SetTransform(TransformState state, const base::Matrix& matrix) {
  // The native matrix lives on the stack, so its pointer is only valid for this one call.
  const D3DMATRIX native = ToD3D(matrix);
  device_->SetTransform(ToD3D(state), &native);
}

// A null texture, or one that is not a D3D9Texture, clears the stage.
void D3D9Device::SetTexture(std::uint32_t stage, Texture* texture) {
  device_->SetTexture(stage, NativeOf<IDirect3DTexture9, D3D9Texture>(texture));
}

void D3D9Device::SetMaterial(const Material& material) {
  const D3DMATERIAL9 native = ToD3D(material);
  device_->SetMaterial(&native);
}

void D3D9Device::SetLight(std::uint32_t index, const Light& light) {
  const D3DLIGHT9 native = ToD3D(light);
  device_->SetLight(index, &native);
}

void D3D9Device::LightEnable(std::uint32_t index, bool enable) {
  // Converts bool to the Win32 BOOL that LightEnable takes.
  device_->LightEnable(index, enable ? TRUE : FALSE);
}

void D3D9Device::SetFvf(Fvf fvf) {
  device_->SetFVF(ToD3D(fvf));
}

void D3D9Device::SetNoVertexShader() {
  // With no vertex shader set, Direct3D 9 processes vertices through the fixed-function pipeline
  // using the FVF from SetFvf.
  device_->SetVertexShader(nullptr);
}

void D3D9Device::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                 std::uint32_t stride) {
  // A null buffer, or one that is not a D3D9VertexBuffer, unbinds the stream.
  device_->SetStreamSource(stream, NativeOf<IDirect3DVertexBuffer9, D3D9VertexBuffer>(buffer), offset,
                           stride);
}

void D3D9Device::SetIndices(IndexBuffer* buffer) {
  device_->SetIndices(NativeOf<IDirect3DIndexBuffer9, D3D9IndexBuffer>(buffer));
}

void D3D9Device::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) {
  device_->DrawPrimitive(ToD3D(type), startVertex, primitiveCount);
}

void D3D9Device::DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex, std::uint32_t minIndex,
                                      std::uint32_t vertexCount, std::uint32_t startIndex,
                                      std::uint32_t primitiveCount) {
  device_->DrawIndexedPrimitive(ToD3D(type), baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
}

void D3D9Device::DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount,
                                 std::span<const std::byte> vertices, std::uint32_t stride) {
  // Drops the draw without a call or an error when the span is shorter than the vertex count for
  // `primitiveCount` times `stride`. For example, 6 vertices of 32 bytes need at least 192 bytes.
  // The product is taken in size_t.
  if (vertices.size() < static_cast<std::size_t>(VerticesFor(type, primitiveCount)) * stride) return;
  device_->DrawPrimitiveUP(ToD3D(type), primitiveCount, vertices.data(), stride);
}

void D3D9Device::Clear(ClearFlags flags, Color color, float z, std::uint32_t stencil) {
  // With zero rectangles and a null list, the whole render target is cleared.
  device_->Clear(0, nullptr, ToD3D(flags), color, z, stencil);
}

bool D3D9Device::BeginScene() {
  return SUCCEEDED(device_->BeginScene());
}

void D3D9Device::EndScene() {
  device_->EndScene();
}

// Returns false on any failure, such as a lost device; TestCooperativeLevel tells which kind.
bool D3D9Device::Present() {
  return SUCCEEDED(device_->Present(nullptr, nullptr, nullptr, nullptr));
}

SurfaceDesc D3D9Device::BackBufferDesc() const {
  ComPtr<IDirect3DSurface9> surface;
  D3DSURFACE_DESC desc{};
  // The || short-circuits, so GetDesc runs only when GetBackBuffer succeeded and `surface` is set.
  if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface)) ||
      FAILED(surface->GetDesc(&desc))) {
    return {};
  }
  // The frame size replaces the real size only when both parts are nonzero. With a 1024x768 back
  // buffer, SetFrameSize(800, 600) reports 800x600, while SetFrameSize(800, 0) still reports
  // 1024x768. The format, usage and pool always come from the real surface.
  if (frameWidth_ != 0 && frameHeight_ != 0) {
    desc.Width = frameWidth_;
    desc.Height = frameHeight_;
  }
  return {desc.Width, desc.Height, FromD3D(desc.Format), UsageFromD3D(desc.Usage), FromD3D(desc.Pool)};
}

// Only stores the numbers and touches no Direct3D object; BackBufferDesc is what reads them.
void D3D9Device::SetFrameSize(std::uint32_t width, std::uint32_t height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

SurfacePtr D3D9Device::GetBackBuffer() {
  ComPtr<IDirect3DSurface9> surface;
  // Swap chain 0, back buffer 0.
  if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) return nullptr;
  return Wrap(std::move(surface));
}

SurfacePtr D3D9Device::GetRenderTarget(std::uint32_t index) {
  ComPtr<IDirect3DSurface9> surface;
  if (FAILED(device_->GetRenderTarget(index, &surface))) return nullptr;
  return Wrap(std::move(surface));
}

void D3D9Device::SetRenderTarget(std::uint32_t index, Surface* surface) {
  device_->SetRenderTarget(index, NativeOf<IDirect3DSurface9, D3D9Surface>(surface));
}

SurfacePtr D3D9Device::GetDepthStencilSurface() {
  ComPtr<IDirect3DSurface9> surface;
  if (FAILED(device_->GetDepthStencilSurface(&surface))) return nullptr;
  return Wrap(std::move(surface));
}

void D3D9Device::SetDepthStencilSurface(Surface* surface) {
  device_->SetDepthStencilSurface(NativeOf<IDirect3DSurface9, D3D9Surface>(surface));
}

bool D3D9Device::CopySurface(Surface& source, Surface& destination, std::int32_t x, std::int32_t y) {
  auto* from = NativeOf<IDirect3DSurface9, D3D9Surface>(&source);
  auto* to = NativeOf<IDirect3DSurface9, D3D9Surface>(&destination);
  D3DSURFACE_DESC in{};
  D3DSURFACE_DESC out{};
  // Returns false when either surface is not a D3D9Surface or either description cannot be read.
  if (!from || !to || FAILED(from->GetDesc(&in)) || FAILED(to->GetDesc(&out))) return false;
  // StretchRect wants both rectangles inside their surfaces and of one size (no stretching).
  const LONG left = std::max<LONG>(x, 0);
  const LONG top = std::max<LONG>(y, 0);
  // The sum is formed in 64 bits, so a large x or width cannot overflow before the clamp to the
  // destination size.
  const LONG right = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{x} + in.Width, out.Width));
  const LONG bottom = static_cast<LONG>(std::min<std::int64_t>(std::int64_t{y} + in.Height, out.Height));
  // Returns false when the placed source does not overlap the destination at all. For example, x =
  // 700 on a 640-wide destination gives right = 640, which is not greater than left = 700.
  if (right <= left || bottom <= top) return false;
  const RECT target{left, top, right, bottom};
  // Shifts the clipped target back by (x, y) to get the matching part of the source. A 100x50
  // source at (-20, 460) on 640x480 gives target {0,460,80,480} and part {20,0,100,20}, both
  // 80x20.
  const RECT part{left - x, top - y, right - x, bottom - y};
  return SUCCEEDED(device_->StretchRect(from, &part, to, &target, D3DTEXF_NONE));
}

CooperativeLevel D3D9Device::TestCooperativeLevel() {
  switch (device_->TestCooperativeLevel()) {
    case D3D_OK:
      return CooperativeLevel::Ok;
    case D3DERR_DEVICELOST:
      return CooperativeLevel::Lost;
    case D3DERR_DEVICENOTRESET:
      return CooperativeLevel::NotReset;
    // Any other result is treated as a driver error.
    default:
      return CooperativeLevel::DriverError;
  }
}

// Only edits the saved parameters, so nothing changes until Reset.
void D3D9Device::SetBackBufferSize(std::uint32_t width, std::uint32_t height) {
  presentation_.BackBufferWidth = width;
  presentation_.BackBufferHeight = height;
}

bool D3D9Device::Reset() {
  // Direct3D may write back into the parameters Reset is given, so passing a copy keeps
  // presentation_ exactly as set.
  D3DPRESENT_PARAMETERS presentation = presentation_;
  return SUCCEEDED(device_->Reset(&presentation));
}

SurfacePtr D3D9Device::Wrap(ComPtr<IDirect3DSurface9> surface) {
  // Every surface wrapper shares live_, like the textures and buffers made above.
  return std::make_shared<D3D9Surface>(live_, std::move(surface));
}

}  // namespace gfx::d3d9
