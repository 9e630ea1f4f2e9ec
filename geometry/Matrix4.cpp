// The 4×4 matrix operations: products that skip the bottom-row work of affine matrices,
// Cramer's-rule inverse, rotations and the projection builders.
#include "geometry/Matrix4.h"

#include <cmath>
#include <cstring>

namespace {

// The helpers up to the end of the namespace work on bare arrays of 16 floats, and the Matrix4
// methods wrap them. Most work is done into a local buffer or element by element, which lets the
// in-place methods pass the matrix itself as the output. The inverses share one path: cofactors
// give the inverse transposed, and a further transpose gives the plain inverse. Rigid matrices
// have a cheaper route without a determinant. The builders overwrite the whole matrix, except
// SetTranslationPart, and UnprojectRay combines inverse and transform to turn a viewport point
// into a ray.
constexpr double kPi = 3.141592653589793;

struct SineCosine {
  float s, c;
};

// Works in double and rounds once at the end. The cosine of 90 degrees comes out near 6e-17, not
// exactly 0.
SineCosine AngleOf(float degrees) {
  double radians = degrees * kPi / 180.0;
  return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

// Bottom row exactly (0, 0, 0, 1): the matrix is affine.
bool IsAffine(const float* m) {
  // The comparison is exact on purpose: a bottom row that is off by a rounding error takes the
  // full product, which is correct for it too.
  return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
}

// Element of row r, column c.
inline float At(const float* m, int r, int c) {
  return m[4 * c + r];
}

// Sum over k < 3 of A(r, k)·B(k, c), plus A(r, 3) when c is the translation column: the
// product's element when B's bottom row is (0, 0, 0, 1).
inline float AffineRightTerm(const float* a, const float* b, int r, int c) {
  float sum = At(a, r, 0) * At(b, 0, c) + At(a, r, 1) * At(b, 1, c) + At(a, r, 2) * At(b, 2, c);
  return c == 3 ? sum + At(a, r, 3) : sum;
}

inline float FullTerm(const float* a, const float* b, int r, int c) {
  return At(a, r, 0) * At(b, 0, c) + At(a, r, 1) * At(b, 1, c) + At(a, r, 2) * At(b, 2, c) +
         At(a, r, 3) * At(b, 3, c);
}

// Writes out while still reading a and b, so out must not overlap either; Multiply passes a local
// array for this reason.
void MultiplyInto(const float* a, const float* b, float* out) {
  bool affineA = IsAffine(a);
  bool affineB = IsAffine(b);
  if (affineA && affineB) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 3; ++r) out[4 * c + r] = AffineRightTerm(a, b, r, c);
    // The bottom row is stored as constants, so a chain of affine products stays exactly affine
    // and keeps taking this short path.
    out[3] = out[7] = out[11] = 0.0f;
    out[15] = 1.0f;
  } else if (affineA) {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 3; ++r) out[4 * c + r] = FullTerm(a, b, r, c);
      // With (0, 0, 0, 1) as A's bottom row, the product's bottom row is B's bottom row.
      out[4 * c + 3] = At(b, 3, c);
    }
  } else if (affineB) {
    // All four rows are computed here, because A's own bottom row is not trivial.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) out[4 * c + r] = AffineRightTerm(a, b, r, c);
  } else {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) out[4 * c + r] = FullTerm(a, b, r, c);
  }
}

// The cofactor matrix of s (Cramer's rule, pairwise products in double) and the determinant.
// Read in storage order, the cofactors divided by the determinant are the inverse transposed.
double Cofactors(const float* s, double* cof) {
  // Products of pairs from elements 8 to 15, shared by the first eight cofactors. A product of two
  // floats fits a double exactly, so rounding begins only with the later sums.
  double p[12];
  p[0] = double{s[10]} * s[15];
  p[1] = double{s[11]} * s[14];
  p[2] = double{s[9]} * s[15];
  p[3] = double{s[11]} * s[13];
  p[4] = double{s[9]} * s[14];
  p[5] = double{s[10]} * s[13];
  p[6] = double{s[8]} * s[15];
  p[7] = double{s[11]} * s[12];
  p[8] = double{s[8]} * s[14];
  p[9] = double{s[10]} * s[12];
  p[10] = double{s[8]} * s[13];
  p[11] = double{s[9]} * s[12];
  // Each cof[i] belongs to s[i] with its sign already applied: s[5] is multiplied by p[0] - p[1]
  // here, while s[4] gets p[1] - p[0] in the next one.
  cof[0] = p[0] * s[5] + p[3] * s[6] + p[4] * s[7] - (p[1] * s[5] + p[2] * s[6] + p[5] * s[7]);
  cof[1] = p[1] * s[4] + p[6] * s[6] + p[9] * s[7] - (p[0] * s[4] + p[7] * s[6] + p[8] * s[7]);
  cof[2] = p[2] * s[4] + p[7] * s[5] + p[10] * s[7] - (p[3] * s[4] + p[6] * s[5] + p[11] * s[7]);
  cof[3] = p[5] * s[4] + p[8] * s[5] + p[11] * s[6] - (p[4] * s[4] + p[9] * s[5] + p[10] * s[6]);
  cof[4] = p[1] * s[1] + p[2] * s[2] + p[5] * s[3] - (p[0] * s[1] + p[3] * s[2] + p[4] * s[3]);
  cof[5] = p[0] * s[0] + p[7] * s[2] + p[8] * s[3] - (p[1] * s[0] + p[6] * s[2] + p[9] * s[3]);
  cof[6] = p[3] * s[0] + p[6] * s[1] + p[11] * s[3] - (p[2] * s[0] + p[7] * s[1] + p[10] * s[3]);
  cof[7] = p[4] * s[0] + p[9] * s[1] + p[10] * s[2] - (p[5] * s[0] + p[8] * s[1] + p[11] * s[2]);
  double q[12];
  // The same pairs from elements 0 to 7, for the last eight cofactors.
  q[0] = double{s[2]} * s[7];
  q[1] = double{s[3]} * s[6];
  q[2] = double{s[1]} * s[7];
  q[3] = double{s[3]} * s[5];
  q[4] = double{s[1]} * s[6];
  q[5] = double{s[2]} * s[5];
  q[6] = double{s[0]} * s[7];
  q[7] = double{s[3]} * s[4];
  q[8] = double{s[0]} * s[6];
  q[9] = double{s[2]} * s[4];
  q[10] = double{s[0]} * s[5];
  q[11] = double{s[1]} * s[4];
  cof[8] =
      q[0] * s[13] + q[3] * s[14] + q[4] * s[15] - (q[1] * s[13] + q[2] * s[14] + q[5] * s[15]);
  cof[9] =
      q[1] * s[12] + q[6] * s[14] + q[9] * s[15] - (q[0] * s[12] + q[7] * s[14] + q[8] * s[15]);
  cof[10] =
      q[2] * s[12] + q[7] * s[13] + q[10] * s[15] - (q[3] * s[12] + q[6] * s[13] + q[11] * s[15]);
  cof[11] =
      q[5] * s[12] + q[8] * s[13] + q[11] * s[14] - (q[4] * s[12] + q[9] * s[13] + q[10] * s[14]);
  cof[12] = q[2] * s[10] + q[5] * s[11] + q[1] * s[9] - (q[4] * s[11] + q[0] * s[9] + q[3] * s[10]);
  cof[13] = q[8] * s[11] + q[0] * s[8] + q[7] * s[10] - (q[6] * s[10] + q[9] * s[11] + q[1] * s[8]);
  cof[14] = q[6] * s[9] + q[11] * s[11] + q[3] * s[8] - (q[10] * s[11] + q[2] * s[8] + q[7] * s[9]);
  cof[15] = q[10] * s[10] + q[4] * s[8] + q[9] * s[9] - (q[8] * s[9] + q[11] * s[10] + q[5] * s[8]);
  // Expands along the first stored column, so it needs just the first four cofactors.
  return s[0] * cof[0] + s[1] * cof[1] + s[2] * cof[2] + s[3] * cof[3];
}

// The inverse transposed, or the identity for a singular matrix.
void InverseTransposeInto(const float* s, float* out) {
  // The cofactors are complete before out is written, so out may be s itself.
  double cof[16];
  double determinant = Cofactors(s, cof);
  // Only an exact zero counts as singular. A nearly singular matrix is still divided and can give
  // very large elements.
  if (determinant == 0.0) {
    Matrix4 identity;
    std::memcpy(out, identity.m, sizeof identity.m);
    return;
  }
  for (int i = 0; i < 16; ++i) {
    out[i] = static_cast<float>(determinant == 1.0 ? cof[i] : cof[i] / determinant);
  }
}

void TransposeInto(const float* s, float* out) {
  // The copy lets out be s; writing directly would overwrite elements still to be read.
  float t[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t[4 * r + c] = s[4 * c + r];
  std::memcpy(out, t, sizeof t);
}

}  // namespace

// ---- Element access ----

Matrix4& Matrix4::SetIdentity() {
  SetZero();
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return *this;
}

Matrix4& Matrix4::SetZero() {
  for (float& e : m) e = 0.0f;
  return *this;
}

Matrix4& Matrix4::Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6,
                      float m7, float m8, float m9, float m10, float m11, float m12, float m13,
                      float m14, float m15) {
  const float values[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
  std::memcpy(m, values, sizeof m);
  return *this;
}

float Matrix4::Element(unsigned index) const {
  // The index is unsigned, so a negative argument turns into a large value and also gives 0.
  return index < 16 ? m[index] : 0.0f;
}

void Matrix4::SetElement(unsigned index, float value) {
  if (index < 16) m[index] = value;
}

Vector4& Matrix4::Row(unsigned i, Vector4& out) const {
  if (i > 3) return out.SetZero();
  return out.Set(m[i], m[i + 4], m[i + 8], m[i + 12]);
}

Vector4& Matrix4::Column(unsigned i, Vector4& out) const {
  if (i > 3) return out.SetZero();
  return out.Set(m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]);
}

// ---- Element-wise arithmetic ----

Matrix4& Matrix4::Add(const Matrix4& b, Matrix4& out) const {
  // Element i is read before it is written and not used again, so out may be either operand;
  // AddInPlace depends on this.
  for (int i = 0; i < 16; ++i) out.m[i] = m[i] + b.m[i];
  return out;
}

Matrix4& Matrix4::Subtract(const Matrix4& b, Matrix4& out) const {
  for (int i = 0; i < 16; ++i) out.m[i] = m[i] - b.m[i];
  return out;
}

Matrix4& Matrix4::AddInPlace(const Matrix4& b) {
  return Add(b, *this);
}
Matrix4& Matrix4::SubtractInPlace(const Matrix4& b) {
  return Subtract(b, *this);
}

Matrix4& Matrix4::Scale(float s, Matrix4& out) const {
  for (int i = 0; i < 16; ++i) out.m[i] = m[i] * s;
  return out;
}

Matrix4& Matrix4::ScaleInPlace(float s) {
  return Scale(s, *this);
}

Matrix4& Matrix4::Divide(float s, Matrix4& out) const {
  // Dividing by 0 would fill the matrix with infinities and NaNs, so the values are kept instead.
  if (s == 0.0f || s == 1.0f) return out = *this;
  for (int i = 0; i < 16; ++i) out.m[i] = m[i] / s;
  return out;
}

Matrix4& Matrix4::DivideInPlace(float s) {
  return Divide(s, *this);
}

Matrix4& Matrix4::Negate(Matrix4& out) const {
  for (int i = 0; i < 16; ++i) out.m[i] = -m[i];
  return out;
}

bool Matrix4::Equals(const Matrix4& b) const {
  for (int i = 0; i < 16; ++i)
    if (m[i] != b.m[i]) return false;
  return true;
}

Matrix4 operator*(float s, const Matrix4& matrix) {
  Matrix4 out;
  return matrix.Scale(s, out);
}

// ---- Products ----

Matrix4& Matrix4::Multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) {
  // The buffer is what allows out to be a or b, as MultiplyInPlace needs.
  float product[16];
  MultiplyInto(a.m, b.m, product);
  std::memcpy(out.m, product, sizeof product);
  return out;
}

Matrix4& Matrix4::MultiplyInPlace(const Matrix4& b) {
  return Multiply(*this, b, *this);
}

Vector4& Matrix4::Transform(const Vector4& v, Vector4& out) const {
  float x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w;
  float y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w;
  float z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w;
  // For an affine matrix w passes through untouched. The four results are held in locals until
  // Set, so out may be v.
  float w = IsAffine(m) ? v.w : m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w;
  return out.Set(x, y, z, w);
}

Vector3& Matrix4::TransformPoint(const Vector3& p, Vector3& out) const {
  // Takes w as 1 and ignores the bottom row, so there is no perspective divide; a projection
  // matrix needs Transform instead.
  return out.Set(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                 m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                 m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

Vector3& Matrix4::RotateVector(const Vector3& v, Vector3& out) const {
  return out.Set(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                 m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

Vector3& Matrix4::InverseRotateVector(const Vector3& v, Vector3& out) const {
  // The transpose undoes RotateVector only for a pure rotation. With a scaling of 2, applying both
  // gives 4 times the vector.
  return out.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                 m[8] * v.x + m[9] * v.y + m[10] * v.z);
}

Vector3& Matrix4::TranslatePoint(const Vector3& p, Vector3& out) const {
  return out.Set(p.x + m[12], p.y + m[13], p.z + m[14]);
}

Vector3& Matrix4::InverseTranslatePoint(const Vector3& p, Vector3& out) const {
  // To undo a rigid TransformPoint, call this first and InverseRotateVector second, the reverse of
  // rotating and then translating.
  return out.Set(p.x - m[12], p.y - m[13], p.z - m[14]);
}

// ---- Transposes and inverses ----

Matrix4& Matrix4::Transpose(Matrix4& out) const {
  TransposeInto(m, out.m);
  return out;
}

Matrix4& Matrix4::TransposeInPlace() {
  return Transpose(*this);
}

Matrix4& Matrix4::InverseTranspose(Matrix4& out) const {
  InverseTransposeInto(m, out.m);
  return out;
}

Matrix4& Matrix4::InverseTransposeInPlace() {
  return InverseTranspose(*this);
}

Matrix4& Matrix4::Inverse(Matrix4& out) const {
  // Leaves the inverse transposed in out, which the next step turns over in place. For a singular
  // matrix that is the identity, which transposing does not change.
  InverseTransposeInto(m, out.m);
  return out.TransposeInPlace();
}

Matrix4& Matrix4::Invert() {
  return Inverse(*this);
}

Matrix4& Matrix4::RigidInverse(Matrix4& out) const {
  // Starts as the identity, which already supplies the bottom row. Being separate from m, it also
  // allows out to be this matrix.
  Matrix4 result;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) result.m[4 * c + r] = m[4 * r + c];
  for (int r = 0; r < 3; ++r) {
    // Reads the transposed rotation, so the loop above must come first. A turn of 90 degrees about
    // Z with translation (3, 0, 0) gives the inverse translation (0, 3, 0), up to rounding.
    result.m[12 + r] = -(result.m[r] * m[12] + result.m[4 + r] * m[13] + result.m[8 + r] * m[14]);
  }
  return out = result;
}

Matrix4& Matrix4::RigidInverseInPlace() {
  return RigidInverse(*this);
}

Matrix4& Matrix4::RigidInverseTransposed(Matrix4& out) const {
  RigidInverse(out);
  // Works on out alone, so it does not matter that the source is already overwritten when both are
  // the same matrix.
  return out.TransposeInPlace();
}

Matrix4& Matrix4::RigidInverseTransposedInPlace() {
  return RigidInverseTransposed(*this);
}

// ---- Builders ----

Matrix4& Matrix4::SetTranslation(const Vector3& t) {
  SetIdentity();
  return SetTranslationPart(t);
}

Matrix4& Matrix4::SetTranslationPart(const Vector3& t) {
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
  return *this;
}

Matrix4& Matrix4::SetScaling(const Vector3& s) {
  SetIdentity();
  m[0] = s.x;
  m[5] = s.y;
  m[10] = s.z;
  return *this;
}

Matrix4& Matrix4::SetScaling(float s) {
  return SetScaling(Vector3(s, s, s));
}

Matrix4& Matrix4::SetRotationX(float degrees) {
  SineCosine a = AngleOf(degrees);
  SetIdentity();
  // A positive angle turns y towards z: at 90 degrees (0, 1, 0) goes to (0, 0, 1).
  m[5] = a.c;
  m[6] = a.s;
  m[9] = -a.s;
  m[10] = a.c;
  return *this;
}

Matrix4& Matrix4::SetRotationY(float degrees) {
  SineCosine a = AngleOf(degrees);
  SetIdentity();
  m[0] = a.c;
  // The minus sign sits below the diagonal here, unlike in the X and Z turns, because a positive
  // angle turns z towards x.
  m[2] = -a.s;
  m[8] = a.s;
  m[10] = a.c;
  return *this;
}

Matrix4& Matrix4::SetRotationZ(float degrees) {
  SineCosine a = AngleOf(degrees);
  SetIdentity();
  m[0] = a.c;
  m[1] = a.s;
  m[4] = -a.s;
  m[5] = a.c;
  return *this;
}

Matrix4& Matrix4::SetRotationAxis(float degrees, const Vector3& axis) {
  Vector3 u;
  // The formulas below hold for a unit axis only. The axis (0, 0, 2) becomes (0, 0, 1) and gives
  // the same matrix as SetRotationZ.
  axis.Normalised(u);
  SineCosine a = AngleOf(degrees);
  float t = 1.0f - a.c;
  SetIdentity();
  // Row r, column c at index 4c + r.
  m[0] = u.x * u.x + a.c * (1.0f - u.x * u.x);
  m[4] = t * u.x * u.y - a.s * u.z;
  m[8] = t * u.x * u.z + a.s * u.y;
  m[1] = t * u.x * u.y + a.s * u.z;
  m[5] = u.y * u.y + a.c * (1.0f - u.y * u.y);
  m[9] = t * u.y * u.z - a.s * u.x;
  m[2] = t * u.x * u.z - a.s * u.y;
  m[6] = t * u.y * u.z + a.s * u.x;
  m[10] = u.z * u.z + a.c * (1.0f - u.z * u.z);
  return *this;
}

Matrix4& Matrix4::SetRotationEuler(float a, float b, float c) {
  Matrix4 rx, ry, rz;
  rx.SetRotationX(a);
  ry.SetRotationY(b);
  rz.SetRotationZ(c);
  Matrix4 zy;
  Multiply(rz, ry, zy);
  // The X turn stands rightmost and so reaches a vector first, then Y, then Z; another order is
  // another rotation.
  return Multiply(zy, rx, *this);
}

Matrix4& Matrix4::SetFrustum(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
  // Clears m[15] as well, which must stay 0: with m[11] at -1, the clip w is then -z, the distance
  // in front of the viewer.
  SetZero();
  if (left == right || bottom == top || zNear == zFar) return *this;
  m[0] = 2.0f * zNear / (right - left);
  m[5] = 2.0f * zNear / (top - bottom);
  m[8] = (right + left) / (right - left);
  m[9] = (top + bottom) / (top - bottom);
  m[11] = -1.0f;
  if (zFar == -1.0f) {  // far plane at infinity, kept just inside the depth range
    // Depth after the divide runs from -0.999 at the near plane towards 0.999 as distance grows,
    // so it does not reach 1.
    m[10] = -0.999f;
    m[14] = -2.0f * zNear * 0.999f;
  } else {
    // With near 1 and far 3 this gives -2 and the next line -3, so z = -1 lands at depth -1 and z
    // = -3 at depth 1.
    m[10] = -(zFar + zNear) / (zFar - zNear);
    m[14] = -2.0f * zFar * zNear / (zFar - zNear);
  }
  return *this;
}

Matrix4& Matrix4::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar) {
  float radians = fovyDegrees * 0.017453292f;
  float half = radians * 0.5f;
  // The tangent in double, rounded once: a float tangent can be a unit in the last place off.
  float tangent = static_cast<float>(std::tan(static_cast<double>(half)));
  // The angle spans the full height, hence the half. For 90 degrees, near 1 and aspect 2, top is
  // about 1 and right about 2.
  float top = zNear * tangent;
  float right = top * aspect;
  return SetFrustum(-right, right, -top, top, zNear, zFar);
}

Matrix4& Matrix4::SetOrtho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  SetIdentity();
  // Opposite bounds must differ, as nothing here tests for it. With left 0 and right 640, m[12] is
  // -1, so x = 0 maps to -1 and x = 640 to 1.
  m[0] = 2.0f / (right - left);
  m[5] = 2.0f / (top - bottom);
  m[10] = -2.0f / (zFar - zNear);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[14] = -(zFar + zNear) / (zFar - zNear);
  return *this;
}

bool UnprojectRay(float x, float y, Matrix4 clip, Vector3& origin, Vector3& direction) {
  // Works on the by-value copy, so the caller's matrix stays as it was. A singular clip becomes
  // the identity here and is not reported as a failure.
  clip.Invert();
  Vector4 farSample, nearSample;
  // Maps the fractions 0..1 to -1..1, so 0.25 becomes -0.5. The depths 0.5 and -0.5 pick two
  // points on the same line of sight.
  clip.Transform(Vector4(2.0f * x - 1.0f, 2.0f * y - 1.0f, 0.5f, 1.0f), farSample);
  // Tested before origin or direction is written, which keeps both unchanged on failure.
  if (farSample.w == 0.0f) return false;
  clip.Transform(Vector4(2.0f * x - 1.0f, 2.0f * y - 1.0f, -0.5f, 1.0f), nearSample);
  Vector3 farPoint;
  farSample.Project(farPoint);
  // The origin is the point at depth -0.5, so it lies beyond the near plane and not at the
  // viewer's position.
  nearSample.Project(origin);
  farPoint.Subtract(origin, direction);
  return true;
}
