// A gfx::Device that draws nothing: it records every call in order (CallLog), hands out
// memory-backed resources that tests read back, and can play device loss and failed resets.
// Misuse that a real device would reject silently (a state given a value of the wrong kind,
// a draw outside a scene) throws, so that tests catch it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Device.h"
#include "gfx/recording/CallLog.h"
#include "gfx/recording/RecordedResources.h"

namespace gfx::recording {

class RecordingDevice final : public Device {
 public:
  explicit RecordingDevice(std::uint32_t backBufferWidth = 800, std::uint32_t backBufferHeight = 600);

  DeviceCaps Caps() const override { return caps_; }
  bool CheckTextureFormat(Format format, Usage usage) const override;

  TexturePtr CreateTexture(const TextureDesc& desc) override;
  VertexBufferPtr CreateVertexBuffer(const VertexBufferDesc& desc) override;
  IndexBufferPtr CreateIndexBuffer(const IndexBufferDesc& desc) override;
  std::shared_ptr<Effect> CreateEffect(std::string_view source) override;
  std::shared_ptr<Font> CreateTextFont(const FontDesc& desc) override;
  SurfacePtr CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, Format format) override;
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
  SurfaceDesc BackBufferDesc() const override;
  void SetFrameSize(std::uint32_t width, std::uint32_t height) override;
  SurfacePtr GetBackBuffer() override { return backBuffer_; }
  SurfacePtr GetRenderTarget(std::uint32_t index) override;
  void SetRenderTarget(std::uint32_t index, Surface* surface) override;
  SurfacePtr GetDepthStencilSurface() override { return depthStencil_.lock(); }
  void SetDepthStencilSurface(Surface* surface) override;
  bool CopySurface(Surface& source, Surface& destination, std::int32_t x, std::int32_t y) override;

  CooperativeLevel TestCooperativeLevel() override { return level_; }
  bool Reset() override;
  std::size_t LiveResourceCount() const override { return tracker_->live; }

  // What was recorded.
  const CallLog& log() const { return log_; }
  CallLog& log() { return log_; }

  // Device loss: Lost until AllowReset, then NotReset until a Reset succeeds.
  void LoseDevice() { level_ = CooperativeLevel::Lost; }
  void AllowReset() { level_ = CooperativeLevel::NotReset; }
  // The next `count` resets fail even when nothing blocks them.
  void FailNextResets(int count) { failingResets_ = count; }
  // The next successful reset makes the back and depth buffers this size (as a reset with a
  // new presentation size does).
  void ResizeAtNextReset(std::uint32_t width, std::uint32_t height) { pendingSize_ = {width, height}; }
  void FailBeginScene(bool fail) { failBeginScene_ = fail; }
  void SetCaps(const DeviceCaps& caps) { caps_ = caps; }
  void SetTextureFormatSupported(Format format, bool supported);

  // Resources.
  std::size_t LiveDefaultPoolCount() const { return tracker_->liveInDefaultPool; }
  // The memory the live resources hold: pixels of every level, buffer bytes.
  std::size_t LiveBytes() const { return tracker_->liveBytes; }
  // Successful locks of any resource so far.
  std::size_t LockCount() const { return tracker_->locks; }
  // The textures made by this device that are still alive, oldest first.
  std::vector<std::shared_ptr<RecordedTexture>> LiveTextures() const;
  std::shared_ptr<RecordedTexture> TextureWithId(ResourceId id) const;
  RecordedSurface& backBuffer() const { return *backBuffer_; }
  // Why the last effect that could not be created was refused.
  const std::string& lastEffectError() const { return lastEffectError_; }
  std::uint32_t fontsMade() const { return fontsMade_; }

 private:
  void RecordDraw(Draw draw);
  void CopyStreamVertices(Draw& draw, std::uint32_t first, std::uint32_t count) const;
  // Direct3D's values after creation and after every reset.
  void ResetStates();
  // The back buffer and its depth buffer, both current.
  void MakeBuffers(std::uint32_t backBufferWidth, std::uint32_t backBufferHeight);

  std::shared_ptr<ResourceTracker> tracker_ = std::make_shared<ResourceTracker>();
  CallLog log_;
  DeviceCaps caps_;
  std::array<bool, static_cast<std::size_t>(Format::Count)> supportedFormats_;
  std::shared_ptr<RecordedSurface> backBuffer_;
  std::uint32_t frameWidth_ = 0;  // 0: the back buffer's size
  std::uint32_t frameHeight_ = 0;
  std::shared_ptr<RecordedSurface> autoDepthStencil_;
  std::weak_ptr<RecordedSurface> renderTarget_;
  std::weak_ptr<RecordedSurface> depthStencil_;
  std::weak_ptr<RecordedVertexBuffer> stream0_;
  std::uint32_t stream0Offset_ = 0;
  std::uint32_t stream0Stride_ = 0;
  std::weak_ptr<RecordedIndexBuffer> indices_;
  Fvf fvf_;
  std::vector<std::weak_ptr<RecordedTexture>> textures_;
  // Current state values, for the getters; samplers and stages beyond these are only logged.
  static constexpr std::size_t kTrackedSamplers = 16;
  static constexpr std::size_t kTrackedStages = 8;
  std::vector<StateValue> renderStates_;
  std::vector<std::vector<StateValue>> samplerStates_;  // [sampler][state]
  std::vector<std::vector<StateValue>> stageStates_;    // [stage][state]
  CooperativeLevel level_ = CooperativeLevel::Ok;
  int failingResets_ = 0;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> pendingSize_;
  bool failBeginScene_ = false;
  bool inScene_ = false;
  std::string lastEffectError_;
  std::uint32_t fontsMade_ = 0;
};

}  // namespace gfx::recording
