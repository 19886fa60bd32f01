// A layer whose picture burns along its lower edge: a flame band drawn over the picture with
// the fire effect's "AsEffect" technique, and a heat haze that bends the finished frame with a
// scrolling bump map ("BumpmapDistortLow2") as the layer's own effect pass.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "effects/DS_FireFX.h"
#include "layers/DS_2D_Light.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaSpeedParam.h"
#include "parameters/UINTSclaleTo.h"
#include "resources/DS_HLSLEffectFile.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/RenderContext.h"

// The heat haze: a quad over the whole picture that redraws the frame's texture displaced by
// a bump map scrolling with its own clock.
struct DistortionPass {
  DrawGeometry quad;
  DS_ImageFileLink bumpLink{u"common_res.dll", 62};
  DS_HLSLEffectFile effectLink{u"common_res.dll", 63};
  MediaSpeedParam speed{50, 0.001f};
  UINTSclaleTo<float> strength{25, 0.002f};
  UINTSclaleTo<float> bumpScale{88, -0.009f, 1.0f};
  gfx::EffectPtr effect;
  gfx::TexturePtr bump;
  float aspect = 1.0f;  // picture height / width
};

class DS_FlameLight : public DescribedClass<DS_FlameLight, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FlameLight";
  static constexpr std::int32_t kVersion = 2;
  static constexpr document::BasePart kLayerPart{u"DS_2D_Light", DS_2D_Light::kVersion};

  DS_FlameLight();

  void Describe(FieldVisitor& fields) override;

  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void FinishFrame() override;
  void DrawBackground(int flags) override;
  void FrameMove(float seconds) override;
  // A stored as-effect is a flag: any non-zero value turns the haze on.
  bool HasOwnEffect() override;
  void ReloadPicture() override;

  const DrawGeometry& FlameQuad() const { return flameQuad_; }

  MediaParamT<int> flameOn{1};
  MediaParamT<int> asEffect{1};
  MediaParamT<unsigned int> flameOffset{0};
  std::unique_ptr<DS_FireFX> fire;
  DistortionPass distortion;

 private:
  // The flame band and the haze quad over the picture as it is now.
  void PlaceQuads();

  DrawGeometry flameQuad_;
  // The two links a first-version record kept where the fire record is now; written back only
  // when a first-version record is written again (the scene tool).
  std::array<DS_FileLink3, 2> droppedLinks_;
};
