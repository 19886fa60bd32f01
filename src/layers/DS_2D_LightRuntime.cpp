// The layer at run time: placing the picture, device events, the frame and effect passes.
#include <cstring>

#include "layers/DS_2D_Light.h"
#include "layers/PicturePlacement.h"
#include "render/DS_ABObj.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"
#include "resources/TextureLoader.h"

namespace {

using resources::TheRenderContext;

// One texture id per marker slot, taken in index order by the loop in OnDeviceCreated, which reads
// kMarkerTextureIds[i] for each slot i of markers_.
constexpr std::uint32_t kMarkerTextureIds[5] = {54, 55, 56, 57, 61};

// The first frame of a link's texture; nothing without a manager or loader.
resources::TextureInfo FirstFrameOf(const DS_FileLink3& link) {
  // Both are looked up on every call, so a manager or loader that becomes current later is used by
  // the next load.
  DS_DocResManager* manager = DS_DocResManager::Current();
  resources::TextureLoader* loader = resources::TextureLoader::Current();
  if (!manager || !loader) return {};
  return loader->FirstFrame(manager->GetTexture(link));
}

// Callers pass the layer's target size as the fallback, so without a device the back buffer is
// taken to be the target.
DS_ABRender::TargetSize DeviceBackBufferSize(gfx::Device* device, DS_ABRender::TargetSize fallback) {
  if (!device) return fallback;
  const gfx::SurfaceDesc desc = device->BackBufferDesc();
  return {desc.width, desc.height};
}

// Keeps the divisions in Resize finite: a zero target width or height counts as 1.
std::uint32_t AtLeastOne(std::uint32_t size) {
  return size ? size : 1;
}

}  // namespace

DS_2D_Light::DS_2D_Light() {
  pictureListener_.Attach(&pictureLink);
}

// The size is clamped to at least 1 x 1, so a missing picture never gives a zero divisor in later
// placement or aspect math. The borders are marked stale so the next Place rewrites the bars.
// Before OnDeviceCreated there is no vertex buffer, so only the texture and size change.
void DS_2D_Light::SetPicture(gfx::TexturePtr texture, std::int32_t width, std::int32_t height) {
  pictureQuad_.texture = std::move(texture);
  pictureWidth_ = width > 0 ? width : 1;
  pictureHeight_ = height > 0 ? height : 1;
  bordersStale_ = true;
  if (!pictureQuad_.vertices) return;
  const float w = static_cast<float>(pictureWidth_);
  const float h = static_cast<float>(pictureHeight_);
  // A triangle strip in picture pixels: bottom-left, top-left, bottom-right, top-right, with v = 1
  // at y = h; e.g. an 800 x 600 picture gives (0,600), (0,0), (800,600), (800,0).
  const resources::QuadVertex vertices[4] = {
      {0.0f, h, 0.0f, 0.0f, 1.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {w, h, 0.0f, 1.0f, 1.0f},
      {w, 0.0f, 0.0f, 1.0f, 0.0f},
  };
  gfx::BufferLock<gfx::VertexBuffer> lock(*pictureQuad_.vertices);
  // A lock that fails leaves the previous vertices in the buffer.
  if (lock) std::memcpy(lock.data(), vertices, sizeof(vertices));
}

void DS_2D_Light::LoadPicture() {
  resources::TextureInfo picture = FirstFrameOf(pictureLink);
  // A zero or negative size means the link gave no usable frame.
  if (picture.width <= 0 || picture.height <= 0) {
    // A picture that is missing from the document shows the layer's default picture.
    const DS_FileLink3 fallback(u"common_res.dll", 5);
    // Comparing keys skips a second load when the layer's own link already is the default; if the
    // default fails too, SetPicture gets a null texture and a 1 x 1 size.
    if (fallback.Key() != pictureLink.Key()) picture = FirstFrameOf(fallback);
  }
  SetPicture(std::move(picture.texture), picture.width, picture.height);
}

// Writes this layer's placement into the shared render context, refreshes the shared border bars,
// and keeps a copy of the result so PlacementIsCurrent can tell whether another layer has placed
// since.
void DS_2D_Light::Place(int mode, bool pushed) {
  resources::RenderContext& context = TheRenderContext();
  const TargetSize backBuffer = DeviceBackBufferSize(device_, target_);
  // Read before PlacePicture overwrites them, so the bars are rewritten only when the placed
  // picture size really changed.
  const std::int32_t oldWidth = context.pictureWidth;
  const std::int32_t oldHeight = context.pictureHeight;
  layers::PlacePicture(context, {.targetWidth = target_.width,
                                 .targetHeight = target_.height,
                                 .mode = mode,
                                 .pushed = pushed,
                                 .pictureWidth = pictureWidth_,
                                 .pictureHeight = pictureHeight_,
                                 .backBufferWidth = backBuffer.width,
                                 .backBufferHeight = backBuffer.height});

  // The bars are shared by all layers: give them this layer's border picture, and rewrite their
  // vertices only when the picture size they were written for changed.
  const bool rewrite =
      bordersStale_ || oldWidth != context.pictureWidth || oldHeight != context.pictureHeight;
  const auto bars = layers::BorderQuadVertices(context.pictureWidth, context.pictureHeight);
  bool written = true;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    context.borders[i].texture = borderTexture_;
    // Write is called for every bar even after one fails, because written stands on the right of
    // &&; any failure leaves bordersStale_ set so the next Place tries again.
    if (rewrite) written = context.borders[i].Write(bars[i]) && written;
  }
  if (rewrite && written) bordersStale_ = false;

  placed_ = {context.pictureToTarget, context.modeScale,     context.projection,
             context.pictureWidth,    context.pictureHeight, context.mode};
  // Without a device the context still holds the placement; it reaches the device on a later Place
  // or DrawBackground.
  if (device_) context.ApplyTransforms(*device_);
}

// True only while the shared context holds exactly what this layer's last Place wrote: same mode,
// same picture size and the same three matrices.
bool DS_2D_Light::PlacementIsCurrent() const {
  const resources::RenderContext& context = TheRenderContext();
  return context.mode == placed_.mode && context.pictureWidth == placed_.width &&
         context.pictureHeight == placed_.height && context.pictureToTarget == placed_.pictureToTarget &&
         context.modeScale == placed_.modeScale && context.projection == placed_.projection;
}

// Saves the context's mode in this layer and the current target on the context's size stack, then
// places for the new size; pushed_ stops FrameMove from re-placing and Resize from replacing the
// target.
void DS_2D_Light::PushTargetSize(const TargetSize& size, int mode) {
  resources::RenderContext& context = TheRenderContext();
  savedModes_.push_back(context.mode);
  context.sizeStack.emplace_back(target_.width, target_.height);
  pushed_ = true;
  target_ = size;
  Place(mode, true);
}

void DS_2D_Light::PopTargetSize() {
  resources::RenderContext& context = TheRenderContext();
  if (context.sizeStack.empty()) return;  // a pop without its push changes nothing
  // Restores the size saved by the matching push; pushed_ clears only once the shared stack is
  // empty, so nested pushes stay pushed until the outermost pop.
  target_ = {context.sizeStack.back().first, context.sizeStack.back().second};
  context.sizeStack.pop_back();
  if (context.sizeStack.empty()) pushed_ = false;
  // Each pop returns to the mode of its own push, so nested pushes end in the original mode.
  int mode = mode_;
  if (!savedModes_.empty()) {
    mode = savedModes_.back();
    savedModes_.pop_back();
  }
  Place(mode, false);
}

gfx::TexturePtr DS_2D_Light::GetSceneTexture() {
  return sceneTexture_;
}
const DrawGeometry& DS_2D_Light::GetPictureQuad() {
  return pictureQuad_;
}
std::int32_t DS_2D_Light::GetPictureWidth() {
  return pictureWidth_;
}
std::int32_t DS_2D_Light::GetPictureHeight() {
  return pictureHeight_;
}

void DS_2D_Light::OnDeviceCreated() {
  // Fetched once here; every later method checks device_ and does nothing, or uses the target
  // size, without it.
  device_ = resources::RenderDevice();
  if (!device_) return;
  // Room for four vertices of the textured-quad stride in the managed pool; OnDeviceLost leaves
  // this buffer alone.
  pictureQuad_.vertices = device_->CreateVertexBuffer({.size = 4 * resources::TexturedQuad::kStride,
                                                       .usage = gfx::UsageBit::WriteOnly,
                                                       .fvf = resources::TexturedQuad::kFvf,
                                                       .pool = gfx::Pool::Managed});
  // No index buffer: DrawBackground draws the four vertices as a two-triangle strip with
  // DrawPrimitive.
  pictureQuad_.indices.reset();
  pictureQuad_.vertexCount = 4;
  pictureQuad_.primitiveType = gfx::PrimitiveType::TriangleStrip;
  pictureQuad_.primitiveCount = 2;
  // Must follow the buffer creation, because SetPicture writes the quad's vertices only when the
  // buffer exists.
  LoadPicture();

  // The bars are shared by all layers; Place hands them this texture again, so the layer that
  // placed last shows its border.
  borderTexture_ = FirstFrameOf(camera.borderLink).texture;
  for (resources::TexturedQuad& bar : TheRenderContext().borders) {
    bar.Create(*device_);
    bar.texture = borderTexture_;
  }
  // Newly created bars hold no vertices yet, so the next Place must write them.
  bordersStale_ = true;

  resources::TextureLoader* loader = resources::TextureLoader::Current();
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    // Without a loader every marker slot is null.
    markers_[i] = loader ? loader->GetOwnTexture(kMarkerTextureIds[i]) : nullptr;
  }
}

// Sets the device states again: no depth test or write, no lighting, linear mirrored sampling on
// stage 0, stage 0 passing the texture colour alone, stage 1 off, source-alpha blending; then
// restores the document's managed resources and recreates the render-target pair.
void DS_2D_Light::OnDeviceReset() {
  if (!device_) return;
  gfx::Device& d = *device_;
  d.SetRenderState(gfx::RenderState::ZEnable, false);
  d.SetRenderState(gfx::RenderState::ZWriteEnable, false);
  d.SetRenderState(gfx::RenderState::Lighting, false);
  d.SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::AddressU, gfx::TextureAddress::Mirror);
  d.SetSamplerState(0, gfx::SamplerState::AddressV, gfx::TextureAddress::Mirror);
  d.SetTextureStageState(1, gfx::TextureStageState::TexCoordIndex, gfx::TexCoord{1});
  d.SetTextureStageState(1, gfx::TextureStageState::ColorArg1, gfx::TextureArg::Texture);
  d.SetTextureStageState(1, gfx::TextureStageState::ColorOp, gfx::TextureOp::Disable);
  d.SetTextureStageState(0, gfx::TextureStageState::TexCoordIndex, gfx::TexCoord{0});
  d.SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::TextureArg::Texture);
  d.SetTextureStageState(0, gfx::TextureStageState::ColorArg2, gfx::TextureArg::Diffuse);
  d.SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TextureOp::SelectArg1);
  d.SetRenderState(gfx::RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  d.SetRenderState(gfx::RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  RestoreManagedResources();
  CreateTargetPair();
}

DS_ABRender::TargetSize DS_2D_Light::BackBufferSize() const {
  return DeviceBackBufferSize(device_, target_);
}

// The pair is sized to the device's back buffer, not to the layer's target.
void DS_2D_Light::CreateTargetPair() {
  if (!device_) return;
  const TargetSize backBuffer = BackBufferSize();
  targetPair_.Create(*device_, backBuffer.width, backBuffer.height);
}

void DS_2D_Light::RestoreManagedResources() {
  if (DS_DocResManager* manager = DS_DocResManager::Current()) manager->OnDeviceReset();
}

// Ending any pass in progress lets FrameMove re-place again and makes NextEffectTarget and
// EndEffectPasses return null until BeginEffectPasses runs.
void DS_2D_Light::OnDeviceLost() {
  targetPair_.Release();
  passesBegun_ = false;
  sceneTexture_.reset();
}

// The shared bars are drawn last, over whatever the frame drew.
void DS_2D_Light::FinishFrame() {
  if (device_) TheRenderContext().DrawBorders(*device_);
}

// Clears to transparent black even when the quad has no buffer yet; the flags are not used.
void DS_2D_Light::DrawBackground(int) {
  if (!device_) return;
  gfx::Device& d = *device_;
  const resources::RenderContext& context = TheRenderContext();
  context.ApplyTransforms(d);
  context.SetObjectWorld(d, pictureQuad_.transform);
  d.Clear(gfx::ClearBit::Target, 0x00000000, 1.0f, 0);
  if (!pictureQuad_.vertices) return;
  d.SetTexture(0, pictureQuad_.texture.get());
  d.SetNoVertexShader();
  d.SetFvf(resources::TexturedQuad::kFvf);
  d.SetStreamSource(0, pictureQuad_.vertices.get(), 0, resources::TexturedQuad::kStride);
  d.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
}

void DS_2D_Light::FrameMove(float seconds) {
  // The render context is shared: when another layer placed its picture there since (the
  // picture position goes to every slide's layer), this layer's placement comes back first.
  if (!pushed_ && !passesBegun_ && !PlacementIsCurrent()) Place(mode_, false);
  camera.FrameMove(seconds);
}

// Keeps the context's current mode; while pushed the pushed target stays and the given width and
// height are ignored.
void DS_2D_Light::Resize(std::uint32_t width, std::uint32_t height) {
  resources::RenderContext& context = TheRenderContext();
  if (!pushed_) target_ = {width, height};
  Place(context.mode, pushed_);

  // What image effects need to find the picture on the back buffer.
  const TargetSize backBuffer = DeviceBackBufferSize(device_, target_);
  const float targetWidth = static_cast<float>(AtLeastOne(target_.width));
  const float targetHeight = static_cast<float>(AtLeastOne(target_.height));
  // Back-buffer pixels per target pixel; e.g. a 1600 x 1200 back buffer with an 800 x 600 target
  // gives 2 and 2.
  const float ratioX = static_cast<float>(backBuffer.width) / targetWidth;
  const float ratioY = static_cast<float>(backBuffer.height) / targetHeight;
  const layers::FittedPicture fitted =
      layers::FitPicture(targetWidth, targetHeight, static_cast<float>(context.pictureWidth),
                         static_cast<float>(context.pictureHeight));
  context.frame.ratioX = ratioX;
  context.frame.ratioY = ratioY;
  context.frame.rect = layers::RectangleVertices(fitted, ratioX, ratioY);
  context.frame.width = context.pictureWidth;
  context.frame.height = context.pictureHeight;
}

// mode_ is the mode later re-placements return to: FrameMove, a pop without a saved mode and
// EndEffectPasses. Resize then places again and refreshes the frame data.
void DS_2D_Light::SetPicturePosition(int mode) {
  mode_ = mode;
  Place(mode, false);
  Resize(target_.width, target_.height);
}

bool DS_2D_Light::IsCameraRunning() {
  // Only the value 1 counts as running.
  return camera.running.Value() == 1;
}

// sceneTexture_ is what GetSceneTexture hands an object during its Render: the picture, or for an
// object that needs the background, the target holding what was drawn under it.
void DS_2D_Light::RenderObjects(std::span<const std::shared_ptr<DS_ABObj>> objects, int passes) {
  sceneTexture_ = pictureQuad_.texture;
  int remaining = passes;
  // The first object of the list ends on top.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    DS_ABObj* object = it->get();
    if (!object) continue;
    if (object->NeedsBackground()) {
      // Each such object uses one pass. Example with passes = 2 and two such objects: the first
      // drawn gets NextEffectTarget (remaining 1), the second EndEffectPasses (remaining 0); a
      // third would get null from the ended passes and so the picture.
      --remaining;
      sceneTexture_ = remaining > 0 ? NextEffectTarget() : EndEffectPasses(false);
      // Without render targets the effect reads the picture instead of nothing.
      if (!sceneTexture_) sceneTexture_ = pictureQuad_.texture;
    }
    if (object->visible) object->Render(*this);
    // Reset after each object so an object that does not need the background never sees another's
    // target.
    sceneTexture_ = pictureQuad_.texture;
  }
}

void DS_2D_Light::BeginEffectPasses() {
  // Without render targets everything keeps going to the back buffer as placed.
  if (!device_ || !targetPair_.current()) return;
  // Kept so EndEffectPasses re-places in the mode in force before the passes.
  mode_ = TheRenderContext().mode;
  targetPair_.Begin(*device_);
  // A target the device cannot draw into leaves drawing on the back buffer as placed.
  if (!targetPair_.begun()) return;
  passesBegun_ = true;
  // Inside the targets the picture fills the whole target and the camera leaves it still.
  Place(3, false);
}

gfx::TexturePtr DS_2D_Light::NextEffectTarget() {
  // Outside begun passes there is no target to switch to.
  if (!passesBegun_) return nullptr;
  return targetPair_.Next(*device_);
}

gfx::TexturePtr DS_2D_Light::EndEffectPasses(bool clear) {
  if (!passesBegun_) return nullptr;
  // Re-placed before End so what is drawn after the passes uses the user's placement again.
  Place(mode_, false);
  targetPair_.End(*device_);
  passesBegun_ = false;
  // device_ is set here, because passesBegun_ is only set after BeginEffectPasses checked it; the
  // clear is opaque black with the depth reset.
  if (clear) device_->Clear(gfx::ClearBit::Target | gfx::ClearBit::ZBuffer, 0xFF000000, 1.0f, 0);
  return targetPair_.current();
}

bool DS_2D_Light::HasOwnEffect() {
  // The plain layer has no effect pass of its own.
  return false;
}

// Resize follows so the placement and frame data match the new picture size; nothing happens
// before OnDeviceCreated.
void DS_2D_Light::ReloadPicture() {
  if (!device_) return;
  LoadPicture();
  Resize(target_.width, target_.height);
}
