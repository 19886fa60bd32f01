// The slide show at run time: preparing the slides, which slide is current, the fade through
// black between slides, and passing frames and device events on to the slides.
#include <cmath>
#include <cstdint>

#include "player/DS_SlideShow_Light.h"
#include "resources/RenderDevice.h"

namespace {

// The fade is a whole alpha byte: trunc(alpha x 255), of which the low 8 bits count. Within
// a slide alpha stays in [0, 1]; the guard keeps a clock that jumps back from overflowing.
gfx::Color BlackWithAlpha(float alpha) {
  const float scaled = std::trunc(alpha * 255.0f);
  const auto whole =
      std::isfinite(scaled) && std::fabs(scaled) < 1e9f ? static_cast<std::int64_t>(scaled) : 0;
  return static_cast<gfx::Color>(whole & 0xFF) << 24;
}

}  // namespace

// A document without a usable slide still shows something: a null layer becomes the default
// layer and an empty list gets one default slide, both with the default picture. Null slides
// are dropped, so every slide in the list can become current.
void DS_SlideShow_Light::PrepareRuntime() {
  std::erase(slides, nullptr);
  if (slides.empty()) slides.push_back(std::make_shared<DS_SlideContainer>());
  for (const auto& slide : slides) {
    if (!slide->layer) slide->layer = std::make_shared<DS_2D_Light>();
    slide->BuildRuntime();
  }
  prepared_ = true;
  // The background-audio files are extracted and the first one started here once
  // background audio exists.
}

void DS_SlideShow_Light::FrameMove(float seconds) {
  if (!prepared_) return;  // only prepared slides are known to be there and to have a layer
  if (!current_ || !transitionQuad_) {
    Start(seconds);
  } else if (slides.size() > 1) {
    // With a single slide the overlay stays clear for good.
    Advance(seconds);
  }
  current_->FrameMove(seconds);
}

// The first slide starts fully visible: its fade-in counts as already over.
void DS_SlideShow_Light::Start(float seconds) {
  current_ = slides[0];
  slideStart_ = seconds - static_cast<float>(current_->fadeIn.Value());
  current_->Activate();

  float width = 0, height = 0;
  if (gfx::Device* device = resources::RenderDevice()) {
    const gfx::SurfaceDesc backBuffer = device->BackBufferDesc();
    width = static_cast<float>(backBuffer.width);
    height = static_cast<float>(backBuffer.height);
  }
  transitionQuad_ = std::make_unique<ColorQuad>();
  PlaceTransitionQuad(width, height);
}

// The overlay covers the back buffer; its colour (the fade) is left as it is.
void DS_SlideShow_Light::PlaceTransitionQuad(float width, float height) {
  const float corners[4][2] = {{0, height}, {0, 0}, {width, height}, {width, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    ColorQuad::Vertex& vertex = transitionQuad_->vertices[i];
    vertex = {.x = corners[i][0], .y = corners[i][1], .z = 0, .rhw = 1, .color = vertex.color};
  }
}

// Moves on to the next slide once the current one has had its fades and show time, then sets
// the overlay's alpha. The times are read once, before a switch: on a switch frame the new
// slide has just begun and the old slide's fade-in makes the overlay fully black (or leaves it
// clear when that fade-in is 0).
void DS_SlideShow_Light::Advance(float seconds) {
  const float fadeIn = static_cast<float>(current_->fadeIn.Value());
  const float show = static_cast<float>(current_->showTime.Value());
  const float fadeOut = static_cast<float>(current_->fadeOut.Value());
  // Summed without wrapping, so that huge stored times mean a long slide, not a short one.
  const std::uint64_t total =
      std::uint64_t{current_->fadeIn.Value()} + current_->showTime.Value() + current_->fadeOut.Value();
  if (seconds - slideStart_ > static_cast<float>(total)) {
    current_->Deactivate();
    current_ = slides[nextSlide_];
    slideStart_ = seconds;
    nextSlide_ = nextSlide_ + 1 < slides.size() ? nextSlide_ + 1 : 0;
    current_->Activate();
  }

  const float elapsed = seconds - slideStart_;
  float alpha = 0;
  // A zero fade is never divided by: elapsed < 0 and elapsed > show + fades only happen
  // when the clock jumps back.
  if (elapsed < fadeIn && fadeIn > 0) {
    alpha = (fadeIn - elapsed) / fadeIn;
  } else if (elapsed > fadeIn + show && fadeOut > 0) {
    alpha = (elapsed - (fadeIn + show)) / fadeOut;
  }
  const gfx::Color color = BlackWithAlpha(alpha);
  for (ColorQuad::Vertex& vertex : transitionQuad_->vertices) vertex.color = color;
}

void DS_SlideShow_Light::Render(int flags) {
  if (!current_ || !current_->layer) return;
  current_->Render(flags);
  current_->layer->FinishFrame();
  current_->layer->DrawColorQuad(transitionQuad_.get());
}

void DS_SlideShow_Light::OnDeviceLost() {
  for (const auto& slide : slides) {
    if (slide) slide->OnDeviceLost();
  }
}

// Only the current slide's layer: the others are reset when they become current.
void DS_SlideShow_Light::OnDeviceReset() {
  if (current_ && current_->layer) current_->layer->OnDeviceReset();
}

// Only the current slide's layer places its picture now: the render context is shared, and
// the other layers take the back buffer's size when they become current.
void DS_SlideShow_Light::Resize(std::uint32_t width, std::uint32_t height) {
  if (current_ && current_->layer) current_->layer->Resize(width, height);
  if (transitionQuad_) PlaceTransitionQuad(static_cast<float>(width), static_cast<float>(height));
}

// Only the current slide draws; the others are sized again when they become current.
void DS_SlideShow_Light::SetTargetSize(std::uint32_t width, std::uint32_t height) {
  if (current_ && current_->layer) current_->layer->Resize(width, height);
}

// Every slide, so that slides shown later have the new position too.
void DS_SlideShow_Light::SetPicturePosition(int mode) {
  for (const auto& slide : slides) {
    if (slide && slide->layer) slide->layer->SetPicturePosition(mode);
  }
}
