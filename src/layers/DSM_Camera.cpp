// The camera's stored fields.
#include "layers/DSM_Camera.h"

#include <algorithm>

#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

using parameters::Assign;
using parameters::DescribeParam;

void DSM_Camera::Describe(FieldVisitor& fields) {
  // Motion is written straight into its parameter, with no notification.
  DescribeParam(fields, "motion", motion, Assign::Direct);
  // Zoom and speed go through their parameters so that their derived values follow.
  DescribeParam<std::uint32_t>(fields, "zoom", zoom, Assign::Notify);
  DescribeParam<std::uint32_t>(fields, "speed", speed, Assign::Notify);
  // Version-1 records carry no border link, so reading one leaves the link as it was.
  if (fields.Version() >= 2) resources::DescribeLink(fields, "borderLink", borderLink);
}

void DSM_Camera::CopySettingsFrom(const DSM_Camera& other) {
  motion.SetValueQuietly(other.motion.Value());
  // Zoom and speed go through SetValue, unlike the other settings, which are set quietly.
  zoom.SetValue(other.zoom.Value(), nullptr);
  speed.SetValue(other.speed.Value(), nullptr);
  running.SetValueQuietly(other.running.Value());
  borderLink.SetKeyQuietly(other.borderLink.Key());
  // All six drift slots are copied too, so the copy resumes the same segment at the same point.
  std::copy(std::begin(other.motionState), std::end(other.motionState), std::begin(motionState));
}
