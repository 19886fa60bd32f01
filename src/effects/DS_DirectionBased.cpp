// The direction of a direction-based effect and its stored part.
#include "effects/DS_DirectionBased.h"

#include "base/Matrix.h"
#include "effects/EffectMath.h"
#include "parameters/ParamFields.h"

// Keeps the direction vector in step with the angle. Both constructors attach the listener to this
// object's own angle and compute the direction at once. Reading stored fields recomputes it after
// the angle is read, because the stored part holds strength and angle but no direction.
DS_DirectionBased::DS_DirectionBased(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor,
                                     std::uint32_t strengthStored, float strengthFactor)
    : DS_FX_Constructor(effectId, speedStored, speedFactor), strength(strengthStored, strengthFactor) {
  angleListener_.Attach(&angle);
  UpdateDirection();
}

DS_DirectionBased::DS_DirectionBased(const DS_DirectionBased& other)
    : DS_FX_Constructor(other), strength(other.strength), angle(other.angle) {
  angleListener_.Attach(&angle);
  UpdateDirection();
}

void DS_DirectionBased::UpdateDirection() {
  // For example, an angle of 90 turns (1, 0, 0, 0) by 270 degrees about z.
  direction = effects::TurnedX(360.0f - static_cast<float>(angle.Value()), 1.0f);
}

void DS_DirectionBased::DescribeDirectionFields(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "strength", strength, Assign::Notify);
        parameters::DescribeParam(fields, "angle", angle, Assign::Notify);
        if (fields.Reading()) UpdateDirection();
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}
