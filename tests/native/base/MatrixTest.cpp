// Matrix builders and products against values worked out by hand with the row-vector rules.
#include "base/Matrix.h"

#include <gtest/gtest.h>

#include <numbers>

namespace base {
namespace {

// A float pi, so that kPi / 2 reaches the rotation and perspective builders as a float angle.
// cos(kPi / 2) is then only near zero, which is why every comparison here uses a tolerance.
constexpr float kPi = std::numbers::pi_v<float>;

// Compares all sixteen elements with an absolute tolerance of 1e-5 and names the failing cell. A
// name comes from SCOPED_TRACE at the call site.
void ExpectNear(const Matrix& expected, const Matrix& actual) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(expected(row, column), actual(row, column), 1e-5f)
          << "at (" << row << ", " << column << ")";
    }
  }
}

// Expects exactly sixteen values, given row by row: values 0..3 form row 0 and values 12..14 form
// row 3. Row 3 is where the translation builders put their offsets under the row-vector rules.
Matrix Rows(std::initializer_list<float> values) {
  Matrix matrix;
  auto it = values.begin();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) matrix(row, column) = *it++;
  }
  return matrix;
}

// The same tolerance for vectors, checked one component at a time so a failure shows which axis is
// off.
void ExpectNear(const Vector3& expected, const Vector3& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-5f);
  EXPECT_NEAR(expected.y, actual.y, 1e-5f);
  EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

struct BuilderCase {
  const char* name;
  Matrix actual;
  Matrix expected;
};

// Each expected matrix is written with Rows. For example, the translation (2, -3, 4) sits in the
// bottom row, and the x rotation puts sin into element (1, 2).
TEST(Matrix, BuildersMatchHandComputedValues) {
  const BuilderCase cases[] = {
      {"identity", MatrixIdentity(), Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
      {"translation", MatrixTranslation(2, -3, 4), Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, -3, 4, 1})},
      {"scaling", MatrixScaling(2, 3, 4), Rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})},
      {"rotation x 90", MatrixRotationX(kPi / 2), Rows({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1})},
      {"rotation y 90", MatrixRotationY(kPi / 2), Rows({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1})},
      {"rotation z 90", MatrixRotationZ(kPi / 2), Rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
      // Looking from (0, 0, -5) at the origin: only the translation along z changes.
      {"look-at along z", MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0}),
       Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1})},
      // Looking from (3, 0, 0) towards -x: x axis = up x z = (0,1,0) x (-1,0,0) = (0,0,1).
      {"look-at along -x", MatrixLookAtLH({3, 0, 0}, {0, 0, 0}, {0, 1, 0}),
       Rows({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 3, 1})},
      // 90 degrees, aspect 2, near 1, far 3: yScale 1, xScale 0.5, zf/(zf-zn) 1.5, -zn*zf/(zf-zn) -1.5.
      {"perspective", MatrixPerspectiveFovLH(kPi / 2, 2, 1, 3),
       Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0})},
      // Box x 0..800, y 600..0 (y down), z 0..1.
      {"ortho off-centre LH", MatrixOrthoOffCenterLH(0, 800, 600, 0, 0, 1),
       Rows({2.0f / 800, 0, 0, 0, 0, -2.0f / 600, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1})},
      {"ortho off-centre RH", MatrixOrthoOffCenterRH(-2, 2, -1, 1, 1, 5),
       Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.25f, 0, 0, 0, -0.25f, 1})},
  };
  // Loops over every case; ExpectNear on its own would report only a cell, so the trace adds the
  // case name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.expected, c.actual);
  }
}

// With row vectors, v * (A * B) equals (v * A) * B, so the left operand is applied to the point
// first.
TEST(Matrix, ProductAppliesLeftOperandFirst) {
  // Scale by 2, then move by (1, 0, 0): (1, 1, 1) goes to (3, 2, 2). The other order gives (4, 2, 2).
  const Matrix scaleThenMove = MatrixScaling(2, 2, 2) * MatrixTranslation(1, 0, 0);
  const Matrix moveThenScale = MatrixTranslation(1, 0, 0) * MatrixScaling(2, 2, 2);
  ExpectNear({3, 2, 2}, TransformCoord({1, 1, 1}, scaleThenMove));
  ExpectNear({4, 2, 2}, TransformCoord({1, 1, 1}, moveThenScale));

  // A sequential matrix, so every element in the product shows which source column it came from.
  const Matrix a = Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // Column j of a * b is a times column j of b. Column 0 of b has its 1 in row 1, so column 0 of
  // the product is column 1 of a: row 0 gives 2.
  const Matrix b = Rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0});
  // B swaps columns 0/1 and 2/3.
  ExpectNear(Rows({2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15}), a * b);
}

TEST(Matrix, TransformsPointsDirectionsAndFourVectors) {
  // Rotates first, then moves by (10, 20, 30), following the left-first rule.
  const Matrix m = MatrixRotationZ(kPi / 2) * MatrixTranslation(10, 20, 30);
  // Rotating (1, 0, 0) by 90 degrees about z gives (0, 1, 0).
  ExpectNear({10, 21, 30}, TransformCoord({1, 0, 0}, m));
  // TransformNormal leaves out the translation row, so the direction only turns.
  ExpectNear({0, 1, 0}, TransformNormal({1, 0, 0}, m));

  // Element (2, 3) = 1 and (3, 3) = 0 copy z into w. Transform returns all four components with no
  // divide: w = 3.
  const Vector4 v = Transform({1, 2, 3, 1}, Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ((Vector4{1, 2, 3, 3}), v);

  // The perspective divide: a point on the far plane lands at depth 1, on the near plane at 0.
  const Matrix projection = MatrixPerspectiveFovLH(kPi / 2, 1, 1, 3);
  // TransformCoord divides by w. With zn 1, zf 3 and aspect 1, z' = 1.5z - 1.5 and w = z. At z = 3
  // that is 3 / 3 = 1; at z = 1 it is 0 / 1 = 0.
  EXPECT_NEAR(1.0f, TransformCoord({0, 0, 3}, projection).z, 1e-6f);
  EXPECT_NEAR(0.0f, TransformCoord({0, 0, 1}, projection).z, 1e-6f);
  // xScale and yScale are 1 at 90 degrees and aspect 1, so x' = 1.5 / 3 = 0.5. y keeps its sign:
  // -0.5.
  ExpectNear({0.5f, -0.5f, 1}, TransformCoord({1.5f, -1.5f, 3}, projection));
}

TEST(Matrix, InverseUndoesTheTransformAndRefusesSingularMatrices) {
  // No scale factor is zero, so the product is invertible. Both product orders are checked below.
  const Matrix m = MatrixScaling(2, 4, 0.5f) * MatrixRotationY(0.7f) * MatrixTranslation(3, -1, 8);
  const auto inverse = MatrixInverse(m);
  ASSERT_TRUE(inverse.has_value());
  ExpectNear(MatrixIdentity(), m * *inverse);
  ExpectNear(MatrixIdentity(), *inverse * m);

  const auto translationInverse = MatrixInverse(MatrixTranslation(1, 2, 3));
  ASSERT_TRUE(translationInverse.has_value());
  // Undoing a translation is the opposite translation.
  ExpectNear(MatrixTranslation(-1, -2, -3), *translationInverse);

  // A zero scale factor gives a zero determinant, so no matrix comes back. The value-initialised
  // Matrix is refused as well, so it is not the identity.
  EXPECT_FALSE(MatrixInverse(MatrixScaling(1, 0, 1)).has_value());
  EXPECT_FALSE(MatrixInverse(Matrix{}).has_value());
}

}  // namespace
}  // namespace base
