// 4x4 float matrix with the Direct3D conventions: row vectors (v' = v x M), so in A x B the
// transform A applies first; translation sits in the fourth row. The builders below produce
// the same matrices as the D3DX functions of the same names.
#pragma once

#include <optional>

#include "base/Vector.h"

namespace base {

struct Matrix {
  float m[4][4] = {};

  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }

  friend bool operator==(const Matrix&, const Matrix&) = default;
  friend Matrix operator*(const Matrix& a, const Matrix& b);
};

Matrix MatrixIdentity();
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
// Rotations by an angle in radians, clockwise when looking along the axis towards the origin.
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);

// Nothing when the matrix is singular.
std::optional<Matrix> MatrixInverse(const Matrix& matrix);

// Left-handed view matrix looking from eye towards at.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
// Left-handed perspective projection; fovY is the vertical field of view in radians.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// Orthographic projections of the box [left, right] x [bottom, top] x [zNear, zFar].
Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix MatrixOrthoOffCenterRH(float left, float right, float bottom, float top, float zNear, float zFar);

// (x, y, z, 1) x M, divided by the resulting w.
Vector3 TransformCoord(const Vector3& v, const Matrix& matrix);
// (x, y, z, 0) x M: a direction, unaffected by translation.
Vector3 TransformNormal(const Vector3& v, const Matrix& matrix);
Vector4 Transform(const Vector4& v, const Matrix& matrix);

}  // namespace base
