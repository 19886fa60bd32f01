// Effects that act along a direction: a strength and an angle in degrees, from which the
// direction vector follows (counter-clockwise on screen in the picture's y-down space).
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "effects/DS_FX_Constructor.h"
#include "parameters/DS_FunLightCtrl2.h"

class DS_DirectionBased : public DS_FX_Constructor {
 public:
  static constexpr document::BasePart kPart{u"DS_DirectionBased", 1};

  DS_DirectionBased(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor,
                    std::uint32_t strengthStored, float strengthFactor);
  // The copy computes its direction and listens to its own angle.
  DS_DirectionBased(const DS_DirectionBased& other);

  // (1, 0, 0, 0) turned about z by (360 - angle) degrees.
  void UpdateDirection();

  // This level's fields (the body of its part kPart), then the effect base's part.
  void DescribeDirectionFields(FieldVisitor& fields);

  UINTSclaleTo<float> strength;
  MediaParamT<std::uint32_t> angle{0};
  base::Vector4 direction{1, 0, 0, 0};

 private:
  DS_FunLightCtrl2<DS_DirectionBased> angleListener_{this, &DS_DirectionBased::UpdateDirection};
};
