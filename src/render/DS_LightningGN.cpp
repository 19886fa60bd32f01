// The lightning: stored fields, the cycle, the tree, the per-frame geometry and the mask draws.
#include "render/DS_LightningGN.h"

#include "base/CrtRandom.h"
#include "base/Noise.h"
#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"
#include "render/DS_ParticlesObj.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"

namespace {

using parameters::Assign;

// The result is low plus r times the gap, truncated: with low 100, high 300 and r 0.25 it is 150.
// When low is above high, the result lies between them, counting down from low.
std::int64_t RandomDuration(unsigned int low, unsigned int high) {
  const float r = base::RandUnit();
  return static_cast<std::int64_t>(static_cast<float>(low) +
                                   r * (static_cast<float>(high) - static_cast<float>(low)));
}

// The stored value keeps red in its low byte; this turns it into 0xRRGGBB and passes the alpha
// through. For example, 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF, and becomes 0x4080FF.
lightning::SpriteColour ColourOf(const MediaColor& colour) {
  const std::uint32_t bgr = colour.Value();
  const std::uint32_t red = bgr & 0xFFu, green = (bgr >> 8) & 0xFFu, blue = (bgr >> 16) & 0xFFu;
  return {red << 16 | green << 8 | blue, colour.Alpha()};
}

}  // namespace

// This class's fields are visited first, then the string generator's part. The names and their
// order are what is stored and read back, so renaming or reordering them changes the layout.
void DS_LightningGN::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "coreWidth", coreWidth, Assign::Direct);
        parameters::DescribeParam(fields, "detail", detail, Assign::Direct);
        parameters::DescribeParam(fields, "roughness", roughness, Assign::Notify);
        parameters::DescribeParam(fields, "seed", seed, Assign::Direct);
        parameters::DescribeParam(fields, "branchLength", branchLength, Assign::Notify);
        parameters::DescribeParam(fields, "branchAngle", branchAngle, Assign::Notify);
        parameters::DescribeParam(fields, "taper", taper, Assign::Notify);
        parameters::DescribeParam(fields, "branches1", branches1, Assign::Direct);
        parameters::DescribeParam(fields, "branches2", branches2, Assign::Direct);
        parameters::DescribeParam(fields, "branches3", branches3, Assign::Direct);
        parameters::DescribeParam(fields, "growTime", growTime, Assign::Direct);
        parameters::DescribeParam(fields, "fadeTime", fadeTime, Assign::Direct);
        parameters::DescribeParam(fields, "holdTime", holdTime, Assign::Direct);
        parameters::DescribeParam(fields, "restMin", restMin, Assign::Direct);
        parameters::DescribeParam(fields, "restMax", restMax, Assign::Direct);
        parameters::DescribeParam(fields, "delayMin", delayMin, Assign::Direct);
        parameters::DescribeParam(fields, "delayMax", delayMax, Assign::Direct);
        parameters::DescribeParam(fields, "flicker", flicker, Assign::Notify);
        parameters::DescribeParam(fields, "glowWidth", glowWidth, Assign::Direct);
        parameters::DescribeULongParam(fields, "randomShape", randomShape, Assign::Direct);
      },
      DS_StringGenerator::kPart, [&] { DescribeStringFields(fields); });
}

// Only the clock restarts: the tree, rest and delay are kept. After this, the first FrameMove(0.5)
// adds the full 500 ms.
void DS_LightningGN::Restart() {
  clock_ = 0;
  lastFrameTime_ = 0;
}

void DS_LightningGN::DrawRestAndDelay() {
  rest_ = RandomDuration(restMin.Value(), restMax.Value());
  delay_ = RandomDuration(delayMin.Value(), delayMax.Value());
}

// The base builds first. The bolt is then generated, and the mask target is fetched and sized to
// the back buffer, which happens only when both a manager and a device exist.
void DS_LightningGN::Build(DS_ParticlesObj& runtime) {
  DS_TexParticleGenerator::Build(runtime);
  Regenerate();
  maskTarget_ = nullptr;
  gfx::Device* device = resources::RenderDevice();
  if (DS_DocResManager* manager = DS_DocResManager::Current()) {
    maskTarget_ = &manager->GetMaskTarget(maskKey);
    if (device) {
      const gfx::SurfaceDesc backBuffer = device->BackBufferDesc();
      maskTarget_->Create(*device, backBuffer.width, backBuffer.height);
    }
  }
  // A first rest and delay are drawn here, so the first cycle already has its length.
  DrawRestAndDelay();
  // Every block exists with zero sprites before the first frame, so the per-block loops in
  // RebuildGeometry and DrawMask find them.
  for (std::size_t block = 0; block < lightning::BoltSprites::kBlocks; ++block) runtime.EnsureBlock(block, 0);
}

void DS_LightningGN::Regenerate() {
  // With randomShape 0, the generator is reseeded with seed on every regeneration, so the same
  // bolt comes back each cycle. Otherwise the sequence carries on, and each cycle draws a new
  // shape.
  if (randomShape.Value() == 0) base::SRand(seed.Value());
  lightning::BoltShape shape;
  // detail is clamped to kMaxDetail before it reaches the tree.
  shape.detail = static_cast<std::int32_t>(std::min<unsigned int>(detail.Value(), lightning::kMaxDetail));
  shape.roughness = roughness.Derived();
  shape.branchLength = branchLength.Derived();
  shape.branchAngle = branchAngle.Derived();
  shape.taper = taper.Derived();
  shape.branches1 = branches1.Value();
  shape.branches2 = branches2.Value();
  shape.branches3 = branches3.Value();
  tree_.Generate(startPoint.Value(), endPoint.Value(), shape);
  lightning::SpriteSettings settings;
  settings.coreWidth = static_cast<float>(coreWidth.Value());
  settings.glowWidth = static_cast<float>(glowWidth.Value());
  settings.aspect = TextureAspect();
  settings.core = ColourOf(color1);
  settings.glow = ColourOf(color2);
  // Widths, texture aspect and both colours are laid into sprites_ here, at regeneration; each
  // frame only writes them with the current light.
  sprites_.Layout(tree_, settings);
}

// The light's phases are delay, grow, hold and fade; the rest is not part of the timing and only
// lengthens the cycle in FrameMove.
lightning::BoltLight::Timing DS_LightningGN::Timing() const {
  return {static_cast<double>(delay_), static_cast<double>(growTime.Value()),
          static_cast<double>(holdTime.Value()), static_cast<double>(fadeTime.Value())};
}

lightning::BoltLight DS_LightningGN::LightNow() const {
  return lightning::BoltLight::At(clock_, Timing(), holdValue_);
}

// This recomputes the flicker from lastFrameTime_ with the same formula as FrameMove, so it
// matches holdValue_ for the same frame.
float DS_LightningGN::BoltIntensity(float fraction) const {
  const float noise = base::FractalNoise(lastFrameTime_ * 1000.0f, 75.0f, 0.5f, 4);
  return lightning::BoltLight::At(clock_, Timing(),
                                  1.0f - (noise + 1.0f) * flicker.Derived() * 0.5f)(fraction);
}

void DS_LightningGN::FrameMove(float seconds, DS_ParticlesObj& runtime) {
  // seconds is an absolute time. The clock gains the difference from the last frame in
  // milliseconds: going from 1.20 to 1.25 adds 50 ms. A smaller time, after a jump back, moves the
  // clock back.
  clock_ += (static_cast<double>(seconds) - static_cast<double>(lastFrameTime_)) * 1000.0;
  lastFrameTime_ = seconds;
  // For example, grow 200, hold 300, fade 100, rest 1000 and delay 400 make a 2000 ms cycle. Once
  // the clock passes it, the clock goes back to 0, a new rest and delay are drawn, and then the
  // bolt is regenerated.
  const double cycle = static_cast<double>(holdTime.Value()) + fadeTime.Value() + growTime.Value() +
                       static_cast<double>(rest_) + static_cast<double>(delay_);
  if (clock_ > cycle) {
    clock_ = 0;
    DrawRestAndDelay();
    Regenerate();
  }
  // The flicker depends only on the frame's time: once a frame, not once a point.
  const float noise = base::FractalNoise(lastFrameTime_ * 1000.0f, 75.0f, 0.5f, 4);
  // With a derived flicker of 0.5, noise 0 gives 1 - 1 * 0.5 * 0.5 = 0.75, noise 1 gives 0.5, and
  // noise -1 gives 1.
  holdValue_ = 1.0f - (noise + 1.0f) * flicker.Derived() * 0.5f;
  // The geometry is rewritten every frame, because the light changes with the clock even when the
  // tree does not.
  RebuildGeometry(runtime);
}

void DS_LightningGN::RebuildGeometry(DS_ParticlesObj& runtime) {
  const lightning::BoltLight light = LightNow();
  for (std::size_t block = 0; block < lightning::BoltSprites::kBlocks; ++block) {
    // EnsureBlock sets the block's count to the sprite count (capped) and grows its buffer only
    // when the buffer is too small.
    runtime.EnsureBlock(block, sprites_.Count(block));
    if (runtime.BlockCount() <= block) continue;
    DS_SpriteArrayT<DX_V::PCT>& sprites = runtime.Block(block);
    DX_V::PCT* vertices = sprites.Lock();
    // A failed lock leaves that block's vertices from the last frame in place.
    if (!vertices) continue;
    // A buffer smaller than the count (its creation failed) takes no more than it holds.
    sprites_.Write(block, vertices, std::min(runtime.SpriteCount(block), sprites.vertexCount / 4), light);
    sprites.Unlock();
  }
}

void DS_LightningGN::DrawMask(DS_ABRender& layer, DS_ParticlesObj& runtime, std::size_t first,
                              std::size_t last) {
  // The mask is laid out at the back buffer's size; the layer's target size follows it until the
  // pop.
  gfx::Device* device = resources::RenderDevice();
  effect->SetTechnique("BlendMask_Max");
  maskTarget_->Begin(*device);
  layer.PushTargetSize({maskTarget_->width(), maskTarget_->height()}, 3);
  // The clear always happens, so a range whose blocks hold no sprites leaves an empty mask.
  device->Clear(gfx::ClearFlags(gfx::ClearBit::Target), 0, 1.0f, 0);
  for (std::size_t block = first; block <= last && block < runtime.BlockCount(); ++block) {
    const gfx::TexturePtr texture = BlockTexture(block);
    const std::uint32_t count = runtime.SpriteCount(block);
    if (count == 0) continue;
    effect->SetTexture("Texture1", texture.get());
    // Each block is drawn with its own texture, two triangles per sprite: 10 sprites are 20
    // triangles.
    layer.DrawSprites(runtime.Block(block).Geometry(texture, 2 * count), effect.get(), 2 * count);
  }
  maskTarget_->End(*device);
  layer.PopTargetSize();
}

void DS_LightningGN::LayMask(DS_ABRender& layer, std::string_view technique, bool readsScene) {
  effect->SetTechnique(technique);
  const gfx::TexturePtr& mask = maskTarget_->current();
  // Scene-reading techniques get the scene as Texture1 and the mask as Texture2; the others get
  // only the mask as Texture1.
  if (readsScene) {
    const gfx::TexturePtr scene = layer.GetSceneTexture();
    effect->SetTexture("Texture1", scene.get());
    effect->SetTexture("Texture2", mask.get());
  } else {
    effect->SetTexture("Texture1", mask.get());
  }
  // The mask is laid over the whole picture quad.
  layer.DrawWithEffect(layer.GetPictureQuad(), effect.get());
}

void DS_LightningGN::Render(DS_ABRender& layer, DS_ParticlesObj& runtime) {
  // Without its mask, beginning the target would leave drawing in the scene's target and the
  // clear would wipe the scene; without pictures there is nothing to draw.
  if (!effect || !maskTarget_ || !maskTarget_->current() || textures.empty() || !resources::RenderDevice())
    return;
  // Blocks 1 and 2 (glow and caps) are masked and laid with the chosen blend first. The mask is
  // then cleared for block 0 (the core), which is laid with CommonTex on top.
  DrawMask(layer, runtime, 1, 2);
  // 1 is screen, 2 is colour dodge and 3 is sum; any other value is drawn as CommonTex. Only 1 and
  // 2 read the scene.
  switch (generatorBlend.Value()) {
    case 1:
      LayMask(layer, "Blend_ScreenTex", true);
      break;
    case 2:
      LayMask(layer, "Blend_ColorDodgeTex", true);
      break;
    case 3:
      LayMask(layer, "Blend_SumTex", false);
      break;
    default:
      LayMask(layer, "CommonTex", false);
      break;
  }
  DrawMask(layer, runtime, 0, 0);
  LayMask(layer, "CommonTex", false);
}
