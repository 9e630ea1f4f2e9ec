// Small value types of the math library: 2-, 3- and 4-component single-precision vectors.
// Every angle is in degrees. Operations that produce a value write it into a caller-supplied
// result and return a reference to it; "InPlace" forms and Set... builders change the object.
#pragma once

struct Vector3;

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  Vector2() = default;
  Vector2(float xIn, float yIn) : x(xIn), y(yIn) {}

  Vector2& Set(float xIn, float yIn);
  Vector2& Set(const float* two);  // two consecutive floats: x then y
  float Length() const;
  Vector2& Scale(float s, Vector2& out) const;
  Vector2& Normalise();  // length exactly 0 or 1: unchanged
  Vector2& Normalised(Vector2& out) const;
  bool operator==(const Vector2& b) const { return x == b.x && y == b.y; }  // exact
};
Vector2 operator*(float s, const Vector2& v);

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  Vector3() = default;
  Vector3(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn) {}

  Vector3& Set(float xIn, float yIn, float zIn);
  Vector3& SetZero();
  Vector3& Add(const Vector3& b, Vector3& out) const;       // this + b
  Vector3& Subtract(const Vector3& b, Vector3& out) const;  // this − b
  Vector3& Scale(float s, Vector3& out) const;
  Vector3& Divide(float s, Vector3& out) const;          // s == 0: the zero vector
  Vector3& DivideInPlace(float s);                       // s == 0: unchanged
  Vector3& Cross(const Vector3& b, Vector3& out) const;  // this × b
  float Dot(const Vector3& b) const;
  float Length() const;
  Vector3& Normalise();  // length exactly 0 or 1: unchanged
  Vector3& Normalised(Vector3& out) const;

  // Rotations in the sense of Matrix4::SetRotationX/Y/Z/Axis; an angle of exactly 0 copies.
  Vector3& RotateX(float degrees, Vector3& out) const;
  Vector3& RotateY(float degrees, Vector3& out) const;
  Vector3& RotateZ(float degrees, Vector3& out) const;
  Vector3& RotateAxis(float degrees, const Vector3& axis, Vector3& out) const;
  Vector3& RotateXInPlace(float degrees);
  Vector3& RotateYInPlace(float degrees);
  Vector3& RotateZInPlace(float degrees);
  Vector3& RotateAxisInPlace(float degrees, const Vector3& axis);

  // A direction encoded as a colour: the normalised copy mapped to c·0.5 + 0.5.
  Vector3& ToColor(Vector3& out) const;
  Vector3& ToColorInPlace();

  // True when every component is at most 512 units in the last place from b's.
  bool NearlyEqual(const Vector3& b) const;
  bool operator==(const Vector3& b) const { return NearlyEqual(b); }
};
Vector3 operator*(float s, const Vector3& v);

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;  // a homogeneous point, or RGBA in 0..1

  Vector4() = default;
  Vector4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

  Vector4& Set(float xIn, float yIn, float zIn, float wIn);
  Vector4& SetZero();
  Vector4& Add(const Vector4& b, Vector4& out) const;
  Vector4& Subtract(const Vector4& b, Vector4& out) const;
  Vector4& Scale(float s, Vector4& out) const;  // all four components
  Vector4& Clamp01(Vector4& out) const;         // each component clamped to 0..1
  Vector4& Clamp01InPlace();
  Vector4& Normalise();  // x, y, z as a Vector3; w unchanged
  Vector4& Normalised(Vector4& out) const;

  // x, y, z rotated as a Vector3, w kept.
  Vector4& RotateX(float degrees, Vector4& out) const;
  Vector4& RotateY(float degrees, Vector4& out) const;
  Vector4& RotateZ(float degrees, Vector4& out) const;
  Vector4& RotateAxis(float degrees, const Vector3& axis, Vector4& out) const;
  Vector4& RotateXInPlace(float degrees);
  Vector4& RotateYInPlace(float degrees);
  Vector4& RotateZInPlace(float degrees);
  Vector4& RotateAxisInPlace(float degrees, const Vector3& axis);

  // (x, y, z) / w; when w is exactly 0 or 1, (x, y, z) unchanged.
  Vector3& Project(Vector3& out) const;
  bool NearlyEqual(const Vector4& b) const;  // x, y, z as Vector3::NearlyEqual, w exact
  bool operator==(const Vector4& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }
};
Vector4 operator*(float s, const Vector4& v);
