// gfx::Device over a Direct3D 9 device. Made by the device host, which also owns it.
#pragma once

#include <d3d9.h>
#include <wrl/client.h>

#include <memory>

#include "gfx/Device.h"
#include "gfx/d3d9/D3D9Resources.h"

namespace gfx::d3d9 {

// Implements the device interface by converting the portable types with the ToD3D mappings and
// forwarding to one IDirect3DDevice9. Failures come back as null pointers, false, or a silently
// skipped call.
class D3D9Device final : public Device {
 public:
  // `presentation` is what the device was created with; Reset uses it again.
  D3D9Device(ComPtr<IDirect3D9> d3d, ComPtr<IDirect3DDevice9> device,
             const D3DPRESENT_PARAMETERS& presentation, D3DFORMAT adapterFormat);

  // Caps and CheckTextureFormat query only and change no device state.
  DeviceCaps Caps() const override;
  bool CheckTextureFormat(Format format, Usage usage) const override;

  TexturePtr CreateTexture(const TextureDesc& desc) override;
  VertexBufferPtr CreateVertexBuffer(const VertexBufferDesc& desc) override;
  IndexBufferPtr CreateIndexBuffer(const IndexBufferDesc& desc) override;
  std::shared_ptr<Effect> CreateEffect(std::string_view source) override;
  std::shared_ptr<Font> CreateTextFont(const FontDesc& desc) override;
  SurfacePtr CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, Format format) override;
  // The destination of GetRenderTargetData must be a system-memory surface such as
  // CreateOffscreenPlainSurface makes.
  bool GetRenderTargetData(Surface& renderTarget, Surface& destination) override;
  bool UpdateTexture(Texture& source, Texture& destination) override;

  void SetRenderState(RenderState state, StateValue value) override;
  void SetSamplerState(std::uint32_t sampler, SamplerState state, StateValue value) override;
  void SetTextureStageState(std::uint32_t stage, TextureStageState state, StateValue value) override;
  StateValue GetRenderState(RenderState state) const override;
  StateValue GetSamplerState(std::uint32_t sampler, SamplerState state) const override;
  StateValue GetTextureStageState(std::uint32_t stage, TextureStageState state) const override;
  void SetTransform(TransformState state, const base::Matrix& matrix) override;
  void SetTexture(std::uint32_t stage, Texture* texture) override;
  void SetMaterial(const Material& material) override;
  void SetLight(std::uint32_t index, const Light& light) override;
  void LightEnable(std::uint32_t index, bool enable) override;

  void SetFvf(Fvf fvf) override;
  void SetNoVertexShader() override;
  void SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                       std::uint32_t stride) override;
  void SetIndices(IndexBuffer* buffer) override;

  void DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) override;
  void DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex, std::uint32_t minIndex,
                            std::uint32_t vertexCount, std::uint32_t startIndex,
                            std::uint32_t primitiveCount) override;
  void DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount, std::span<const std::byte> vertices,
                       std::uint32_t stride) override;

  void Clear(ClearFlags flags, Color color, float z, std::uint32_t stencil) override;
  bool BeginScene() override;
  void EndScene() override;
  bool Present() override;
  // Reports the size set by SetFrameSize when both parts are nonzero, and the real back buffer's
  // size otherwise.
  SurfaceDesc BackBufferDesc() const override;
  void SetFrameSize(std::uint32_t width, std::uint32_t height) override;
  SurfacePtr GetBackBuffer() override;
  SurfacePtr GetRenderTarget(std::uint32_t index) override;
  void SetRenderTarget(std::uint32_t index, Surface* surface) override;
  SurfacePtr GetDepthStencilSurface() override;
  void SetDepthStencilSurface(Surface* surface) override;
  // Copies `source` to (x, y) in `destination`, clipped to the destination, without stretching.
  bool CopySurface(Surface& source, Surface& destination, std::int32_t x, std::int32_t y) override;

  CooperativeLevel TestCooperativeLevel() override;
  // Reset reuses presentation_, including any size from SetBackBufferSize.
  bool Reset() override;
  // Reads the count in the counter shared with every wrapper this device made.
  std::size_t LiveResourceCount() const override { return live_->count; }

  // The back buffer's size from the next Reset on.
  void SetBackBufferSize(std::uint32_t width, std::uint32_t height);

  // For the Windows-only parts (effects, fonts) that need the device itself.
  IDirect3DDevice9* native() const { return device_.Get(); }

 private:
  // Gives a surface a wrapper that shares live_.
  SurfacePtr Wrap(ComPtr<IDirect3DSurface9> surface);

  // Used only by CheckTextureFormat, for CheckDeviceFormat.
  ComPtr<IDirect3D9> d3d_;
  ComPtr<IDirect3DDevice9> device_;
  // A copy of the creation parameters. SetBackBufferSize edits it and Reset passes it.
  D3DPRESENT_PARAMETERS presentation_;
  std::uint32_t frameWidth_ = 0;  // 0: the back buffer's size
  std::uint32_t frameHeight_ = 0;
  // The display format that CheckTextureFormat checks against.
  D3DFORMAT adapterFormat_;
  // Made once per device and passed to each texture, buffer and surface wrapper.
  std::shared_ptr<LiveCounter> live_ = std::make_shared<LiveCounter>();
};

}  // namespace gfx::d3d9
