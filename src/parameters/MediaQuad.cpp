// Corners of a quad from a centre and a size.
#include "parameters/MediaQuad.h"

void MediaQuad::SetFromCenter(const base::Vector3& center, float width, float height) {
  // With a width of 10 around a centre at x 5, the left corners land at x 0 and the right corners
  // at x 10.
  const float halfWidth = width / 2;
  const float halfHeight = height / 2;
  // Each corner gets a null source, and it tells its observers only if its point moved. Observers
  // of an earlier corner hear of the change before the later corners move.
  corners[0].SetValue({center.x - halfWidth, center.y - halfHeight, center.z}, nullptr);
  corners[1].SetValue({center.x - halfWidth, center.y + halfHeight, center.z}, nullptr);
  corners[2].SetValue({center.x + halfWidth, center.y - halfHeight, center.z}, nullptr);
  corners[3].SetValue({center.x + halfWidth, center.y + halfHeight, center.z}, nullptr);
}
