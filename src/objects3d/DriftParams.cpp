// The drift directions from the stored angle.
#include "objects3d/DriftParams.h"

#include "base/Matrix.h"

namespace {

constexpr float kDegrees = 2 * 3.1415927f / 360;

// (1, 0, 0, 0) turned about z, y negated for the picture's downward y.
base::Vector3 PictureDirection(float degrees) {
  const base::Vector4 turned = base::Transform({1, 0, 0, 0}, base::MatrixRotationZ(degrees * kDegrees));
  return {turned.x, -turned.y, turned.z};
}

}  // namespace

void DriftParams::SetDirection(std::int32_t degrees) {
  direction = degrees;
  d0 = PictureDirection(static_cast<float>(degrees));
  d1 = PictureDirection(static_cast<float>(degrees) + 90);
}
