// The program's only door to the GPU: the Direct3D 9 calls the program makes, over handles of
// our own. Implemented by gfx/d3d9 (the real device) and gfx/recording (tests, tools).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/Matrix.h"
#include "gfx/Buffers.h"
#include "gfx/DeviceCaps.h"
#include "gfx/Lighting.h"
#include "gfx/RenderStates.h"
#include "gfx/StateValue.h"
#include "gfx/Surface.h"
#include "gfx/Texture.h"
#include "gfx/VertexFormat.h"

namespace gfx {

class Effect;
class Font;
struct FontDesc;

enum class ClearBit { Target, ZBuffer, Stencil, Count };
using ClearFlags = Flags<ClearBit>;
constexpr ClearFlags operator|(ClearBit a, ClearBit b) {
  return ClearFlags(a) | b;
}

// Whether the device can draw: Lost while another program owns the display (wait),
// NotReset once it can be reset (release default-pool resources, Reset, recreate them).
enum class CooperativeLevel { Ok, Lost, NotReset, DriverError, Count };

// 0xAARRGGBB, as vertex colours and clears take them.
using Color = std::uint32_t;

class Device {
 public:
  virtual ~Device() = default;

  // Capabilities and format checks.
  virtual DeviceCaps Caps() const = 0;
  virtual bool CheckTextureFormat(Format format, Usage usage) const = 0;

  // Resources; null when creation fails (the program then draws without them).
  virtual TexturePtr CreateTexture(const TextureDesc& desc) = 0;
  virtual VertexBufferPtr CreateVertexBuffer(const VertexBufferDesc& desc) = 0;
  virtual IndexBufferPtr CreateIndexBuffer(const IndexBufferDesc& desc) = 0;
  // An effect from the text of an effect file, compiled for this device; null when the text
  // does not parse or a shader does not compile.
  virtual std::shared_ptr<Effect> CreateEffect(std::string_view source) = 0;
  // A font that draws into the current render target; null when it cannot be made. (Not
  // CreateFont: Windows headers turn that name into a macro.)
  virtual std::shared_ptr<Font> CreateTextFont(const FontDesc& desc) = 0;
  // A lockable surface in system memory, e.g. to read a render target back.
  virtual SurfacePtr CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                 Format format) = 0;
  // Copies a render target into a system-memory surface of the same size and format.
  virtual bool GetRenderTargetData(Surface& renderTarget, Surface& destination) = 0;
  // Uploads a system-memory texture into a default-pool texture of the same size and format
  // (render targets cannot be locked, so their contents arrive this way).
  virtual bool UpdateTexture(Texture& source, Texture& destination) = 0;

  // States.
  virtual void SetRenderState(RenderState state, StateValue value) = 0;
  virtual void SetSamplerState(std::uint32_t sampler, SamplerState state, StateValue value) = 0;
  virtual void SetTextureStageState(std::uint32_t stage, TextureStageState state, StateValue value) = 0;
  // The current values, so that effects can put back what their passes changed.
  virtual StateValue GetRenderState(RenderState state) const = 0;
  virtual StateValue GetSamplerState(std::uint32_t sampler, SamplerState state) const = 0;
  virtual StateValue GetTextureStageState(std::uint32_t stage, TextureStageState state) const = 0;
  virtual void SetTransform(TransformState state, const base::Matrix& matrix) = 0;
  virtual void SetTexture(std::uint32_t stage, Texture* texture) = 0;
  virtual void SetMaterial(const Material& material) = 0;
  virtual void SetLight(std::uint32_t index, const Light& light) = 0;
  virtual void LightEnable(std::uint32_t index, bool enable) = 0;

  // Geometry input.
  virtual void SetFvf(Fvf fvf) = 0;
  // Fixed-function vertex processing (no vertex shader bound).
  virtual void SetNoVertexShader() = 0;
  virtual void SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                               std::uint32_t stride) = 0;
  virtual void SetIndices(IndexBuffer* buffer) = 0;

  // Draws from stream 0 (and the indices).
  virtual void DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) = 0;
  virtual void DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex, std::uint32_t minIndex,
                                    std::uint32_t vertexCount, std::uint32_t startIndex,
                                    std::uint32_t primitiveCount) = 0;
  // Draws vertices held by the caller; stream 0 is unset afterwards.
  virtual void DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount,
                               std::span<const std::byte> vertices, std::uint32_t stride) = 0;

  // Frames and targets.
  virtual void Clear(ClearFlags flags, Color color, float z, std::uint32_t stencil) = 0;
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  // False when the device was lost meanwhile.
  virtual bool Present() = 0;
  // The size the frame is drawn at: the back buffer's, or the one SetFrameSize gives.
  virtual SurfaceDesc BackBufferDesc() const = 0;
  // While the frame is drawn into a target of its own (one monitor of several), the drawing code
  // takes that target's size for the back buffer's. 0 x 0 returns to the back buffer's own size.
  virtual void SetFrameSize(std::uint32_t width, std::uint32_t height) = 0;
  virtual SurfacePtr GetBackBuffer() = 0;
  virtual SurfacePtr GetRenderTarget(std::uint32_t index) = 0;
  // Null unsets a target other than 0.
  virtual void SetRenderTarget(std::uint32_t index, Surface* surface) = 0;
  virtual SurfacePtr GetDepthStencilSurface() = 0;
  // Copies a render target pixel for pixel into another with its top-left corner at (x, y); what
  // falls outside the destination is cut off. Outside a scene. False when nothing was copied.
  virtual bool CopySurface(Surface& source, Surface& destination, std::int32_t x, std::int32_t y) = 0;
  // Null draws without depth and stencil.
  virtual void SetDepthStencilSurface(Surface* surface) = 0;

  // Device loss. Reset keeps the settings the device was created with and fails while any
  // default-pool resource is still alive.
  virtual CooperativeLevel TestCooperativeLevel() = 0;
  virtual bool Reset() = 0;

  // Resources made by this device and not yet released (for leak checks).
  virtual std::size_t LiveResourceCount() const = 0;
};

}  // namespace gfx
