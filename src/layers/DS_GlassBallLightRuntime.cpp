// The glass ball at run time: its textures and squares, the background's placement, scrolling
// and rolling, and the passes that put the slide into the ball.
#include <cmath>
#include <cstring>

#include "layers/DS_GlassBallLight.h"
#include "layers/PicturePlacement.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/TextureLoader.h"

namespace {

using gfx::RenderState;
using gfx::TextureArg;
using gfx::TextureOp;
using gfx::TextureStageState;
using resources::TheRenderContext;

constexpr gfx::Fvf kSquareFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Tex2;  // 28 bytes

// Field order must match kSquareFvf: a position, then two texture coordinate pairs. Seven floats
// make 28 bytes. Square writes the same uv into both pairs.
struct SquareVertex {
  float x, y, z, u0, v0, u1, v1;
};

// Returns a value-initialised TextureInfo when no document resource manager or texture loader is
// current. Callers then get a null texture, and FetchBackground treats sizes that are not positive
// as unknown.
resources::TextureInfo FirstFrameOf(const DS_FileLink3& link) {
  DS_DocResManager* manager = DS_DocResManager::Current();
  resources::TextureLoader* loader = resources::TextureLoader::Current();
  if (!manager || !loader) return {};
  return loader->FirstFrame(manager->GetTexture(link));
}

// Builds a four-vertex triangle strip over the rectangle, in the units of the ball's world
// transform. Returns null if the buffer can't be created. If the lock fails, the buffer is still
// returned, unfilled.
gfx::VertexBufferPtr Square(gfx::Device& device, float left, float bottom, float right, float top) {
  gfx::VertexBufferPtr buffer = device.CreateVertexBuffer({.size = 4 * sizeof(SquareVertex),
                                                           .usage = gfx::UsageBit::WriteOnly,
                                                           .fvf = kSquareFvf,
                                                           .pool = gfx::Pool::Managed});
  if (!buffer) return nullptr;
  // The corners run bottom-left, top-left, bottom-right, top-right, so the strip covers the
  // rectangle with two triangles. v is 1 at the bottom and 0 at the top, so the texture's first
  // row lands at the top edge.
  const SquareVertex vertices[4] = {{left, bottom, 0, 0, 1, 0, 1},
                                    {left, top, 0, 0, 0, 0, 0},
                                    {right, bottom, 0, 1, 1, 1, 1},
                                    {right, top, 0, 1, 0, 1, 0}};
  gfx::BufferLock<gfx::VertexBuffer> lock(*buffer);
  if (lock) std::memcpy(lock.data(), vertices, sizeof(vertices));
  return buffer;
}

// A managed one-level texture filled row by row from `texels` of `bytes` bytes each.
template <class Texel>
gfx::TexturePtr FilledTexture(gfx::Device& device, std::uint32_t size, gfx::Format format,
                              const std::vector<Texel>& texels) {
  // `texels` must hold at least size × size entries. If the lock fails, the texture is dropped and
  // null is returned.
  gfx::TexturePtr texture = device.CreateTexture({.width = size, .height = size, .format = format});
  if (!texture) return nullptr;
  gfx::TextureLock lock(*texture, 0);
  if (!lock) return nullptr;
  // Rows are copied one at a time because the locked pitch may be wider than size × sizeof(Texel).
  for (std::uint32_t y = 0; y < size; ++y) {
    std::memcpy(static_cast<std::byte*>(lock.rect().bits) + static_cast<std::size_t>(y) * lock.rect().pitch,
                texels.data() + static_cast<std::size_t>(y) * size, size * sizeof(Texel));
  }
  return texture;
}

// An opaque black quad. The argument order is left, top, right, bottom. Resize builds the four
// bars with it, and FinishFrame draws them in picture mode.
ColorQuad Bar(float left, float top, float right, float bottom) {
  ColorQuad quad;
  quad.vertices = {{{left, bottom, 0, 1, 0xFF000000},
                    {left, top, 0, 1, 0xFF000000},
                    {right, bottom, 0, 1, 0xFF000000},
                    {right, top, 0, 1, 0xFF000000}}};
  return quad;
}

}  // namespace

// A function-local static, so every DS_GlassBallLight instance shares one scroll clock, including
// its start flag, last time and position.
DS_GlassBallLight::ScrollClock& DS_GlassBallLight::Scroll() {
  static ScrollClock clock;
  return clock;
}

// Needs a device (it is dereferenced). OnDeviceCreated checks for one first. Builds the bump
// slopes, the corner mask and the gradient.
void DS_GlassBallLight::MakeTextures() {
  gfx::Device& d = *device();
  // 16-bit slopes where the device has them; else the same normalised slopes in 8 bits.
  const std::vector<layers::BallSlope> slopes = layers::BallBumpMap();
  if (d.CheckTextureFormat(gfx::Format::V16U16, {})) {
    bump_ = FilledTexture(d, layers::kBallBumpSize, gfx::Format::V16U16, slopes);
  }
  // bump_ is also null here when creating the V16U16 texture failed, so the 8-bit path covers a
  // failed creation as well as a missing format.
  if (!bump_) {
    std::vector<std::uint16_t> small(slopes.size());
    for (std::size_t i = 0; i < slopes.size(); ++i) {
      // Rescales ±32767 to ±127, rounding to nearest. For example, 16384 × 127 / 32767 ≈ 63.502,
      // which becomes 64.
      auto to8 = [](std::int16_t value) {
        return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(value * 127.0 / 32767.0)));
      };
      // V8U8 packing: dv goes in the high byte and du in the low byte, each as a two's-complement
      // byte.
      small[i] = static_cast<std::uint16_t>(to8(slopes[i].dv) << 8 | to8(slopes[i].du));
    }
    bump_ = FilledTexture(d, layers::kBallBumpSize, gfx::Format::V8U8, small);
  }
  const std::vector<std::uint8_t> mask = layers::BallMask();
  if (d.CheckTextureFormat(gfx::Format::A8, {}))
    mask_ = FilledTexture(d, layers::kBallMaskSize, gfx::Format::A8, mask);
  // The A8R8G8B8 fallback keeps the mask in the alpha byte with black colour. For example, a mask
  // value of 0x80 becomes 0x80000000.
  if (!mask_) {
    std::vector<std::uint32_t> wide(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) wide[i] = static_cast<std::uint32_t>(mask[i]) << 24;
    mask_ = FilledTexture(d, layers::kBallMaskSize, gfx::Format::A8R8G8B8, wide);
  }
  // Always A8R8G8B8, built from the current top and bottom colours, so colour changes only show
  // after the next device creation.
  gradient_ = FilledTexture(d, layers::kBallGradientSize, gfx::Format::A8R8G8B8,
                            layers::BallGradient(topColor.Value(), bottomColor.Value()));
}

void DS_GlassBallLight::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  gfx::Device* d = device();
  if (!d) return;
  // The order matters: decorations_[0], [1] and [2] are gated by switch1, switch2 and switch3 in
  // FinishFrame, and [2] is drawn on the stand square.
  const DS_ImageFileLink* links[3] = {&decoration1, &decoration2, &standLink};
  for (std::size_t i = 0; i < 3; ++i) decorations_[i] = FirstFrameOf(*links[i]).texture;
  MakeTextures();
  const gfx::SurfaceDesc back = d->BackBufferDesc();
  backgroundQuad_.Create(*d, static_cast<float>(back.width), static_cast<float>(back.height), 0xFFFFFFFF);
  // Created at 1×1. FrameMove rewrites them each scrolling frame at back-buffer size.
  for (gfx::ScreenQuad& quad : scrollQuads_) quad.Create(*d, 1, 1, 0xFFFFFFFF);
  // The ball square spans 512 units centred on the origin. The stand square lies lower and
  // overlaps its bottom part.
  ballSquare_ = Square(*d, -256, -256, 256, 256);
  standSquare_ = Square(*d, -230.4f, -372.19293f, 232.9f, -185.61412f);
  // The bars start with zero area until Resize places them.
  for (ColorQuad& bar : bars_) bar = Bar(0, 0, 0, 0);
  // Picture mode leaves the background texture null until FetchBackground supplies it. Any other
  // mode uses the gradient and forces ballMode_ to 2.
  if (backgroundMode.Value() == 1) {
    backgroundTexture_.reset();
    ballMode_ = 1;
  } else {
    backgroundTexture_ = gradient_;
    ballMode_ = 2;
  }
  const TargetSize target = CurrentTargetSize();
  // Called twice because UpdateDerived reads k1_ × fy_, which Resize only sets near its end. The
  // second pass works from values the first pass settled.
  Resize(target.width, target.height);
  Resize(target.width, target.height);
  // Runs last: in picture mode it installs the picture and resizes again with the real picture
  // size.
  FetchBackground();
}

void DS_GlassBallLight::FetchBackground() {
  resources::TextureInfo picture = FirstFrameOf(backgroundLink);
  backgroundPicture_ = picture.texture;
  // A size that is not positive is stored as 0. That marks the background as unknown to
  // PlaceBackground and Inputs, which then fall back to the layer's picture.
  backgroundWidth_ = picture.width > 0 ? static_cast<std::uint32_t>(picture.width) : 0;
  backgroundHeight_ = picture.height > 0 ? static_cast<std::uint32_t>(picture.height) : 0;
  // In gradient mode the picture is kept but not used as the background.
  if (backgroundMode.Value() == 1) {
    backgroundTexture_ = backgroundPicture_;
    const TargetSize target = CurrentTargetSize();
    Resize(target.width, target.height);
  }
}

// Sets the sampler states and bump matrix that FinishFrame relies on but never sets itself.
void DS_GlassBallLight::OnDeviceReset() {
  DS_2D_Light::OnDeviceReset();
  gfx::Device* device = this->device();
  if (!device) return;
  gfx::Device& d = *device;
  // Stage 1 samples the slide and the background through a generated texture transform, so
  // coordinates outside 0..1 wrap.
  d.SetSamplerState(1, gfx::SamplerState::AddressU, gfx::TextureAddress::Wrap);
  d.SetSamplerState(1, gfx::SamplerState::AddressV, gfx::TextureAddress::Wrap);
  d.SetSamplerState(1, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(1, gfx::SamplerState::MagFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::MipFilter, gfx::TextureFilter::Linear);
  // The bump offsets stage 1's lookup by 0.2 × du in u and 0.25 × dv in v, with no cross terms.
  // For example, du = 0.5 shifts u by 0.1.
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat00, 0.2f);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat01, 0.0f);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat10, 0.0f);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat11, 0.25f);
  d.SetTextureStageState(0, TextureStageState::BumpEnvLScale, 1.0f);
  d.SetTextureStageState(0, TextureStageState::BumpEnvLOffset, 0.0f);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  // Stage 1 stays off outside the ball's passes: the slide's objects draw with one stage.
  d.SetTextureStageState(1, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(1, TextureStageState::ColorArg2, TextureArg::Current);
  // Stage 1's alpha stays off, so in the corner pass the alpha comes from the mask in stage 0.
  d.SetTextureStageState(1, TextureStageState::AlphaOp, TextureOp::Disable);
}

void DS_GlassBallLight::OnDeviceLost() {
  DS_2D_Light::OnDeviceLost();
  // Drops the references FinishFrame handed these quads to NextEffectTarget's texture. FinishFrame
  // sets them again on the next scrolling frame.
  for (gfx::ScreenQuad& quad : scrollQuads_) quad.ReleaseTexture();
}

// Uses k1_ and fy_ as the last Resize left them, so each call lags one Resize behind. This is why
// Resize calls it several times.
void DS_GlassBallLight::UpdateDerived() {
  derived_ =
      layers::DeriveBall(static_cast<float>(ballSize.Value()), static_cast<float>(lens.Value()), k1_ * fy_);
}

// Writes the placement for `mode` into the shared render context. The transforms are applied only
// when a device exists.
void DS_GlassBallLight::PlaceBackground(int mode) {
  resources::RenderContext& context = TheRenderContext();
  const TargetSize target = CurrentTargetSize();
  gfx::Device* d = device();
  // Without a device, the back buffer is taken to be the target's size.
  const gfx::SurfaceDesc back = d ? d->BackBufferDesc() : gfx::SurfaceDesc{target.width, target.height};
  // Until the background picture is known (and when it never is) the layer's picture stands in,
  // so that nothing divides by a size of 0.
  const bool known = backgroundWidth_ > 0 && backgroundHeight_ > 0;
  layers::PlacePicture(
      context, {.targetWidth = target.width,
                .targetHeight = target.height,
                .mode = mode,
                .pushed = ballPushed_,
                .pictureWidth = known ? static_cast<std::int32_t>(backgroundWidth_) : GetPictureWidth(),
                .pictureHeight = known ? static_cast<std::int32_t>(backgroundHeight_) : GetPictureHeight(),
                .backBufferWidth = back.width,
                .backBufferHeight = back.height});
  if (d) context.ApplyTransforms(*d);
}

void DS_GlassBallLight::Resize(std::uint32_t width, std::uint32_t height) {
  // Refreshes derived_ before the base resize. The background is then placed in ballMode_, so the
  // context's picture size and matrices below describe the background.
  UpdateDerived();
  DS_2D_Light::Resize(width, height);
  PlaceBackground(ballMode_);
  UpdateDerived();

  const resources::RenderContext& context = TheRenderContext();
  const TargetSize target = CurrentTargetSize();
  const float w2 = static_cast<float>(context.pictureWidth), h2 = static_cast<float>(context.pictureHeight);
  gfx::Device* d = device();
  const gfx::SurfaceDesc back = d ? d->BackBufferDesc() : gfx::SurfaceDesc{target.width, target.height};
  // A zero target side counts as 1, so no later division is by zero.
  const float tw = static_cast<float>(target.width ? target.width : 1);
  const float th = static_cast<float>(target.height ? target.height : 1);
  layers::FittedPicture r = layers::FitPicture(tw, th, w2, h2);
  // When no target is pushed, the fitted rectangle is rescaled from target to back-buffer pixels.
  // For example, with a 800×600 target and a 1600×1200 back buffer, sx is 2 and a left edge of 100
  // becomes 200.
  if (!ballPushed_) {
    const float sx = static_cast<float>(back.width) / tw, sy = static_cast<float>(back.height) / th;
    r = {r.left * sx, r.top * sy, r.width * sx, r.height * sy};
  }
  const base::Matrix m = context.camera * context.modeScale;
  // k1_ and k2_ are the combined camera and mode scale. ox_ and oy_ are its translation turned
  // into pixels of the fitted rectangle.
  k1_ = m(0, 0);
  k2_ = m(1, 1);
  ox_ = m(3, 0) * r.width / w2;
  oy_ = m(3, 1) * r.height / h2;
  // The background: the fitted rectangle scaled about its top-left corner and moved.
  backgroundQuad_.Write(gfx::ScreenQuad::Rectangle(r.left + ox_, r.top + oy_, r.left + ox_ + r.width * k1_,
                                                   r.top + oy_ + r.height * k2_, 0xFFFFFFFF));
  // fx_ is the share of a span that the scaled picture covers once padded on each side by trunc(k1
  // × left) + 1. For example, k1 = 1, left = 100.4 and width 600 give 600 / 802 ≈ 0.748. fy_ is
  // the same for heights.
  fx_ = k1_ * r.width / (k1_ * r.width + 2 * (std::trunc(k1_ * r.left) + 1));
  fy_ = k2_ * r.height / (k2_ * r.height + 2 * (std::trunc(k2_ * r.top) + 1));
  // Black bars beside and above the background picture when it is fitted.
  const float x = r.left + context.offsetX * context.invScaleX * k1_ * r.width / w2;
  const float y = r.top + context.offsetY * context.invScaleY * k2_ * r.height / h2;
  const float bw = r.width * context.invScaleX, bh = r.height * context.invScaleY;
  bars_[0] = Bar(0, 0, std::trunc(x) + 1, std::trunc(bh));
  // The right and bottom bars start at the far edge and have the same thickness as the left and
  // top bars.
  bars_[1] = Bar(x + bw, 0, x + bw + std::trunc(x) + 1, std::trunc(bh));
  bars_[2] = Bar(0, 0, std::trunc(bw), std::trunc(y) + 1);
  bars_[3] = Bar(0, y + bh, std::trunc(bw), y + bh + std::trunc(y) + 1);
  UpdateDerived();
  // Ends in placement mode 1, so the context left for later drawing holds that placement whatever
  // ballMode_ is.
  PlaceBackground(1);
}

void DS_GlassBallLight::SetPicturePosition(int mode) {
  // Only picture mode follows the requested placement. Gradient mode always uses 2.
  ballMode_ = backgroundMode.Value() == 1 ? mode : 2;
  const TargetSize target = CurrentTargetSize();
  Resize(target.width, target.height);
}

void DS_GlassBallLight::PushTargetSize(const TargetSize& size, int mode) {
  // Saves the mode and the unpushed target so PopTargetSize can restore them. ballPushed_ is set
  // first, so both Resize calls skip the back-buffer rescale.
  savedBallMode_ = ballMode_;
  ballPushed_ = true;
  savedTarget_ = CurrentTargetSize();
  // Mode 3 keeps the current ball mode and does no resize before the base push.
  if (mode != 3) {
    ballMode_ = backgroundMode.Value() == 1 ? mode : 2;
    Resize(savedTarget_.width, savedTarget_.height);
    Resize(size.width, size.height);
  }
  DS_2D_Light::PushTargetSize(size, mode);
}

// Undoes PushTargetSize in reverse order: the flag is cleared, then a resize at the saved target,
// the mode is restored (still 2 in gradient mode), a resize at the current target, and finally the
// base pop.
void DS_GlassBallLight::PopTargetSize() {
  ballPushed_ = false;
  Resize(savedTarget_.width, savedTarget_.height);
  ballMode_ = backgroundMode.Value() == 1 ? savedBallMode_ : 2;
  const TargetSize target = CurrentTargetSize();
  Resize(target.width, target.height);
  DS_2D_Light::PopTargetSize();
}

void DS_GlassBallLight::FrameMove(float seconds) {
  camera.FrameMove(seconds);
  const TargetSize target = CurrentTargetSize();
  // Resized every frame so that k1_, ox_ and the bars follow the camera just moved.
  Resize(target.width, target.height);
  const int mode = scrollMode.Value();
  if (mode == 0) {
    roll_ = 0;
    return;
  }
  ScrollClock& scroll = Scroll();
  // On the first scrolling frame, `last` is set to now, so that frame's step is zero.
  if (!scroll.started) {
    scroll.last = seconds;
    scroll.started = true;
  }
  // The position advances by the derived speed / 16 per second.
  scroll.position += (seconds - scroll.last) * scrollSpeed.Derived() * 0.0625;
  if (mode == 1 || mode == 2) {
    roll_ = 0;
    // The fraction f of half the position is the shift as a share of the back-buffer width. Mode 1
    // runs the other way. For example, a position of 3 gives half = 1.5 and f = 0.5: quad 0 covers
    // 0.5–1.5 widths and quad 1 covers −0.5–0.5, so together they fill the screen.
    const double half = (mode == 1 ? -scroll.position : scroll.position) / 2;
    const auto f = static_cast<float>(half - std::floor(half));
    gfx::Device* d = device();
    const gfx::SurfaceDesc back = d ? d->BackBufferDesc() : gfx::SurfaceDesc{1, 1};
    const auto wb = static_cast<float>(back.width), hb = static_cast<float>(back.height);
    scrollQuads_[0].Write(gfx::ScreenQuad::Rectangle(f * wb, 0, f * wb + wb, hb, 0xFFFFFFFF));
    scrollQuads_[1].Write(gfx::ScreenQuad::Rectangle(-(1 - f) * wb, 0, f * wb, hb, 0xFFFFFFFF));
  } else if (mode == 3) {
    const double half = scroll.position / 2;
    // A triangle wave from 1 down to −1 and back over two units of position. For example, position
    // 0 gives 1, and position 1 gives |0| × 2 − 1 = −1.
    roll_ = static_cast<float>(std::abs(2 * (half - std::floor(half)) - 1) * 2 - 1);
  }
  // `last` is updated only on scrolling frames.
  scroll.last = seconds;
}

layers::BallInputs DS_GlassBallLight::Inputs() {
  const TargetSize target = CurrentTargetSize();
  const gfx::Device* d = device();
  const gfx::SurfaceDesc back = d ? d->BackBufferDesc() : gfx::SurfaceDesc{target.width, target.height};
  // The area is the pushed target while pushed, otherwise the back buffer. A zero side becomes 1
  // below.
  const TargetSize ab = ballPushed_ ? target : TargetSize{back.width, back.height};
  const auto picW = static_cast<float>(GetPictureWidth());
  const auto picH = static_cast<float>(GetPictureHeight());
  const bool known = backgroundWidth_ > 0 && backgroundHeight_ > 0;
  layers::BallInputs in;
  in.derived = derived_;
  in.px = static_cast<float>(ballPosition.Value().x);
  in.py = static_cast<float>(ballPosition.Value().y);
  in.k1 = k1_, in.k2 = k2_, in.ox = ox_, in.oy = oy_, in.fx = fx_, in.fy = fy_;
  in.a = static_cast<float>(ab.width ? ab.width : 1);
  in.b = static_cast<float>(ab.height ? ab.height : 1);
  in.w = static_cast<float>(target.width ? target.width : 1);
  in.h = static_cast<float>(target.height ? target.height : 1);
  in.pictureAspect = picW / picH;
  // With no known background size, the background takes the picture's aspect ratio.
  in.backgroundAspect =
      known ? static_cast<float>(backgroundWidth_) / static_cast<float>(backgroundHeight_) : in.pictureAspect;
  in.backgroundMode = backgroundMode.Value();
  in.lens = static_cast<float>(lens.Value());
  in.rollValue = roll_;
  return in;
}

// Needs a device. Stage 1's coordinates come from camera-space position through the 2-component
// texture transform, not from the square's stored uv.
void DS_GlassBallLight::SetBallStates(const layers::BallTransforms& t) {
  gfx::Device& d = *device();
  d.SetTransform(gfx::TransformState::World, t.world);
  d.SetTransform(gfx::TransformState::View, t.view);
  d.SetTransform(gfx::TransformState::Projection, t.projection);
  d.SetTransform(gfx::TransformState::Texture1, t.texture);
  d.SetTextureStageState(1, TextureStageState::TextureTransformFlags, gfx::TextureTransform::Count2);
  d.SetTextureStageState(1, TextureStageState::TexCoordIndex,
                         gfx::TexCoord{1, gfx::TexCoordGen::CameraSpacePosition});
}

// Draws a null square as nothing. Uses the fixed-function pipeline with the square's vertex
// format.
void DS_GlassBallLight::DrawSquare(const gfx::VertexBufferPtr& square) {
  if (!square) return;
  gfx::Device& d = *device();
  d.SetNoVertexShader();
  d.SetFvf(kSquareFvf);
  d.SetStreamSource(0, square.get(), 0, sizeof(SquareVertex));
  d.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
}

void DS_GlassBallLight::FinishFrame() {
  gfx::Device* device = this->device();
  if (!device) return;
  gfx::Device& d = *device;
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
  const int mode = scrollMode.Value();
  // The two scroll quads use the states current at that point, with alpha blending off.
  if (mode == 1 || mode == 2) {
    // The slide twice side by side into the other target: shifted with wrap-around.
    const gfx::TexturePtr slide = NextEffectTarget();
    for (gfx::ScreenQuad& quad : scrollQuads_) {
      quad.SetTexture(slide);
      quad.DrawWithCurrentStates(d);
    }
  }
  gfx::TexturePtr slide = EndEffectPasses(false);
  // With no effect passes the slide is the bare picture texture.
  if (!slide) slide = GetPictureQuad().texture;  // no render targets: the bare picture

  // The background, opaque (the gradient's alpha is 0).
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  backgroundQuad_.SetTexture(backgroundTexture_);
  backgroundQuad_.DrawWithCurrentStates(d);

  // The ball: the slide looked up through the hemisphere's slopes.
  const layers::BallInputs in = Inputs();
  // Stage 0's BumpEnvMap shifts stage 1's lookup of the slide by the bump slopes. Stage 1 outputs
  // the slide colour. Blending is still off, so the ball is opaque.
  layers::BallTransforms ball = layers::BallPass(in, false);
  SetBallStates(ball);
  d.SetTexture(0, bump_.get());
  d.SetTexture(1, slide.get());
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::BumpEnvMap);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Current);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Disable);
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::SelectArg1);
  DrawSquare(ballSquare_);

  // Decorations, the cut and the stand over the ball's frame.
  layers::BallTransforms frame = layers::BallPass(in, true);
  SetBallStates(frame);
  // Alpha is taken from the stage-0 texture alone, and stage 1 is off for the decorations.
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetRenderState(RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  d.SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetTexture(1, nullptr);
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::Disable);
  // A decoration is drawn only when its switch is on and its texture loaded.
  if (switch1.Value() != 0 && decorations_[0]) {
    d.SetTexture(0, decorations_[0].get());
    DrawSquare(ballSquare_);
  }
  if (switch2.Value() != 0 && decorations_[1]) {
    d.SetTexture(0, decorations_[1].get());
    DrawSquare(ballSquare_);
  }
  // The background again over the square's corners, exactly where it lies behind them.
  base::Matrix& t = frame.texture;
  // Removes the k1/k2 scale and the ox/oy offset from the frame's texture matrix. The generated
  // coordinates then address the background texture as it lies under the square.
  t(0, 0) /= in.k1;
  t(1, 1) /= in.k2;
  t(3, 0) = (t(3, 0) - in.ox / in.a / in.fx) / in.k1;
  t(3, 1) = (t(3, 1) - in.oy / in.b / in.fy) / in.k2;
  d.SetTransform(gfx::TransformState::Texture1, t);
  d.SetTexture(0, mask_.get());
  d.SetTexture(1, backgroundTexture_.get());
  // Stage 1 gives the background's colour while the mask's alpha, from stage 0, decides which
  // parts of the square it covers.
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::SelectArg1);
  DrawSquare(ballSquare_);
  // Puts stage 1 back to off with plain coordinate set 1, as the slide's objects expect.
  d.SetTexture(1, nullptr);
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::Disable);
  d.SetTextureStageState(1, TextureStageState::TextureTransformFlags, gfx::TextureTransform::Disable);
  d.SetTextureStageState(1, TextureStageState::TexCoordIndex, gfx::TexCoord{1});
  // The stand is drawn after the corner pass, so it sits over the redrawn background.
  if (switch3.Value() != 0 && decorations_[2]) {
    d.SetTexture(0, decorations_[2].get());
    DrawSquare(standSquare_);
  }
  d.SetTexture(0, nullptr);
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
  // The bars are drawn only when the picture is the background and it is fitted in mode 1.
  if (backgroundMode.Value() == 1 && ballMode_ == 1) {
    for (const ColorQuad& bar : bars_) DrawColorQuad(&bar);
  }
  // Restores the context's transforms, which SetBallStates replaced.
  TheRenderContext().ApplyTransforms(d);
}
