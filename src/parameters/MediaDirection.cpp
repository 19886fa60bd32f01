// Rotated axes of a direction parameter.
#include "parameters/MediaDirection.h"

#include "base/Matrix.h"

namespace {

constexpr float kPi = 3.1415927f;

// Converts degrees to radians for the z rotation, so 180 gives kPi and 90 gives about 1.5708.
base::Matrix Rotation(unsigned int degrees) {
  return base::MatrixRotationZ(static_cast<float>(degrees) * kPi / 180.0f);
}

}  // namespace

// The unit x vector, rotated by the angle the parameter holds now.
base::Vector4 MediaDirection::AxisX() const {
  return base::Transform({1, 0, 0, 0}, Rotation(Value()));
}

base::Vector4 MediaDirection::AxisY() const {
  return base::Transform({0, 1, 0, 0}, Rotation(Value()));
}
