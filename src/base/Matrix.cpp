// Matrix builders and products with the Direct3D row-vector conventions.
#include "base/Matrix.h"

#include <cmath>

namespace base {

// Entry (row, column) is a's row dotted with b's column; with row vectors v x (a x b) equals (v x
// a) x b.
Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      product.m[row][column] = sum;
    }
  }
  return product;
}

// Matrix members start at zero, so only the diagonal needs setting.
Matrix MatrixIdentity() {
  Matrix identity;
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
  return identity;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix translation = MatrixIdentity();
  // A row vector (x, y, z, 1) picks up the fourth row through its w of 1; (0, 0, 0, 1) maps to (x,
  // y, z, 1).
  translation.m[3][0] = x;
  translation.m[3][1] = y;
  translation.m[3][2] = z;
  return translation;
}

Matrix MatrixScaling(float x, float y, float z) {
  Matrix scaling;
  scaling.m[0][0] = x;
  scaling.m[1][1] = y;
  scaling.m[2][2] = z;
  // Set by hand because a fresh Matrix is all zero, not the identity.
  scaling.m[3][3] = 1;
  return scaling;
}

Matrix MatrixRotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix rotation = MatrixIdentity();
  // With row vectors (0, 1, 0) maps to (0, c, s): at angle pi/2 the y axis turns into z.
  rotation.m[1][1] = c;
  rotation.m[1][2] = s;
  rotation.m[2][1] = -s;
  rotation.m[2][2] = c;
  return rotation;
}

Matrix MatrixRotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix rotation = MatrixIdentity();
  // (1, 0, 0) maps to (c, 0, -s): at pi/2 the x axis turns into -z.
  rotation.m[0][0] = c;
  rotation.m[0][2] = -s;
  rotation.m[2][0] = s;
  rotation.m[2][2] = c;
  return rotation;
}

Matrix MatrixRotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Matrix rotation = MatrixIdentity();
  // (1, 0, 0) maps to (c, s, 0): at pi/2 the x axis turns into y.
  rotation.m[0][0] = c;
  rotation.m[0][1] = s;
  rotation.m[1][0] = -s;
  rotation.m[1][1] = c;
  return rotation;
}

namespace {

// Determinant of the 3x3 matrix left after removing one row and one column.
float Minor(const Matrix& a, int skipRow, int skipColumn) {
  float r[3][3];
  // i and j count only the kept rows and columns, packing the remaining nine entries into r in
  // order.
  for (int row = 0, i = 0; row < 4; ++row) {
    if (row == skipRow) continue;
    for (int column = 0, j = 0; column < 4; ++column) {
      if (column == skipColumn) continue;
      r[i][j++] = a.m[row][column];
    }
    ++i;
  }
  return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
         r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
         r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

}  // namespace

std::optional<Matrix> MatrixInverse(const Matrix& matrix) {
  Matrix cofactors;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The checkerboard sign turns each minor into its cofactor.
      const float sign = (row + column) % 2 == 0 ? 1.0f : -1.0f;
      cofactors.m[row][column] = sign * Minor(matrix, row, column);
    }
  }
  float determinant = 0;
  // Expansion along row 0 reuses the cofactors already computed instead of a separate determinant
  // pass.
  for (int column = 0; column < 4; ++column) determinant += matrix.m[0][column] * cofactors.m[0][column];
  // An exact zero or an overflowing determinant gives nullopt; a nearly singular matrix is still
  // inverted.
  if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;

  // The inverse is the transposed cofactor matrix over the determinant.
  Matrix inverse;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      inverse.m[row][column] = cofactors.m[column][row] / determinant;
  }
  return inverse;
}

Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  // If at equals eye, or up is parallel to the view direction, Normalize returns zero vectors and
  // the view's axes collapse to zero.
  const Vector3 zAxis = Normalize(at - eye);
  const Vector3 xAxis = Normalize(Cross(up, zAxis));
  // zAxis and xAxis are unit and perpendicular, so their cross product is already unit length.
  const Vector3 yAxis = Cross(zAxis, xAxis);
  Matrix view = MatrixIdentity();
  const Vector3 axes[3] = {xAxis, yAxis, zAxis};
  for (int column = 0; column < 3; ++column) {
    view.m[0][column] = axes[column].x;
    view.m[1][column] = axes[column].y;
    view.m[2][column] = axes[column].z;
    // The fourth row subtracts each axis's projection of eye, so eye itself maps to the origin.
    view.m[3][column] = -Dot(axes[column], eye);
  }
  return view;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  // For fovY = pi/2, tan(pi/4) is 1 and yScale is 1.
  const float yScale = 1.0f / std::tan(fovY / 2);
  Matrix projection;
  projection.m[0][0] = yScale / aspect;
  projection.m[1][1] = yScale;
  // After the divide by w, view z = zNear gives depth 0 and z = zFar gives zFar(zFar -
  // zNear)/(zFar - zNear)/zFar = 1.
  projection.m[2][2] = zFar / (zFar - zNear);
  // Copies view z into w for the perspective divide.
  projection.m[2][3] = 1;
  projection.m[3][2] = -zNear * zFar / (zFar - zNear);
  return projection;
}

Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix projection = MatrixIdentity();
  // x = left gives 2left/(right - left) + (left + right)/(left - right) = -1; x = right gives 1.
  projection.m[0][0] = 2 / (right - left);
  projection.m[1][1] = 2 / (top - bottom);
  projection.m[2][2] = 1 / (zFar - zNear);
  projection.m[3][0] = (left + right) / (left - right);
  projection.m[3][1] = (top + bottom) / (bottom - top);
  // z = zNear gives 0 and z = zFar gives (zFar - zNear)/(zFar - zNear) = 1.
  projection.m[3][2] = zNear / (zNear - zFar);
  return projection;
}

Matrix MatrixOrthoOffCenterRH(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix projection = MatrixOrthoOffCenterLH(left, right, bottom, top, zNear, zFar);
  // With m[3][2] kept, z = -zNear maps to 0 and z = -zFar to 1: the box lies along negative z.
  projection.m[2][2] = 1 / (zNear - zFar);
  return projection;
}

Vector4 Transform(const Vector4& v, const Matrix& matrix) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4] = {};
  for (int column = 0; column < 4; ++column) {
    for (int k = 0; k < 4; ++k) out[column] += in[k] * matrix.m[k][column];
  }
  return {out[0], out[1], out[2], out[3]};
}

Vector3 TransformCoord(const Vector3& v, const Matrix& matrix) {
  const Vector4 result = Transform({v.x, v.y, v.z, 1}, matrix);
  // Under an affine matrix w stays 1 and the divide changes nothing; after a perspective
  // projection it is the divide by view depth.
  return {result.x / result.w, result.y / result.w, result.z / result.w};
}

Vector3 TransformNormal(const Vector3& v, const Matrix& matrix) {
  // A w of 0 cancels the fourth row, so translation drops out.
  const Vector4 result = Transform({v.x, v.y, v.z, 0}, matrix);
  return {result.x, result.y, result.z};
}

}  // namespace base
