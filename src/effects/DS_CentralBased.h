// Effects around a centre point in picture pixels (by default the picture's middle when the
// effect is made).
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "effects/DS_FX_Constructor.h"

class DS_CentralBased : public DS_FX_Constructor {
 public:
  static constexpr document::BasePart kPart{u"DS_CentralBased", 1};

  DS_CentralBased(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor);
  DS_CentralBased(const DS_CentralBased& other) = default;

  // This level's fields (the body of its part kPart), then the effect base's part.
  void DescribeCentreFields(FieldVisitor& fields);

  MediaParamT<base::Vector3> centre;

 protected:
  // The centre as a fraction of the picture frame's size (W, H; 1 when unknown).
  std::array<float, 2> CentreFraction() const;
  // The centre variant of the common draw: "Scale" (aspect / s, 1 / s, s / aspect, s), "Center",
  // "Mask", "Background" and the technique; no draw.
  void SetCentreParameters(DS_ABRender& layer);
};
