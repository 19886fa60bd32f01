// The water-ring layer's stored fields.
#include "layers/DS_WaterRingLight.h"

#include "parameters/ParamFields.h"

void DS_WaterRingLight::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  using parameters::DescribeParam;
  // The version-2 fields, from waveSpeed to specularPower, are read or written only when the
  // stored data is version 2 or later. Older data leaves these members at their defaults.
  if (fields.Version() >= 2) {
    DescribeParam(fields, "waveSpeed", waveSpeed, Assign::Direct);
    DescribeParam(fields, "depthResolution", depthResolution, Assign::Direct);
    DescribeParam(fields, "resolution", resolution, Assign::Direct);
    DescribeParam(fields, "dropStrength", dropStrength, Assign::Direct);
    DescribeParam(fields, "calmness", calmness, Assign::Direct);
    DescribeParam(fields, "refraction", refraction, Assign::Direct);
    DescribeParam(fields, "ringRate", ringRate, Assign::Notify);
    DescribeParam(fields, "specular", specular, Assign::Notify);
    DescribeParam(fields, "specularPower", specularPower, Assign::Notify);
  }
  // asEffect is stored as an unsigned 32-bit value. The current value goes out when writing. When
  // reading, the stored value is cast back to int and set with SetValueQuietly rather than by
  // ordinary assignment.
  auto effect = static_cast<std::uint32_t>(asEffect.Value());
  fields.ULong("asEffect", effect);
  if (fields.Reading()) asEffect.SetValueQuietly(static_cast<int>(effect));
  DescribeLayerPart(fields);
}
