// The vector types' operations. Rotations share the sine and cosine rules of Matrix4.
#include "geometry/Vector.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geometry/Matrix4.h"

namespace {

// Component formulas feed their results to Set by value, so each is computed before the first
// member changes and the result object may be an operand too. The InPlace forms rely on this and
// pass *this as the result. Vector2 and Vector3 normalise through one shared helper, while Vector4
// hands x, y, z to a temporary Vector3 and carries w across untouched. Rotations about a
// coordinate axis are worked out here; those about a free axis go through a Matrix4.
constexpr double kPi = 3.141592653589793;

// The product is formed in double, and callers round only the sine and cosine to float. A right
// angle is therefore not exact: the cosine for 90 degrees comes out near 6e-17, not 0.
double Radians(float degrees) {
  return degrees * kPi / 180.0;
}

// Scales by 1/length (reciprocal rounded to float once) unless the length is exactly 0 or 1.
void NormaliseComponents(float* c, int n, float length) {
  // Without the zero test the reciprocal would be infinite and 0 times infinity would give NaN
  // components. For (3, 4) the length is 5, the reciprocal 0.2 and the result about (0.6, 0.8).
  if (length == 0.0f || length == 1.0f) return;
  float reciprocal = 1.0f / length;
  for (int i = 0; i < n; ++i) c[i] *= reciprocal;
}

int32_t Bits(float f) {
  int32_t bits;
  // Copying the bytes is the well-defined way to read a float's bit pattern; a pointer cast would
  // break the aliasing rules.
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Neighbouring floats of the same sign have consecutive bit patterns, so the integer difference
// counts the representable steps between them. The tolerance thus scales with the value: 512 steps
// just above 1.0 are about 0.00006.
bool WithinUlps(float a, float b) {
  // The subtraction needs 64 bits: 1.0 and -1.0 have the patterns 1065353216 and -1082130432,
  // whose difference of 2147483648 is one too large for int32_t.
  int64_t difference = int64_t{Bits(a)} - int64_t{Bits(b)};
  return std::llabs(difference) < 513;
}

}  // namespace

// ---- Vector2 ----

Vector2& Vector2::Set(float xIn, float yIn) {
  x = xIn;
  y = yIn;
  return *this;
}

Vector2& Vector2::Set(const float* two) {
  return Set(two[0], two[1]);
}

float Vector2::Length() const {
  return std::sqrt(x * x + y * y);
}

Vector2& Vector2::Scale(float s, Vector2& out) const {
  return out.Set(x * s, y * s);
}

Vector2& Vector2::Normalise() {
  float c[2] = {x, y};
  NormaliseComponents(c, 2, Length());
  return Set(c[0], c[1]);
}

Vector2& Vector2::Normalised(Vector2& out) const {
  out = *this;
  return out.Normalise();
}

Vector2 operator*(float s, const Vector2& v) {
  Vector2 out;
  return v.Scale(s, out);
}

// ---- Vector3 ----

Vector3& Vector3::Set(float xIn, float yIn, float zIn) {
  x = xIn;
  y = yIn;
  z = zIn;
  return *this;
}

Vector3& Vector3::SetZero() {
  return Set(0.0f, 0.0f, 0.0f);
}

Vector3& Vector3::Add(const Vector3& b, Vector3& out) const {
  return out.Set(x + b.x, y + b.y, z + b.z);
}

Vector3& Vector3::Subtract(const Vector3& b, Vector3& out) const {
  return out.Set(x - b.x, y - b.y, z - b.z);
}

Vector3& Vector3::Scale(float s, Vector3& out) const {
  return out.Set(x * s, y * s, z * s);
}

Vector3& Vector3::Divide(float s, Vector3& out) const {
  // The zero vector replaces the infinities or NaNs that the division would give.
  if (s == 0.0f) return out.SetZero();
  return out.Set(x / s, y / s, z / s);
}

Vector3& Vector3::DivideInPlace(float s) {
  // This differs from Divide on a zero divisor, so it cannot simply forward to Divide with *this
  // as the result.
  if (s == 0.0f) return *this;
  return Set(x / s, y / s, z / s);
}

Vector3& Vector3::Cross(const Vector3& b, Vector3& out) const {
  // Both operands are read in full before out changes, so out may be either of them. (1, 0, 0)
  // crossed with (0, 1, 0) gives (0, 0, 1).
  return out.Set(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

float Vector3::Dot(const Vector3& b) const {
  return x * b.x + y * b.y + z * b.z;
}

float Vector3::Length() const {
  return std::sqrt(Dot(*this));
}

Vector3& Vector3::Normalise() {
  float c[3] = {x, y, z};
  NormaliseComponents(c, 3, Length());
  return Set(c[0], c[1], c[2]);
}

Vector3& Vector3::Normalised(Vector3& out) const {
  out = *this;
  return out.Normalise();
}

Vector3& Vector3::RotateX(float degrees, Vector3& out) const {
  if (degrees == 0.0f) return out = *this;
  float c = static_cast<float>(std::cos(Radians(degrees)));
  float s = static_cast<float>(std::sin(Radians(degrees)));
  // A positive angle turns +y towards +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1) up to
  // rounding.
  return out.Set(x, c * y - s * z, c * z + s * y);
}

Vector3& Vector3::RotateY(float degrees, Vector3& out) const {
  if (degrees == 0.0f) return out = *this;
  float c = static_cast<float>(std::cos(Radians(degrees)));
  float s = static_cast<float>(std::sin(Radians(degrees)));
  // A positive angle turns +z towards +x, so the sine's signs are the reverse of those in RotateX
  // and RotateZ.
  return out.Set(c * x + s * z, y, c * z - s * x);
}

Vector3& Vector3::RotateZ(float degrees, Vector3& out) const {
  if (degrees == 0.0f) return out = *this;
  float c = static_cast<float>(std::cos(Radians(degrees)));
  float s = static_cast<float>(std::sin(Radians(degrees)));
  // A positive angle turns +x towards +y.
  return out.Set(c * x - s * y, s * x + c * y, z);
}

Vector3& Vector3::RotateAxis(float degrees, const Vector3& axis, Vector3& out) const {
  if (degrees == 0.0f) return out = *this;
  Matrix4 rotation;
  // The matrix is built from axis before out is written, so out may also be the axis.
  rotation.SetRotationAxis(degrees, axis);
  Vector3 source = *this;  // out may be this
  return rotation.RotateVector(source, out);
}

Vector3& Vector3::RotateXInPlace(float degrees) {
  return RotateX(degrees, *this);
}
Vector3& Vector3::RotateYInPlace(float degrees) {
  return RotateY(degrees, *this);
}
Vector3& Vector3::RotateZInPlace(float degrees) {
  return RotateZ(degrees, *this);
}
Vector3& Vector3::RotateAxisInPlace(float degrees, const Vector3& axis) {
  return RotateAxis(degrees, axis, *this);
}

Vector3& Vector3::ToColor(Vector3& out) const {
  Vector3 unit;
  Normalised(unit);
  // This maps -1..1 to 0..1: (0, 0, 2) normalises to (0, 0, 1) and gives (0.5, 0.5, 1). A zero
  // vector stays zero when normalised and gives 0.5 in each component.
  return out.Set(unit.x * 0.5f + 0.5f, unit.y * 0.5f + 0.5f, unit.z * 0.5f + 0.5f);
}

Vector3& Vector3::ToColorInPlace() {
  return ToColor(*this);
}

bool Vector3::NearlyEqual(const Vector3& b) const {
  return WithinUlps(x, b.x) && WithinUlps(y, b.y) && WithinUlps(z, b.z);
}

Vector3 operator*(float s, const Vector3& v) {
  Vector3 out;
  return v.Scale(s, out);
}

// ---- Vector4 ----

Vector4& Vector4::Set(float xIn, float yIn, float zIn, float wIn) {
  x = xIn;
  y = yIn;
  z = zIn;
  w = wIn;
  return *this;
}

Vector4& Vector4::SetZero() {
  return Set(0.0f, 0.0f, 0.0f, 0.0f);
}

Vector4& Vector4::Add(const Vector4& b, Vector4& out) const {
  return out.Set(x + b.x, y + b.y, z + b.z, w + b.w);
}

Vector4& Vector4::Subtract(const Vector4& b, Vector4& out) const {
  return out.Set(x - b.x, y - b.y, z - b.z, w - b.w);
}

Vector4& Vector4::Scale(float s, Vector4& out) const {
  return out.Set(x * s, y * s, z * s, w * s);
}

Vector4& Vector4::Clamp01(Vector4& out) const {
  // A NaN fails both comparisons and passes through unchanged.
  auto clamp = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
  return out.Set(clamp(x), clamp(y), clamp(z), clamp(w));
}

Vector4& Vector4::Clamp01InPlace() {
  return Clamp01(*this);
}

Vector4& Vector4::Normalise() {
  // The temporary keeps w out of the length: (0, 3, 4, 7) has length 5 and becomes about (0, 0.6,
  // 0.8, 7).
  Vector3 v(x, y, z);
  v.Normalise();
  return Set(v.x, v.y, v.z, w);
}

Vector4& Vector4::Normalised(Vector4& out) const {
  out = *this;
  return out.Normalise();
}

Vector4& Vector4::RotateX(float degrees, Vector4& out) const {
  Vector3 v(x, y, z);
  v.RotateXInPlace(degrees);
  return out.Set(v.x, v.y, v.z, w);
}

Vector4& Vector4::RotateY(float degrees, Vector4& out) const {
  Vector3 v(x, y, z);
  v.RotateYInPlace(degrees);
  return out.Set(v.x, v.y, v.z, w);
}

Vector4& Vector4::RotateZ(float degrees, Vector4& out) const {
  Vector3 v(x, y, z);
  v.RotateZInPlace(degrees);
  return out.Set(v.x, v.y, v.z, w);
}

Vector4& Vector4::RotateAxis(float degrees, const Vector3& axis, Vector4& out) const {
  Vector3 v(x, y, z);
  v.RotateAxisInPlace(degrees, axis);
  return out.Set(v.x, v.y, v.z, w);
}

Vector4& Vector4::RotateXInPlace(float degrees) {
  return RotateX(degrees, *this);
}
Vector4& Vector4::RotateYInPlace(float degrees) {
  return RotateY(degrees, *this);
}
Vector4& Vector4::RotateZInPlace(float degrees) {
  return RotateZ(degrees, *this);
}
Vector4& Vector4::RotateAxisInPlace(float degrees, const Vector3& axis) {
  return RotateAxis(degrees, axis, *this);
}

Vector3& Vector4::Project(Vector3& out) const {
  // The test for 0 prevents a division by zero. A negative w divides like other values: (2, 4, 6,
  // -2) gives (-1, -2, -3).
  if (w == 0.0f || w == 1.0f) return out.Set(x, y, z);
  return out.Set(x / w, y / w, z / w);
}

bool Vector4::NearlyEqual(const Vector4& b) const {
  // This is looser than Vector4's operator==, which compares x, y and z exactly, whereas Vector3's
  // operator== is itself the tolerant test.
  return Vector3(x, y, z).NearlyEqual(Vector3(b.x, b.y, b.z)) && w == b.w;
}

Vector4 operator*(float s, const Vector4& v) {
  Vector4 out;
  return v.Scale(s, out);
}
