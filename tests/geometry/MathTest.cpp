// The math library against GLM and GLU as independent peers, and its own defined results for
// degenerate inputs.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <random>

#include "geometry/Frustum.h"
#include "geometry/Matrix4.h"
#include "geometry/Plane.h"
#include "geometry/Vector.h"

namespace {

// Checks the matrix, vector, plane and frustum code by computing each result a second way and
// comparing: through GLM, GLU, a plain float product or values worked out by hand. Matrices pass
// to GLM unchanged because both sides store columns one after another. Tolerances follow the
// rounding to be expected, and exact comparisons mark results that must be copied, kept or rounded
// in one definite way. Degenerate inputs such as singular matrices, zero divisors and bad indices
// have fixed results here that callers may rely on.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

glm::mat4 ToGlm(const Matrix4& m) {
  return glm::make_mat4(m.m);
}  // both column-major

void ExpectNear(const Matrix4& ours, const glm::mat4& theirs, float tolerance) {
  const float* t = glm::value_ptr(theirs);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours.m[i], t[i], tolerance) << "element " << i;
}

void ExpectNear(const Matrix4& a, const Matrix4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// Elements lie in -3..3. An affine matrix has the bottom row (0, 0, 0, 1), which in column order
// is elements 3, 7, 11 and 15.
Matrix4 RandomMatrix(std::mt19937& random, bool affine) {
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  Matrix4 m;
  for (float& e : m.m) e = value(random);
  if (affine) {
    m.m[3] = m.m[7] = m.m[11] = 0.0f;
    m.m[15] = 1.0f;
  }
  return m;
}

// Row r, column c of a·b summed in the plain order, all in float.
Matrix4 PlainProduct(const Matrix4& a, const Matrix4& b) {
  Matrix4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      // Element 4 * k + r is row r of column k, so this runs along row r of a and down column c of
      // b.
      for (int k = 0; k < 4; ++k) sum += a.m[4 * k + r] * b.m[4 * c + k];
      out.m[4 * c + r] = sum;
    }
  return out;
}

// Steps through neighbouring floats by adding to the bit pattern. This moves upwards only for
// positive values; for a negative value the same addition moves away from zero.
float UlpsAbove(float value, int ulps) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bits += ulps;
  std::memcpy(&value, &bits, sizeof bits);
  return value;
}

// Rotates first and then moves. The result has no scaling, which the rigid inverse needs, since it
// can then transpose the rotation instead of solving for it.
Matrix4 RigidMatrix(float degrees, const Vector3& axis, const Vector3& translation) {
  Matrix4 rotation, move, rigid;
  rotation.SetRotationAxis(degrees, axis);
  move.SetTranslation(translation);
  return Matrix4::Multiply(move, rotation, rigid);
}

}  // namespace

// ---- Products ----

TEST(Matrix4Product, EveryAffineCombinationAgreesWithThePlainProduct) {
  // A fixed seed repeats the same matrices on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  struct Case {
    bool affineA, affineB;
  };
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    for (int trial = 0; trial < 20; ++trial) {
      Matrix4 a = RandomMatrix(random, c.affineA), b = RandomMatrix(random, c.affineB);
      Matrix4 product;
      Matrix4::Multiply(a, b, product);
      ExpectNear(product, PlainProduct(a, b), 1e-5f);
      ExpectNear(product, ToGlm(a) * ToGlm(b), 1e-5f);
      if (c.affineA && c.affineB) {
        // Two affine factors must give an exact bottom row, not merely one within 1e-5, because
        // later products may treat the matrix as affine only if these elements match exactly.
        EXPECT_EQ(product.m[3], 0.0f);
        EXPECT_EQ(product.m[7], 0.0f);
        EXPECT_EQ(product.m[11], 0.0f);
        EXPECT_EQ(product.m[15], 1.0f);
      } else if (c.affineA) {
        // With only a affine, its bottom row picks out the bottom row of b, so those four elements
        // must come through unrounded.
        for (int col = 0; col < 4; ++col) EXPECT_EQ(product.m[4 * col + 3], b.m[4 * col + 3]);
      }
    }
  }
}

TEST(Matrix4Product, InPlaceAppliesTheArgumentFirst) {
  Matrix4 move, turn;
  move.SetTranslation(Vector3(5.0f, 0.0f, 0.0f));
  turn.SetRotationZ(90.0f);
  move.MultiplyInPlace(turn);  // turn, then move
  Vector3 p;
  // The point (1, 0, 0) turns to (0, 1, 0) and then moves to (5, 1, 0). The other order would move
  // it to (6, 0, 0) and turn that to (0, 6, 0).
  move.TransformPoint(Vector3(1.0f, 0.0f, 0.0f), p);
  EXPECT_NEAR(p.x, 5.0f, 1e-6f);
  EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

TEST(Matrix4Product, TransformKeepsWOfAffineMatricesAndUsesTheBottomRowOtherwise) {
  Matrix4 affine;
  affine.SetTranslation(Vector3(1.0f, 2.0f, 3.0f));
  Vector4 out;
  affine.Transform(Vector4(1.0f, 1.0f, 1.0f, 0.25f), out);
  // The translation is weighted by w: x is 1 + 1 * 0.25 = 1.25, y is 1 + 2 * 0.25 = 1.5. These
  // sums are exact in binary, so equality can be asked for.
  EXPECT_EQ(out, Vector4(1.25f, 1.5f, 1.75f, 0.25f));
  Matrix4 projection;
  projection.SetPerspective(30.0f, 1.5f, 0.2f, 100.0f);
  glm::vec4 theirs = ToGlm(projection) * glm::vec4(1.0f, 2.0f, -3.0f, 1.0f);
  projection.Transform(Vector4(1.0f, 2.0f, -3.0f, 1.0f), out);
  // The bottom row of a projection is (0, 0, -1, 0), so w becomes -z, here 3, and not the 1 that
  // went in.
  EXPECT_NEAR(out.w, theirs.w, 1e-6f);
  EXPECT_NEAR(out.z, theirs.z, 1e-5f);
}

// ---- Inverses ----

TEST(Matrix4Inverse, AgreesWithGlmAndUndoesTheMatrix) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 50; ++trial) {
    // Even trials are affine and odd ones general, which gives each kind 25 matrices.
    Matrix4 m = RandomMatrix(random, trial % 2 == 0);
    Matrix4 inverse, product;
    m.Inverse(inverse);
    glm::mat4 theirs = glm::inverse(ToGlm(m));
    float scale = 1.0f;
    // A nearly singular matrix has large elements in its inverse, and their rounding errors grow
    // with them. The tolerance therefore scales with the largest element, but starts at 1 so that
    // small inverses aren't held to less than the base tolerance.
    for (int i = 0; i < 16; ++i) scale = std::max(scale, std::fabs(glm::value_ptr(theirs)[i]));
    ExpectNear(inverse, theirs, 1e-4f * scale);
    ExpectNear(Matrix4::Multiply(m, inverse, product), Matrix4(), 1e-3f * scale);
    Matrix4 inverseTranspose, transposed;
    m.InverseTranspose(inverseTranspose);
    // Tolerance 0 asks for equal values: the combined call must match inverting and then
    // transposing to the last bit.
    ExpectNear(inverseTranspose, inverse.Transpose(transposed), 0.0f);
  }
}

TEST(Matrix4Inverse, SingularMatricesGiveTheIdentity) {
  Matrix4 zeroRow;
  // Set takes its values column by column, so the second number of each group of four belongs to
  // row 1.
  zeroRow.Set(1, 0, 2, 3, 4, 0, 5, 6, 7, 0, 8, 9, 1, 0, 2, 3);  // row 1 all zero
  Matrix4 inverse;
  // A default-constructed Matrix4 is the identity, the defined answer when there is no inverse;
  // the in-place Invert below follows the same rule.
  EXPECT_TRUE(zeroRow.Inverse(inverse).Equals(Matrix4()));
  Matrix4 zero;
  zero.SetZero().Invert();
  EXPECT_TRUE(zero.Equals(Matrix4()));
}

TEST(Matrix4Inverse, RigidInverseMatchesTheGeneralInverse) {
  Matrix4 rigid = RigidMatrix(37.0f, Vector3(1.0f, 2.0f, -0.5f), Vector3(4.0f, -7.0f, 2.5f));
  Matrix4 general, fast, fastTransposed, transposed;
  rigid.Inverse(general);
  rigid.RigidInverse(fast);
  ExpectNear(fast, general, 1e-5f);
  rigid.RigidInverseTransposed(fastTransposed);
  ExpectNear(fastTransposed, fast.Transpose(transposed), 0.0f);
  // Transposing puts the inverse's translation into the bottom row: element 12 is row 0, column 3,
  // and lands in element 3.
  EXPECT_EQ(fastTransposed.m[3], fast.m[12]);
  Matrix4 inPlace = rigid;
  EXPECT_TRUE(inPlace.RigidInverseInPlace().Equals(fast));
}

// ---- Projections ----

TEST(Matrix4Projection, FrustumWithInfiniteAndFiniteFarPlanes) {
  Matrix4 infinite;
  // A far value of -1 asks for a far plane at infinity. Elements 10 and 14 then become -0.999 and
  // -2 * near * 0.999 = -1.998 instead of depending on a far distance.
  infinite.SetFrustum(-1, 1, -1, 1, 1, -1);
  EXPECT_FLOAT_EQ(infinite.m[10], -0.999f);
  EXPECT_FLOAT_EQ(infinite.m[14], -1.998f);
  EXPECT_EQ(infinite.m[11], -1.0f);
  EXPECT_EQ(infinite.m[15], 0.0f);
  Matrix4 finite;
  finite.SetFrustum(-1, 1, -1, 1, 1, 100);
  EXPECT_FLOAT_EQ(finite.m[10], -101.0f / 99.0f);
  ExpectNear(finite, glm::frustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 100.0f), 1e-6f);
  Matrix4 skewed;
  // Bounds that aren't symmetric give the off-centre terms, which are zero in the cases above:
  // (0.7 - 0.3) / (0.7 + 0.3) = 0.4 across and 0.2 / 0.6 upwards.
  skewed.SetFrustum(-0.3f, 0.7f, -0.2f, 0.4f, 0.5f, 40.0f);
  ExpectNear(skewed, glm::frustum(-0.3f, 0.7f, -0.2f, 0.4f, 0.5f, 40.0f), 1e-5f);
}

TEST(Matrix4Projection, EqualBoundsGiveTheZeroMatrix) {
  Matrix4 zero;
  zero.SetZero();
  // Each row makes one pair equal: left and right, bottom and top, near and far. Each would divide
  // by zero in the usual formula.
  const float bounds[3][6] = {{1, 1, -1, 1, 1, 10}, {-1, 1, 2, 2, 1, 10}, {-1, 1, -1, 1, 3, 3}};
  for (const auto& b : bounds) {
    Matrix4 m;
    EXPECT_TRUE(m.SetFrustum(b[0], b[1], b[2], b[3], b[4], b[5]).Equals(zero));
  }
}

TEST(Matrix4Projection, PerspectiveOfTheCamera) {
  Matrix4 m;
  m.SetPerspective(30.0f, 4.0f / 3.0f, 0.2f, 2000.0f);
  // The half height at the near plane is 0.2 * tan 15° = 0.0535898, and the half width is 4/3 of
  // that, 0.0714531. The scale elements are near divided by these, about 3.73 and 2.80.
  float top = 0.2f * std::tan(15.0f * kDegreesToRadians);
  EXPECT_NEAR(top, 0.0535898f, 1e-7f);
  EXPECT_NEAR(m.m[5], 2.0f * 0.2f / (2.0f * 0.0535898f), 1e-4f);
  EXPECT_NEAR(m.m[0], 2.0f * 0.2f / (2.0f * 0.0714531f), 1e-4f);
  ExpectNear(m, glm::perspective(30.0f * kDegreesToRadians, 4.0f / 3.0f, 0.2f, 2000.0f), 1e-5f);
}

// The half angle is taken in float steps, its tangent in double and rounded once. At these
// angles this machine's float tangent lands one unit in the last place away, which would
// shift the view.
TEST(Matrix4Projection, PerspectiveTakesTheTangentInDouble) {
  const struct {
    float fovy, aspect, zNear, zFar;
  } kCases[] = {{5.95f, 1.0f, 1.0f, 100.0f},          {14.4f, 1.5f, 0.5f, 50.0f},
                {18.91f, 4.0f / 3.0f, 0.2f, 2000.0f}, {22.75f, 16.0f / 9.0f, 0.2f, 2000.0f},
                {24.07f, 4.0f / 3.0f, 0.2f, -1.0f},   {60.0f, 16.0f / 9.0f, 0.1f, 500.0f}};
  int floatDiffers = 0;
  for (const auto& c : kCases) {
    // The products must run in float and in this order, because the elements are compared exactly
    // below and another order could round differently.
    volatile float half = c.fovy * 0.017453292f * 0.5f;  // the float tangent at run time
    const float tangent = static_cast<float>(glm::tan(static_cast<double>(half)));
    if (std::tan(static_cast<float>(half)) != tangent) ++floatDiffers;
    const float top = c.zNear * tangent, right = top * c.aspect;
    glm::mat4 theirs = glm::frustum(-right, right, -top, top, c.zNear, c.zFar);
    // Only these two elements depend on the far distance, so GLM's finite result for -1 can be
    // kept for the rest and overwritten here.
    if (c.zFar == -1.0f) {  // the far plane at infinity, just inside the depth range
      theirs[2][2] = -0.999f;
      theirs[3][2] = -2.0f * c.zNear * 0.999f;
    }
    Matrix4 ours;
    ours.SetPerspective(c.fovy, c.aspect, c.zNear, c.zFar);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(ours.m[i], glm::value_ptr(theirs)[i]) << "fovy " << c.fovy << ", element " << i;
    }
  }
  // The elements have been compared by now. The skip only reports that no angle told a float
  // tangent from a double one, so the run proves less than it should.
  if (floatDiffers == 0) GTEST_SKIP() << "this machine's float tangent is exact at these angles";
}

TEST(Matrix4Projection, OrthoAgreesWithGlm) {
  Matrix4 m;
  // Bottom 480 and top 0 make y run downwards: y 0 maps to clip 1 and y 480 to -1.
  m.SetOrtho(0.0f, 640.0f, 480.0f, 0.0f, -1.0f, 1.0f);
  ExpectNear(m, glm::ortho(0.0f, 640.0f, 480.0f, 0.0f, -1.0f, 1.0f), 1e-7f);
}

// ---- Rotations ----

TEST(Matrix4Rotation, QuarterTurnsAboutTheAxes) {
  Matrix4 y, x;
  Vector3 out;
  // Positive angles are right-handed: 90 degrees about y takes +x to -z, and about x takes +y to
  // +z.
  y.SetRotationY(90.0f).RotateVector(Vector3(1, 0, 0), out);
  EXPECT_NEAR(out.x, 0.0f, 1e-7f);
  EXPECT_NEAR(out.z, -1.0f, 1e-7f);
  x.SetRotationX(90.0f).RotateVector(Vector3(0, 1, 0), out);
  EXPECT_NEAR(out.y, 0.0f, 1e-7f);
  EXPECT_NEAR(out.z, 1.0f, 1e-7f);
}

TEST(Matrix4Rotation, AxisAndEulerRotationsAgreeWithGlm) {
  struct Case {
    float degrees;
    Vector3 axis;
  };
  // The last axis isn't of unit length. GLM normalises it, so agreement shows that SetRotationAxis
  // copes with any length.
  for (Case c : {Case{30.0f, {1, 0, 0}}, Case{-75.0f, {0, 1, 0}}, Case{200.0f, {0, 0, 1}},
                 Case{47.5f, {1, -2, 3}}}) {
    Matrix4 m;
    m.SetRotationAxis(c.degrees, c.axis);
    glm::mat4 theirs = glm::rotate(glm::mat4(1.0f), c.degrees * kDegreesToRadians,
                                   glm::vec3(c.axis.x, c.axis.y, c.axis.z));
    ExpectNear(m, theirs, 1e-6f);
    Vector3 ours, expected;
    // Rotating the vector directly must agree with going through the matrix, which GLM has just
    // confirmed.
    Vector3(0.3f, -1.2f, 2.0f).RotateAxis(c.degrees, c.axis, ours);
    m.RotateVector(Vector3(0.3f, -1.2f, 2.0f), expected);
    EXPECT_TRUE(ours.NearlyEqual(expected));
  }
  Matrix4 euler;
  euler.SetRotationEuler(10.0f, 20.0f, 30.0f);
  // The rightmost factor acts first, so the Euler angles apply about x, then y, then z.
  glm::mat4 theirs = glm::rotate(glm::mat4(1.0f), 30.0f * kDegreesToRadians, glm::vec3(0, 0, 1)) *
                     glm::rotate(glm::mat4(1.0f), 20.0f * kDegreesToRadians, glm::vec3(0, 1, 0)) *
                     glm::rotate(glm::mat4(1.0f), 10.0f * kDegreesToRadians, glm::vec3(1, 0, 0));
  ExpectNear(euler, theirs, 1e-6f);
}

TEST(VectorRotation, MatchesTheMatrixRotationsAndZeroCopies) {
  Vector3 v(0.5f, -2.0f, 1.25f), ours, theirs;
  Matrix4 m;
  // A turn about x leaves x alone, so only y and z are compared; the turns about y and z are
  // checked likewise.
  v.RotateX(33.0f, ours);
  m.SetRotationX(33.0f).RotateVector(v, theirs);
  EXPECT_NEAR(ours.y, theirs.y, 1e-6f);
  EXPECT_NEAR(ours.z, theirs.z, 1e-6f);
  v.RotateY(-71.0f, ours);
  m.SetRotationY(-71.0f).RotateVector(v, theirs);
  EXPECT_NEAR(ours.x, theirs.x, 1e-6f);
  EXPECT_NEAR(ours.z, theirs.z, 1e-6f);
  v.RotateZ(123.0f, ours);
  m.SetRotationZ(123.0f).RotateVector(v, theirs);
  EXPECT_NEAR(ours.x, theirs.x, 1e-6f);
  EXPECT_NEAR(ours.y, theirs.y, 1e-6f);
  Vector4 w(1.0f, 2.0f, 3.0f, 7.0f), rotated;
  w.RotateZ(90.0f, rotated);
  EXPECT_EQ(rotated.w, 7.0f);
  Vector3 copy;
  v.RotateAxis(0.0f, Vector3(0, 0, 0), copy);  // angle 0 never looks at the axis
  // Comparing bytes asks for a true copy, since arithmetic could change the last bits even at
  // angle 0.
  EXPECT_EQ(std::memcmp(&copy, &v, sizeof v), 0);
}

// ---- Unprojection ----

TEST(Unproject, IdentityMatrixAtTheViewportCentre) {
  Vector3 origin, direction;
  ASSERT_TRUE(UnprojectRay(0.5f, 0.5f, Matrix4(), origin, direction));
  // Viewport 0.5 maps to clip 0. The two samples are (0, 0, -0.5) and (0, 0, 0.5); the first is
  // the origin and their difference the direction.
  EXPECT_EQ(origin, Vector3(0.0f, 0.0f, -0.5f));
  EXPECT_EQ(direction, Vector3(0.0f, 0.0f, 1.0f));
}

TEST(Unproject, AgreesWithGluUnProjectForTheCamera) {
  Matrix4 projection, view, clip;
  projection.SetPerspective(30.0f, 4.0f / 3.0f, 0.2f, 2000.0f);
  view.SetTranslation(Vector3(-20.0f, 11.0f, -25.0f));
  Matrix4::Multiply(projection, view, clip);
  GLdouble model[16], proj[16];
  for (int i = 0; i < 16; ++i) {
    model[i] = view.m[i];
    proj[i] = projection.m[i];
  }
  // A viewport of one unit lets GLU take the same 0..1 fractions as UnprojectRay instead of
  // pixels.
  const GLint viewport[4] = {0, 0, 1, 1};
  for (float x : {0.1f, 0.5f, 0.83f}) {
    for (float y : {0.25f, 0.5f, 0.9f}) {
      Vector3 origin, direction;
      ASSERT_TRUE(UnprojectRay(x, y, clip, origin, direction));
      // Our samples sit at clip depth −0.5 and 0.5, window depth 0.25 and 0.75.
      GLdouble nx, ny, nz, fx, fy, fz;
      ASSERT_EQ(gluUnProject(x, y, 0.25, model, proj, viewport, &nx, &ny, &nz), GL_TRUE);
      ASSERT_EQ(gluUnProject(x, y, 0.75, model, proj, viewport, &fx, &fy, &fz), GL_TRUE);
      EXPECT_NEAR(origin.x, nx, 1e-3);
      EXPECT_NEAR(origin.y, ny, 1e-3);
      EXPECT_NEAR(origin.z, nz, 1e-3);
      // The direction is the step from the near sample to the far one and isn't normalised, so its
      // length is compared as well.
      EXPECT_NEAR(direction.x, fx - nx, 1e-3);
      EXPECT_NEAR(direction.y, fy - ny, 1e-3);
      EXPECT_NEAR(direction.z, fz - nz, 1e-3);
    }
  }
}

TEST(Unproject, FalseWhenTheFarSampleHasNoW) {
  Matrix4 m;
  m.SetZero();
  m.m[0] = m.m[5] = m.m[10] = 1.0f;
  m.m[11] = 0.0f;
  m.m[15] = 0.0f;  // singular: inverse is the identity, w of the far sample is 1
  Vector3 origin(9, 9, 9), direction(9, 9, 9);
  EXPECT_TRUE(UnprojectRay(0.5f, 0.5f, m, origin, direction));
  // A matrix whose inverse sends (x, y, 0.5, 1) to w = 0: row 3 of the inverse (0, 0, -2, 1).
  Matrix4 inverse;
  // The far sample gets w = -2 * 0.5 + 1 = 0, while the near one gets 2. The near point could thus
  // be worked out, yet the failed call must leave the caller's origin as it was.
  inverse.m[11] = -2.0f;
  Matrix4 clip;
  inverse.Inverse(clip);
  origin.Set(9, 9, 9);
  EXPECT_FALSE(UnprojectRay(0.5f, 0.5f, clip, origin, direction));
  EXPECT_EQ(origin, Vector3(9, 9, 9));
}

// ---- Planes ----

TEST(PlaneTest, RayMeetsTheGround) {
  Plane ground(0, 0, 1, 0);
  double t = 99.0;
  EXPECT_TRUE(ground.IntersectRay(Vector3(0, 0, 10), Vector3(0, 0, -1), t));
  EXPECT_EQ(t, 10.0);
  EXPECT_FALSE(ground.IntersectRay(Vector3(0, 0, 10), Vector3(0, 0, 1), t));
  // t is written even when the result is false: here -10, a hit behind the ray's start. The nearly
  // parallel ray below, with slope 0.00005, sets it to 0.
  EXPECT_EQ(t, -10.0);
  EXPECT_FALSE(ground.IntersectRay(Vector3(0, 0, 10), Vector3(1, 0, 0.00005f), t));
  EXPECT_EQ(t, 0.0);
}

TEST(PlaneTest, ClassifyAndBuild) {
  Plane ground(0, 0, 1, 0);
  // The plane has a thickness: 0.00005 away still counts as on it, 0.001 doesn't.
  EXPECT_EQ(ground.Classify(Vector3(3, 4, 0.00005f)), Plane::OnPlane);
  EXPECT_EQ(ground.Classify(Vector3(3, 4, 0.001f)), Plane::Front);
  EXPECT_EQ(ground.Classify(Vector3(3, 4, -0.001f)), Plane::Back);
  Plane p;
  // The points run counter-clockwise seen from +z, so the normal is +z. With z = 2 on the plane, z
  // + d = 0 gives d = -2.
  p.FromPoints(Vector3(0, 0, 2), Vector3(1, 0, 2), Vector3(0, 1, 2));
  EXPECT_EQ(p.c, 1.0f);
  EXPECT_EQ(p.d, -2.0f);
  Plane q(0, 0, 2, 7);
  // Only d changes, and the old 7 plays no part: 2 * 3 + d = 0 gives -6. Normalise then divides
  // all four by the normal's length 2, making d -3.
  q.PassThrough(Vector3(0, 0, 3));
  EXPECT_EQ(q.d, -6.0f);
  q.Normalise();
  EXPECT_EQ(q.c, 1.0f);
  EXPECT_EQ(q.d, -3.0f);
  Plane zero(0, 0, 0, 5);
  // A normal of length zero can't be scaled, so d stays 5 instead of becoming infinite.
  zero.Normalise();
  EXPECT_EQ(zero.d, 5.0f);
}

TEST(PlaneTest, ThreePlanesMeetInAPoint) {
  Vector3 point(9, 9, 9);
  ASSERT_TRUE(
      Plane::IntersectThree(Plane(1, 0, 0, -1), Plane(0, 1, 0, -2), Plane(0, 0, 1, -3), point));
  EXPECT_EQ(point, Vector3(1, 2, 3));
  Vector3 unchanged(9, 9, 9);
  // The first two normals are parallel, so there is no single common point; the output must keep
  // its old value.
  EXPECT_FALSE(
      Plane::IntersectThree(Plane(1, 0, 0, -1), Plane(2, 0, 0, -2), Plane(0, 0, 1, -3), unchanged));
  EXPECT_EQ(unchanged, Vector3(9, 9, 9));
}

// ---- Frustum ----

TEST(FrustumTest, PlanesFaceInwardsForTheCamera) {
  Matrix4 projection, view, clip;
  projection.SetPerspective(30.0f, 4.0f / 3.0f, 0.2f, 2000.0f);
  // Moving the world by -30 puts the camera at z = 30 looking down -z. The origin is 30 ahead,
  // where the view is about 10.7 wide to each side, and z = -3000 lies 3030 away.
  view.SetTranslation(Vector3(0, 0, -30));
  Frustum frustum;
  frustum.Extract(Matrix4::Multiply(projection, view, clip));
  EXPECT_TRUE(frustum.PointInside(0, 0, 0));
  EXPECT_FALSE(frustum.PointInside(0, 0, 40));     // behind the camera
  EXPECT_FALSE(frustum.PointInside(100, 0, 0));    // right of the view
  EXPECT_FALSE(frustum.PointInside(0, 0, -3000));  // beyond the far plane
  EXPECT_GT(frustum.SphereVisible(0, 0, 0, 2.9f), 0.0f);
  EXPECT_EQ(frustum.SphereVisible(-100, 0, 0, 2.9f), 0.0f);
}

TEST(FrustumTest, SphereExactlyItsRadiusOutsideIsHidden) {
  // With the identity clip matrix the right plane is (−1, 0, 0, 1): value 1 − x.
  Frustum frustum;
  frustum.Extract(Matrix4());
  // Normals point into the volume, so a point inside has a positive value for each plane; near is
  // z + 1.
  EXPECT_EQ(frustum.planes[Frustum::Right].a, -1.0f);
  EXPECT_EQ(frustum.planes[Frustum::Near].c, 1.0f);
  EXPECT_EQ(frustum.SphereVisible(1.5f, 0, 0, 0.5f), 0.0f);    // value −0.5 = −r
  EXPECT_GT(frustum.SphereVisible(1.499f, 0, 0, 0.5f), 0.0f);  // just inside
  EXPECT_GT(frustum.SphereVisible(0, 0, 0, 0.5f), 0.0f);
}

// ---- Vectors ----

TEST(VectorTest, NearlyEqualWithin512UnitsInTheLastPlace) {
  Vector3 one(1, 1, 1);
  EXPECT_TRUE(one.NearlyEqual(Vector3(UlpsAbove(1.0f, 512), 1, 1)));
  EXPECT_FALSE(one.NearlyEqual(Vector3(UlpsAbove(1.0f, 513), 1, 1)));
  // The two zeros are equal as numbers but far apart as bit patterns, and the distance is counted
  // on the patterns.
  EXPECT_FALSE(Vector3(0.0f, 0, 0).NearlyEqual(Vector3(-0.0f, 0, 0)));
  EXPECT_TRUE(Vector4(1, 1, 1, 2).NearlyEqual(Vector4(UlpsAbove(1.0f, 5), 1, 1, 2)));
  // The fourth component has no tolerance: a single step in w is enough to differ, though x may be
  // five steps off.
  EXPECT_FALSE(Vector4(1, 1, 1, 2).NearlyEqual(Vector4(1, 1, 1, UlpsAbove(2.0f, 1))));
}

TEST(VectorTest, NormaliseLeavesUnitAndZeroVectorsAlone) {
  Vector3 unit(1, 0, 0);
  unit.Normalise();
  // The byte comparison also rejects a negative zero, which a comparison of values would accept.
  EXPECT_EQ(std::memcmp(&unit, "\0\0\x80\x3f\0\0\0\0\0\0\0\0", 12), 0);
  Vector3 zero;
  zero.Normalise();
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  Vector3 v(3, 0, 4);
  EXPECT_FLOAT_EQ(v.Normalise().Length(), 1.0f);
  Vector2 flat(0, -2);
  EXPECT_EQ(flat.Normalise(), Vector2(0, -1));
  Vector4 colour(0, 0, 5, 9);
  colour.Normalise();
  // Only x, y and z are scaled, by their own length 5; w keeps its 9 and doesn't count towards the
  // length.
  EXPECT_EQ(colour, Vector4(0, 0, 1, 9));
  Vector3 asColour;
  // Components map from -1..1 to 0..1, so 0 becomes 0.5. The -3 ends at 0, not at the -1 that
  // halving and adding 0.5 alone would give.
  EXPECT_EQ(Vector3(0, 0, -3).ToColor(asColour), Vector3(0.5f, 0.5f, 0.0f));
}

TEST(VectorTest, DegenerateDivisionsAndClamping) {
  Vector3 out(7, 7, 7);
  EXPECT_EQ(Vector3(1, 2, 3).Divide(0.0f, out), Vector3(0, 0, 0));
  Vector3 v(1, 2, 3);
  // Dividing in place by zero keeps the vector, unlike Divide above, which returns zeros. Callers
  // may depend on either, so don't merge the two.
  EXPECT_EQ(v.DivideInPlace(0.0f), Vector3(1, 2, 3));
  Vector4 clamped;
  EXPECT_EQ(Vector4(-1, 0.5f, 2, 1).Clamp01(clamped), Vector4(0, 0.5f, 1, 1));
  Vector3 projected;
  EXPECT_EQ(Vector4(2, 4, 6, 2).Project(projected), Vector3(1, 2, 3));
  // With w = 0 there is nothing to divide by, and x, y and z are copied.
  EXPECT_EQ(Vector4(2, 4, 6, 0).Project(projected), Vector3(2, 4, 6));
  Vector3 cross;
  EXPECT_EQ(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0), cross), Vector3(0, 0, 1));
}

TEST(Matrix4Access, OutOfRangeIndicesAndDegenerateDivisions) {
  Matrix4 m;
  m.Set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m.Element(15), 16.0f);
  // A bad index reads as 0, and a write to it is ignored, so neither touches memory beyond the 16
  // elements.
  EXPECT_EQ(m.Element(16), 0.0f);
  Matrix4 before = m;
  m.SetElement(16, 99.0f);
  EXPECT_TRUE(m.Equals(before));
  Vector4 row, column;
  EXPECT_EQ(m.Row(1, row), Vector4(2, 6, 10, 14));
  EXPECT_EQ(m.Column(1, column), Vector4(5, 6, 7, 8));
  EXPECT_EQ(m.Row(4, row), Vector4(0, 0, 0, 0));
  EXPECT_EQ(m.Column(7, column), Vector4(0, 0, 0, 0));
  Matrix4 divided;
  // Dividing a matrix by zero copies it, which again differs from Vector3's Divide.
  EXPECT_TRUE(m.Divide(0.0f, divided).Equals(m));
  EXPECT_TRUE(m.Divide(1.0f, divided).Equals(m));
  EXPECT_EQ(m.Divide(2.0f, divided).m[15], 8.0f);
  Matrix4 scaled = 2.0f * m;
  EXPECT_EQ(scaled.m[1], 4.0f);
  Vector3 p;
  // The second call replaces the translation. Had it added to (1, 2, 3), moving (4, 5, 6) back
  // would give (-1, -2, -3) instead of zero.
  m.SetTranslation(Vector3(1, 2, 3)).SetTranslationPart(Vector3(4, 5, 6));
  EXPECT_EQ(m.InverseTranslatePoint(Vector3(4, 5, 6), p), Vector3(0, 0, 0));
}
