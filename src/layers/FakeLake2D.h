// The lake layer: the lower part of the picture becomes a lake that mirrors the band above its
// horizon through a slowly turning ripple map (fixed-function bump environment mapping), tinted
// towards a colour, with a haze band over the horizon. All of it is drawn with the background,
// so the slide's objects lie over the lake.
#pragma once

#include "layers/DS_2D_Light.h"
#include "layers/LakeGeometry.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaSpeedParam.h"
#include "resources/MaskKey.h"

class FakeLake2D : public DescribedClass<FakeLake2D, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"FakeLake2D";
  static constexpr std::int32_t kVersion = 2;
  // Largest reflection size used: 128 << 4 = 2048 pixels square.
  static constexpr int kLargestReflectionSize = 4;

  FakeLake2D();

  void Describe(FieldVisitor& fields) override;

  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void DrawBackground(int flags) override;
  void FrameMove(float seconds) override;
  void ReloadPicture() override;

  // The bump environment matrix of the last frame move: M00, M01, M10, M11.
  std::array<float, 4> BumpMatrix() const { return bumpMatrix_; }
  // Edge of the square reflection texture: 128 << r with r clamped to 0..4.
  std::uint32_t ReflectionSize() const;
  const gfx::TexturePtr& Reflection() const { return reflection_; }
  const gfx::TexturePtr& BumpMap() const { return bumpMap_; }
  // The lake is there: its fraction of the picture height (0.5 - 0.005 stored) is positive.
  bool HasLake() const { return lakeFraction.Value() < 100; }

  UINTSclaleTo<float> rippleScale{100, 0.01f};
  MediaSpeedParam speed{50, 0.02f};
  UINTSclaleTo<float> lakeFraction{25, -0.005f, 0.5f};
  UINTSclaleTo<float> gradientAlpha{100, 0.01f};
  UINTSclaleTo<float> tintAlpha{31, 0.008f};
  UINTSclaleTo<float> horizonFade{58, 0.01f};
  MediaParamT<unsigned int> normalAmplitude{25};
  MediaParamT<unsigned int> hazeHeight{7};
  MediaParamT<int> reflectionSize{1};
  MediaColor color{0x00408000};
  MaskKey key;

 private:
  void WriteGeometry();
  void MakeReflection();
  void MakeBumpMap();

  gfx::VertexBufferPtr mesh_;
  gfx::VertexBufferPtr tint_;
  gfx::VertexBufferPtr haze_;
  gfx::TexturePtr reflection_;
  gfx::TexturePtr bumpMap_;
  std::array<float, 4> bumpMatrix_{0.04f, 0.0f, 0.0f, 0.04f};
};
