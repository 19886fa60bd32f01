// A glowing electric discharge: a chain of sprites from a start point to an end point along a
// random path that is replaced ten times per unit of animation time, the sprites morphing from
// the old path to the new one, the bolt picture flickering between its two variants.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Vector.h"
#include "objects/DS_GlowEffectCtrl.h"
#include "parameters/MediaParamT.h"

class DS_DischargeFXConstructor : public ParticleSystemClass<DS_DischargeFXConstructor, DS_GlowEffectCtrl> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_DischargeFXConstructor";
  static constexpr std::int32_t kVersion = 1;
  // The library's bolt pictures, by dischargeKind nonzero and zero.
  static constexpr std::int64_t kBoltPicture = 95;
  static constexpr std::int64_t kSecondBoltPicture = 98;

  // One segment of a path.
  struct PathPoint {
    base::Vector3 midpoint;
    base::Vector3 direction{1, 0, 0};  // unit length
    base::Vector3 normal{0, -1, 0};    // unit length
    float length = 0;
  };

  DS_DischargeFXConstructor();

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
  // The glow's pictures with the texture link set to the library's bolt picture.
  void LoadEffect() override;
  // The path step: a new path every 0.1 units of animation time. Only the frame move calls it.
  bool Slot17(DS_ABRender* layer) override;

  // A new random chain of path.size() segments from startPoint to endPoint.
  void BuildPath(std::vector<PathPoint>& path) const;

  MediaParamT<base::Vector3> startPoint;
  MediaParamT<base::Vector3> endPoint;
  UINTSclaleTo<float> jitter{50, 0.01f};
  MediaParamT<std::uint32_t> dischargeKind{1};
  UINTSclaleTo<float> flickerInterval{100, -0.001f, 0.1f};  // seconds
  UINTSclaleTo<float> pathSpeed{50, 0.1f};

  std::vector<PathPoint> pathA;   // the old path
  std::vector<PathPoint> pathB;   // the new path
  float timeBase = 0;             // animationTime of the last path switch
  std::size_t particleIndex = 0;  // the sprite being updated in this frame
};
