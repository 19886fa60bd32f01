// Static sprites: one picture placed by its own rectangle and rotation, not moving. Its
// rectangle is what the editor marks and hits. Flowers and discharges store their fields
// as this part.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Matrix.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaRectangle.h"

class DS_StatObjConstructor : public ParticleSystemClass<DS_StatObjConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_StatObjConstructor";
  static constexpr std::int32_t kVersion = 2;
  static constexpr document::BasePart kPart{kClassName, kVersion};

  // Converts first-version textures and makes the sprite array with its corners marked.
  std::shared_ptr<DS_ABObj> CreateObject() override;
  // The quad of spriteRect instead of the view rectangle.
  void GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const override;
  // Whether the window point lies in spriteRect, edges included.
  bool HitTest(float x, float y) override;

  void Describe(FieldVisitor& fields) override { DescribeStaticFields(fields); }
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle&) override {}

  // This level's fields (the body of its part kPart), then the sprite part.
  void DescribeStaticFields(FieldVisitor& fields);

  MediaRectangle spriteRect;               // bounding box; its centre is the sprite's centre
  MediaParamT<std::uint32_t> rotation{0};  // degrees
  base::Matrix spriteRotation = base::MatrixIdentity();

 private:
  // The flips a first-version record stored at this level, written back as they were read.
  std::uint32_t storedFlipVertical_ = 0;
  std::uint32_t storedFlipHorizontal_ = 0;
};
