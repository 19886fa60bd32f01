// The layer's stored fields.
#include "layers/DS_2D_Light.h"

#include "resources/LinkFields.h"

void DS_2D_Light::Describe(FieldVisitor& fields) {
  // A version-1 layer keeps the default picture, a version-2 layer the default camera.
  if (fields.Version() >= 2) resources::DescribeLink(fields, "picture", pictureLink);
  if (fields.Version() >= 3) {
    fields.BeginGroup("camera");
    if (fields.Reading()) {
      // Read into a fresh camera whose settings are then taken over, as stored cameras are.
      DSM_Camera stored;
      stored.CopySettingsFrom(camera);
      document::DescribeRecord(fields, stored);
      camera.CopySettingsFrom(stored);
    } else {
      document::DescribeRecord(fields, camera);
    }
    fields.EndGroup();
  }
}

void DS_2D_Light::DescribeLayerPart(FieldVisitor& fields) {
  document::DescribeBasePart(fields, {kClassName, kVersion}, [&] { DS_2D_Light::Describe(fields); });
}
