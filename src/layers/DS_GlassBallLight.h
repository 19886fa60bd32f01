// The glass-ball layer: the whole composed slide (picture and objects) inside a glass ball in
// front of a background (a vertical gradient or a second picture). The ball is a square drawn
// through fixed-function bump environment mapping so that it shows the slide refracted by a
// hemisphere, cut to a disc by drawing the background over its corners, with a gloss, a second
// overlay and a stand. The slide inside can scroll sideways without end or roll.
#pragma once

#include <array>

#include "document/DocBuffer.h"
#include "gfx/ScreenQuad.h"
#include "layers/DS_2D_Light.h"
#include "layers/GlassBallMath.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaParamTB.h"
#include "parameters/UINTSclaleTo.h"

class DS_GlassBallLight : public DescribedClass<DS_GlassBallLight, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_GlassBallLight";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;

  void PushTargetSize(const TargetSize& size, int mode) override;
  void PopTargetSize() override;
  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void OnDeviceLost() override;
  void FinishFrame() override;
  void FrameMove(float seconds) override;
  void Resize(std::uint32_t width, std::uint32_t height) override;
  void SetPicturePosition(int mode) override;
  bool HasOwnEffect() override { return true; }

  // The inputs of the ball's passes as the last Resize and FrameMove left them.
  layers::BallInputs Inputs();
  const layers::BallDerived& Derived() const { return derived_; }
  float RollValue() const { return roll_; }
  int BallMode() const { return ballMode_; }
  const gfx::ScreenQuad& BackgroundQuad() const { return backgroundQuad_; }
  const std::array<gfx::ScreenQuad, 2>& ScrollQuads() const { return scrollQuads_; }
  const gfx::TexturePtr& BumpMap() const { return bump_; }
  const gfx::TexturePtr& Mask() const { return mask_; }
  const gfx::TexturePtr& Gradient() const { return gradient_; }
  // The scroll position S (0 at start) and the time it last moved: one for the process, shared
  // by all glass balls, so the slide inside keeps its place across slides.
  struct ScrollClock {
    double position = 0;
    double last = 0;
    bool started = false;
  };
  static ScrollClock& Scroll();

  DS_ImageFileLink decoration1{u"common_res.dll", 58};
  DS_ImageFileLink decoration2{u"common_res.dll", 59};
  DS_ImageFileLink standLink{u"common_res.dll", 60};
  DS_ImageFileLink backgroundLink{u"common_res.dll", 5};
  UINTSclaleTo<float> scrollSpeed{0, 0.02f, 1.0f};
  MediaParamTB<DocPoint> ballPosition{DocPoint{}};
  MediaParamT<unsigned int> ballSize{100};
  MediaParamT<unsigned int> lens{0};
  MediaParamT<int> switch1{1};
  MediaParamT<int> switch2{1};
  MediaParamT<int> switch3{0};
  MediaParamT<int> backgroundMode{0};
  MediaParamT<int> scrollMode{3};
  MediaColor topColor{0};
  MediaColor bottomColor{0};

 private:
  void MakeTextures();
  void FetchBackground();
  void UpdateDerived();
  // Places the background picture (W2 x H2, or the layer's picture until it has one).
  void PlaceBackground(int mode);
  void SetBallStates(const layers::BallTransforms& t);
  void DrawSquare(const gfx::VertexBufferPtr& square);

  gfx::TexturePtr bump_, mask_, gradient_;
  gfx::TexturePtr backgroundPicture_;
  std::uint32_t backgroundWidth_ = 0, backgroundHeight_ = 0;
  std::array<gfx::TexturePtr, 3> decorations_;
  std::array<ColorQuad, 4> bars_;
  gfx::ScreenQuad backgroundQuad_;
  gfx::TexturePtr backgroundTexture_;
  std::array<gfx::ScreenQuad, 2> scrollQuads_;
  gfx::VertexBufferPtr ballSquare_, standSquare_;
  layers::BallDerived derived_;
  float fx_ = 1, fy_ = 1, ox_ = 0, oy_ = 0, k1_ = 1, k2_ = 1;
  bool ballPushed_ = false;
  int savedBallMode_ = 1;
  TargetSize savedTarget_;
  int ballMode_ = 1;
  float roll_ = 0;
};
