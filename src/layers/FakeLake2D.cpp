// The lake layer's stored fields.
#include "layers/FakeLake2D.h"

#include "base/GuidGenerator.h"
#include "parameters/ParamFields.h"

FakeLake2D::FakeLake2D() {
  // Each new lake gets a fresh guid for its mask key. Reading stored data replaces it.
  key.guid = base::NewGuid();
}

void FakeLake2D::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  using parameters::DescribeParam;
  // The ripple, colour and size fields exist only from version 2 on. Older data keeps the
  // defaults.
  if (fields.Version() >= 2) {
    DescribeParam(fields, "rippleScale", rippleScale, Assign::Notify);
    DescribeParam(fields, "speed", speed, Assign::Notify);
    DescribeParam(fields, "lakeFraction", lakeFraction, Assign::Notify);
    DescribeParam(fields, "gradientAlpha", gradientAlpha, Assign::Notify);
    DescribeParam(fields, "tintAlpha", tintAlpha, Assign::Notify);
    DescribeParam(fields, "horizonFade", horizonFade, Assign::Notify);
    DescribeParam(fields, "normalAmplitude", normalAmplitude, Assign::Direct);
    DescribeParam(fields, "hazeHeight", hazeHeight, Assign::Direct);
    // reflectionSize goes through an unsigned value and color through a signed one. The casts
    // change the type, not the value's bits.
    auto size = static_cast<std::uint32_t>(reflectionSize.Value());
    fields.ULong("reflectionSize", size);
    if (fields.Reading()) reflectionSize.SetValueQuietly(static_cast<int>(size));
    auto stored = static_cast<std::int32_t>(color.Value());
    fields.Int("color", stored);
    if (fields.Reading()) color.SetValueQuietly(static_cast<std::uint32_t>(stored));
  }
  // The key is stored as the formatted guid, its name and its flag. When reading, the key is
  // rebuilt from all three with FromStored, after name and flag have been read straight into it.
  base::ds_string guid = base::FormatGuid(key.guid);
  fields.String("maskGuid", guid);
  fields.String("maskName", key.name);
  fields.Bool("maskFlag", key.flag);
  if (fields.Reading()) key = MaskKey::FromStored(guid, key.name, key.flag);
  DescribeLayerPart(fields);
}
