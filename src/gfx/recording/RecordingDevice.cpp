// The recording device: the log, the resources and the simulated device loss.
#include "gfx/recording/RecordingDevice.h"

#include "base/DebugLog.h"

#include "gfx/recording/RecordingEffect.h"
#include "gfx/recording/RecordingFont.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gfx::recording {
namespace {

template <typename State>
void RequireFits(State state, StateValue value, const char* what) {
  // Checked before the value is stored or logged, so a rejected value changes neither the state
  // table nor the log. The message names the state by its numeric value.
  if (!IsValidFor(state, value)) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(static_cast<int>(state)) +
                                " was given a value of the wrong kind or out of range");
  }
}

template <typename Target, typename Source>
std::shared_ptr<Target> SharedOf(Source* resource) {
  // Null and resources not made by a recording device both give null. shared_from_this requires
  // the object to be owned by a shared_ptr.
  auto* recorded = dynamic_cast<Target*>(resource);
  return recorded ? recorded->shared_from_this() : nullptr;
}

std::vector<StateValue> DefaultSamplerStates() {
  const std::vector<StateValue> states = {TextureAddress::Wrap, TextureAddress::Wrap, TextureAddress::Wrap,
                                          TextureFilter::Point, TextureFilter::Point, TextureFilter::None};
  // The entries must follow the order of SamplerState. This check catches only a wrong count, not
  // a wrong order.
  if (states.size() != static_cast<std::size_t>(SamplerState::Count)) {
    throw std::logic_error("the recording device lacks the default of a sampler state");
  }
  return states;
}

std::vector<StateValue> DefaultStageStates(std::uint32_t stage) {
  // Only the first stage modulates; the others start disabled.
  std::vector<StateValue> states = {
      stage == 0 ? TextureOp::Modulate : TextureOp::Disable,    // ColorOp
      TextureArg::Texture,                                      // ColorArg1
      TextureArg::Current,                                      // ColorArg2
      stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable,  // AlphaOp
      TextureArg::Texture,                                      // AlphaArg1
      TextureArg::Current,                                      // AlphaArg2
      0.0f,                                                     // BumpEnvMat00
      0.0f,                                                     // BumpEnvMat01
      0.0f,                                                     // BumpEnvMat10
      0.0f,                                                     // BumpEnvMat11
      TexCoord{stage},                                          // TexCoordIndex
      0.0f,                                                     // BumpEnvLScale
      0.0f,                                                     // BumpEnvLOffset
      TextureTransform::Disable,                                // TextureTransformFlags
  };
  // As with the sampler defaults, only the number of entries is checked against the enumeration.
  if (states.size() != static_cast<std::size_t>(TextureStageState::Count)) {
    throw std::logic_error("the recording device lacks the default of a texture stage state");
  }
  return states;
}

}  // namespace

RecordingDevice::RecordingDevice(std::uint32_t backBufferWidth, std::uint32_t backBufferHeight) {
  // Sets one bit per TextureOpCap below Count; with a Count of 5, the mask is 0b11111.
  caps_.textureOps = TextureOpCaps::FromBits((1u << static_cast<unsigned>(TextureOpCap::Count)) - 1);
  caps_.maxTextureWidth = caps_.maxTextureHeight = 4096;
  caps_.maxSimultaneousTextures = 8;
  caps_.vertexShaderVersion = caps_.pixelShaderVersion = 0x300;
  caps_.hardwareVertexProcessing = true;
  // Every format starts as supported until a test turns one off with SetTextureFormatSupported.
  supportedFormats_.fill(true);
  MakeBuffers(backBufferWidth, backBufferHeight);
  ResetStates();
}

void RecordingDevice::MakeBuffers(std::uint32_t backBufferWidth, std::uint32_t backBufferHeight) {
  // Both device buffers are uncounted, so they never enter the live or default-pool counts. Reset
  // checks instead whether references to them are still held elsewhere.
  backBuffer_ = std::make_shared<RecordedSurface>(
      tracker_,
      std::make_shared<PixelImage>(SurfaceDesc{backBufferWidth, backBufferHeight, Format::X8R8G8B8,
                                               UsageBit::RenderTarget, Pool::Default}),
      nullptr, false);
  autoDepthStencil_ = std::make_shared<RecordedSurface>(
      tracker_,
      std::make_shared<PixelImage>(SurfaceDesc{backBufferWidth, backBufferHeight, Format::D24S8,
                                               UsageBit::DepthStencil, Pool::Default}),
      nullptr, false);
  // renderTarget_ is read through lock(), so it does not add to the back buffer's use count that
  // Reset tests.
  renderTarget_ = backBuffer_;
  depthStencil_ = autoDepthStencil_;
}

void RecordingDevice::ResetStates() {
  // The device has a depth buffer, so depth testing starts on.
  renderStates_ = {
      true,                    // ZEnable
      true,                    // ZWriteEnable
      Compare::LessEqual,      // ZFunc
      false,                   // AlphaBlendEnable
      Blend::One,              // SrcBlend
      Blend::Zero,             // DestBlend
      false,                   // AlphaTestEnable
      0u,                      // AlphaRef
      Compare::Always,         // AlphaFunc
      Cull::CounterClockwise,  // CullMode
      true,                    // Lighting
      0u,                      // Ambient
      false,                   // SpecularEnable
      false,                   // DitherEnable
      ShadeMode::Gouraud,      // ShadeMode
      false,                   // FogEnable
      ColorWriteBit::Red | ColorWriteBit::Green | ColorWriteBit::Blue |
          ColorWriteBit::Alpha,  // ColorWriteEnable
      0xFFFFFFFFu,               // TextureFactor
      false,                     // PointSpriteEnable
      false,                     // PointScaleEnable
      1.0f,                      // PointSize
      false,                     // StencilEnable
      BlendOp::Add,              // BlendOp
  };
  if (renderStates_.size() != static_cast<std::size_t>(RenderState::Count)) {
    throw std::logic_error("the recording device lacks the default of a render state");
  }
  // Only the first kTrackedSamplers samplers and kTrackedStages stages keep state; the getters
  // answer others with defaults.
  samplerStates_.assign(kTrackedSamplers, DefaultSamplerStates());
  stageStates_.clear();
  for (std::uint32_t stage = 0; stage < kTrackedStages; ++stage) {
    stageStates_.push_back(DefaultStageStates(stage));
  }
}

bool RecordingDevice::CheckTextureFormat(Format format, Usage) const {
  const auto index = static_cast<std::size_t>(format);
  // A format beyond the table reads as unsupported, and the usage is ignored.
  return index < supportedFormats_.size() && supportedFormats_[index];
}

void RecordingDevice::SetTextureFormatSupported(Format format, bool supported) {
  // at() throws for a format beyond the table rather than growing it.
  supportedFormats_.at(static_cast<std::size_t>(format)) = supported;
}

TexturePtr RecordingDevice::CreateTexture(const TextureDesc& desc) {
  // Zero sizes and unsupported formats give null without making a resource or using an id.
  if (desc.width == 0 || desc.height == 0 || !CheckTextureFormat(desc.format, desc.usage)) return nullptr;
  auto texture = std::make_shared<RecordedTexture>(tracker_, desc);
  // Entries are weak, so the device does not keep textures alive. Expired entries are dropped each
  // time one is created.
  std::erase_if(textures_, [](const auto& weak) { return weak.expired(); });
  textures_.push_back(texture);
  return texture;
}

VertexBufferPtr RecordingDevice::CreateVertexBuffer(const VertexBufferDesc& desc) {
  if (desc.size == 0) return nullptr;
  return std::make_shared<RecordedVertexBuffer>(tracker_, desc);
}

std::shared_ptr<Effect> RecordingDevice::CreateEffect(std::string_view source) {
  std::string error;
  auto effect = RecordingEffect::Load(*this, source, error);
  if (!effect) {
    // Only a failure writes lastEffectError_, so it holds the message of the latest failed load.
    lastEffectError_ = error;
    base::DebugLog("effect not loaded: " + error);
  }
  return effect;
}

std::shared_ptr<Font> RecordingDevice::CreateTextFont(const FontDesc& desc) {
  // Pre-increment numbers fonts from 1 in creation order.
  return std::make_shared<RecordingFont>(*this, desc, ++fontsMade_);
}

IndexBufferPtr RecordingDevice::CreateIndexBuffer(const IndexBufferDesc& desc) {
  if (desc.size == 0) return nullptr;
  return std::make_shared<RecordedIndexBuffer>(tracker_, desc);
}

SurfacePtr RecordingDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                        Format format) {
  if (width == 0 || height == 0) return nullptr;
  return std::make_shared<RecordedSurface>(
      tracker_, std::make_shared<PixelImage>(SurfaceDesc{width, height, format, {}, Pool::SystemMem}));
}

bool RecordingDevice::GetRenderTargetData(Surface& renderTarget, Surface& destination) {
  auto* source = dynamic_cast<RecordedSurface*>(&renderTarget);
  auto* target = dynamic_cast<RecordedSurface*>(&destination);
  if (!source || !target) return false;
  // Logged before any check, so a rejected read still shows in the log.
  log_.Add(RenderTargetRead{source->id(), target->id()});
  const SurfaceDesc from = source->Desc();
  const SurfaceDesc to = target->Desc();
  if (from.width != to.width || from.height != to.height || from.format != to.format ||
      to.pool != Pool::SystemMem || !from.usage.Has(UsageBit::RenderTarget)) {
    return false;
  }
  // Equal width and format mean equal pitch, so copying the whole byte vector copies the image row
  // for row.
  target->image().bytes = source->image().bytes;
  return true;
}

bool RecordingDevice::UpdateTexture(Texture& source, Texture& destination) {
  auto* from = dynamic_cast<RecordedTexture*>(&source);
  auto* to = dynamic_cast<RecordedTexture*>(&destination);
  if (!from || !to) return false;
  const TextureDesc fromDesc = from->Desc();
  const TextureDesc toDesc = to->Desc();
  if (fromDesc.pool != Pool::SystemMem || toDesc.pool != Pool::Default || fromDesc.width != toDesc.width ||
      fromDesc.height != toDesc.height || fromDesc.format != toDesc.format) {
    return false;
  }
  // Only level 0 is copied, and the call is not logged. Lower levels of the destination keep their
  // bytes.
  to->level(0).bytes = from->level(0).bytes;
  return true;
}

void RecordingDevice::SetRenderState(RenderState state, StateValue value) {
  RequireFits(state, value, "render state");
  renderStates_[static_cast<std::size_t>(state)] = value;
  log_.Add(RenderStateSet{state, value});
}

void RecordingDevice::SetSamplerState(std::uint32_t sampler, SamplerState state, StateValue value) {
  RequireFits(state, value, "sampler state");
  // An index beyond the tracked range is still checked and logged but not stored.
  if (sampler < kTrackedSamplers) samplerStates_[sampler][static_cast<std::size_t>(state)] = value;
  log_.Add(SamplerStateSet{sampler, state, value});
}

void RecordingDevice::SetTextureStageState(std::uint32_t stage, TextureStageState state, StateValue value) {
  RequireFits(state, value, "texture stage state");
  if (stage < kTrackedStages) stageStates_[stage][static_cast<std::size_t>(state)] = value;
  log_.Add(TextureStageStateSet{stage, state, value});
}

StateValue RecordingDevice::GetRenderState(RenderState state) const {
  return renderStates_.at(static_cast<std::size_t>(state));
}

StateValue RecordingDevice::GetSamplerState(std::uint32_t sampler, SamplerState state) const {
  const auto index = static_cast<std::size_t>(state);
  // For an untracked sampler, this always answers the default, whatever was set on it.
  return sampler < kTrackedSamplers ? samplerStates_[sampler].at(index) : DefaultSamplerStates().at(index);
}

StateValue RecordingDevice::GetTextureStageState(std::uint32_t stage, TextureStageState state) const {
  const auto index = static_cast<std::size_t>(state);
  return stage < kTrackedStages ? stageStates_[stage].at(index) : DefaultStageStates(stage).at(index);
}

void RecordingDevice::SetTransform(TransformState state, const base::Matrix& matrix) {
  // Transforms, textures, materials and lights are only logged; tests read them back through
  // CallLog queries.
  log_.Add(TransformSet{state, matrix});
}

void RecordingDevice::SetTexture(std::uint32_t stage, Texture* texture) {
  log_.Add(TextureSet{stage, IdOf(texture)});
}

void RecordingDevice::SetMaterial(const Material& material) {
  log_.Add(MaterialSet{material});
}

void RecordingDevice::SetLight(std::uint32_t index, const Light& light) {
  log_.Add(LightSet{index, light});
}

void RecordingDevice::LightEnable(std::uint32_t index, bool enable) {
  log_.Add(LightEnabled{index, enable});
}

void RecordingDevice::SetFvf(Fvf fvf) {
  // Kept so that RecordDraw can stamp each draw with the FVF in force when it was made.
  fvf_ = fvf;
  log_.Add(FvfSet{fvf});
}

void RecordingDevice::SetNoVertexShader() {
  log_.Add(NoVertexShaderSet{});
}

void RecordingDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                      std::uint32_t stride) {
  // Only stream 0 is followed for copying vertices into draws; other streams are only logged.
  if (stream == 0) {
    // Held weakly, and null for a null or foreign buffer, in which case draws record no vertices.
    stream0_ = SharedOf<RecordedVertexBuffer>(buffer);
    stream0Offset_ = offset;
    stream0Stride_ = stride;
  }
  log_.Add(StreamSourceSet{stream, IdOf(buffer), offset, stride});
}

void RecordingDevice::SetIndices(IndexBuffer* buffer) {
  indices_ = SharedOf<RecordedIndexBuffer>(buffer);
  log_.Add(IndicesSet{IdOf(buffer)});
}

void RecordingDevice::CopyStreamVertices(Draw& draw, std::uint32_t first, std::uint32_t count) const {
  // The stride is recorded even when stream 0 has no live buffer.
  draw.stride = stream0Stride_;
  const auto buffer = stream0_.lock();
  if (!buffer) return;
  draw.vertexBuffer = buffer->id();
  // With offset 0, stride 24, first 2 and count 3, this copies bytes 48 to 120. The end is clamped
  // to the buffer, and a start past the end copies nothing.
  const std::size_t begin = stream0Offset_ + static_cast<std::size_t>(first) * stream0Stride_;
  const std::size_t end = begin + static_cast<std::size_t>(count) * stream0Stride_;
  const auto& bytes = buffer->bytes();
  if (begin > bytes.size()) return;
  draw.vertices.assign(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                       bytes.begin() + static_cast<std::ptrdiff_t>(std::min(end, bytes.size())));
}

void RecordingDevice::RecordDraw(Draw draw) {
  // Throws instead of recording, so a draw outside a scene fails the test at the call.
  if (!inScene_) throw std::logic_error("draws must be made between BeginScene and EndScene");
  draw.fvf = fvf_;
  log_.Add(std::move(draw));
}

void RecordingDevice::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                                    std::uint32_t primitiveCount) {
  Draw draw;
  draw.type = type;
  draw.primitiveCount = primitiveCount;
  draw.firstVertex = startVertex;
  // The vertex count comes from the primitive type and count, and the vertices are copied from
  // stream 0 at startVertex.
  draw.vertexCount = VerticesFor(type, primitiveCount);
  CopyStreamVertices(draw, startVertex, draw.vertexCount);
  RecordDraw(std::move(draw));
}

void RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex,
                                           std::uint32_t minIndex, std::uint32_t vertexCount,
                                           std::uint32_t startIndex, std::uint32_t primitiveCount) {
  Draw draw;
  draw.type = type;
  draw.primitiveCount = primitiveCount;
  draw.indexed = true;
  draw.baseVertex = baseVertex;
  draw.firstVertex = minIndex;
  draw.vertexCount = vertexCount;
  draw.startIndex = startIndex;
  const auto first = static_cast<std::int64_t>(baseVertex) + minIndex;
  // Vertices are copied from baseVertex + minIndex. A negative start skips the copy but still
  // records the draw.
  if (first >= 0) CopyStreamVertices(draw, static_cast<std::uint32_t>(first), vertexCount);
  if (const auto indices = indices_.lock()) {
    const std::uint32_t count = VerticesFor(type, primitiveCount);
    // VerticesFor(type, primitiveCount) indices are read from startIndex onward, as stored and
    // without baseVertex added. Indices beyond the buffer read as 0.
    for (std::uint32_t i = 0; i < count; ++i) draw.indices.push_back(indices->Index(startIndex + i));
  }
  RecordDraw(std::move(draw));
}

void RecordingDevice::DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount,
                                      std::span<const std::byte> vertices, std::uint32_t stride) {
  Draw draw;
  draw.type = type;
  draw.primitiveCount = primitiveCount;
  draw.fromUserMemory = true;
  draw.vertexCount = VerticesFor(type, primitiveCount);
  draw.stride = stride;
  // Copies no more bytes than the caller gave, even if the primitive count asks for more.
  const std::size_t size = std::min(vertices.size(), static_cast<std::size_t>(draw.vertexCount) * stride);
  draw.vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(size));
  // As with the real device, the stream no longer holds a buffer afterwards.
  stream0_.reset();
  RecordDraw(std::move(draw));
}

void RecordingDevice::Clear(ClearFlags flags, Color color, float z, std::uint32_t stencil) {
  // Only logged; no pixels change in any surface.
  log_.Add(Cleared{flags, color, z, stencil});
}

bool RecordingDevice::BeginScene() {
  // Fails when a test set failBeginScene_ or a scene is already open. The attempt is logged either
  // way.
  const bool succeeded = !failBeginScene_ && !inScene_;
  if (succeeded) inScene_ = true;
  log_.Add(SceneBegun{succeeded});
  return succeeded;
}

void RecordingDevice::EndScene() {
  // Clears the scene flag even if no scene was open.
  inScene_ = false;
  log_.Add(SceneEnded{});
}

bool RecordingDevice::Present() {
  // Present fails whenever the simulated cooperative level is not Ok, e.g. after a device loss.
  const bool succeeded = level_ == CooperativeLevel::Ok;
  log_.Add(Presented{succeeded});
  return succeeded;
}

SurfaceDesc RecordingDevice::BackBufferDesc() const {
  SurfaceDesc desc = backBuffer_->Desc();
  // The frame size overrides the back buffer's size only when both values are non-zero;
  // SetFrameSize(0, 0) goes back to the buffer's own size.
  if (frameWidth_ != 0 && frameHeight_ != 0) {
    desc.width = frameWidth_;
    desc.height = frameHeight_;
  }
  return desc;
}

void RecordingDevice::SetFrameSize(std::uint32_t width, std::uint32_t height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

// Rows are copied as they are: both surfaces must hold the same pixel format.
bool RecordingDevice::CopySurface(Surface& source, Surface& destination, std::int32_t x, std::int32_t y) {
  auto* from = dynamic_cast<RecordedSurface*>(&source);
  auto* to = dynamic_cast<RecordedSurface*>(&destination);
  if (!from || !to) return false;
  // Logged before the scene check and the format check, so even a copy that throws or is refused
  // appears in the log.
  log_.Add(SurfaceCopied{from->id(), to->id(), x, y});
  if (inScene_) throw std::logic_error("CopySurface inside a scene");
  const PixelImage& in = from->image();
  PixelImage& out = to->image();
  const std::size_t pixelBytes = BytesPerElement(in.desc.format);
  if (in.desc.format != out.desc.format || pixelBytes == 0) return false;
  // Clips the source, placed at (x, y), to the destination. A 4x4 source at (-1, 2) in an 8x4
  // destination gives columns 0 to 3 and rows 2 to 4.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + in.desc.width, out.desc.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + in.desc.height, out.desc.height);
  if (right <= left || bottom <= top) return false;
  for (std::int64_t row = top; row < bottom; ++row) {
    // row - y and left - x turn destination coordinates back into source ones: in the example
    // above, destination rows 2 and 3 take source rows 0 and 1, from source column 1.
    const std::byte* line = in.bytes.data() + static_cast<std::size_t>(row - y) * in.pitch +
                            static_cast<std::size_t>(left - x) * pixelBytes;
    std::memcpy(out.bytes.data() + static_cast<std::size_t>(row) * out.pitch +
                    static_cast<std::size_t>(left) * pixelBytes,
                line, static_cast<std::size_t>(right - left) * pixelBytes);
  }
  return true;
}

SurfacePtr RecordingDevice::GetRenderTarget(std::uint32_t index) {
  // Only target 0 is tracked; lock() gives null if that surface no longer exists.
  return index == 0 ? renderTarget_.lock() : nullptr;
}

void RecordingDevice::SetRenderTarget(std::uint32_t index, Surface* surface) {
  if (index == 0) {
    auto target = SharedOf<RecordedSurface>(surface);
    if (!target) return;  // target 0 cannot be unset
    renderTarget_ = target;
  }
  // Other target indices are only logged, and a refused target 0 is logged too.
  log_.Add(RenderTargetSet{index, IdOf(surface)});
}

void RecordingDevice::SetDepthStencilSurface(Surface* surface) {
  // Unlike target 0, the depth buffer can be unset with null.
  depthStencil_ = SharedOf<RecordedSurface>(surface);
  log_.Add(DepthStencilSet{IdOf(surface)});
}

// As on a real device: every default-pool resource, and every reference to the back and
// depth buffers handed out, must be gone first.
bool RecordingDevice::Reset() {
  // A use count of 1 means only the device still refers to the buffer. A lost device cannot be
  // reset until its level changes.
  bool succeeded = tracker_->liveInDefaultPool == 0 && backBuffer_.use_count() == 1 &&
                   autoDepthStencil_.use_count() == 1 && level_ != CooperativeLevel::Lost;
  // Each forced failure is used up only by an attempt that would otherwise have succeeded.
  if (succeeded && failingResets_ > 0) {
    --failingResets_;
    succeeded = false;
  }
  if (succeeded) {
    level_ = CooperativeLevel::Ok;
    // New buffer sizes take effect only on a successful reset. The buffers are rebuilt as new
    // surfaces with new ids.
    if (pendingSize_) MakeBuffers(pendingSize_->first, pendingSize_->second);
    pendingSize_.reset();
    renderTarget_ = backBuffer_;
    depthStencil_ = autoDepthStencil_;
    stream0_.reset();
    indices_.reset();
    fvf_ = {};
    inScene_ = false;
    // Bindings and all states return to their defaults. This matches the logged reset, past which
    // CallLog queries do not look.
    ResetStates();
  }
  // Logged whether or not it succeeded; only a successful reset bounds the CallLog state queries.
  log_.Add(DeviceReset{succeeded});
  return succeeded;
}

std::vector<std::shared_ptr<RecordedTexture>> RecordingDevice::LiveTextures() const {
  std::vector<std::shared_ptr<RecordedTexture>> live;
  for (const auto& weak : textures_) {
    // The returned pointers keep the textures alive while held. Holding a default-pool texture
    // keeps Reset from succeeding.
    if (auto texture = weak.lock()) live.push_back(std::move(texture));
  }
  return live;
}

std::shared_ptr<RecordedTexture> RecordingDevice::TextureWithId(ResourceId id) const {
  for (const auto& texture : LiveTextures()) {
    // A linear search; null when no live texture has that id.
    if (texture->id() == id) return texture;
  }
  return nullptr;
}

}  // namespace gfx::recording
