// 4×4 single-precision matrix in OpenGL's column-major layout: row r, column c at index
// 4c + r; translation at 12, 13, 14; bottom row at 3, 7, 11, 15. Vectors are columns (M·v).
// The array loads into and reads from OpenGL's matrix functions unchanged. Angles in degrees.
#pragma once

#include "geometry/Vector.h"

struct Matrix4 {
  float m[16];

  Matrix4() { SetIdentity(); }  // a new matrix is the identity

  Matrix4& SetIdentity();
  Matrix4& SetZero();
  Matrix4& Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
               float m8, float m9, float m10, float m11, float m12, float m13, float m14,
               float m15);                          // storage order
  float Element(unsigned index) const;              // 0 above 15
  void SetElement(unsigned index, float value);     // ignored above 15
  Vector4& Row(unsigned i, Vector4& out) const;     // elements i, i+4, i+8, i+12; zero if i > 3
  Vector4& Column(unsigned i, Vector4& out) const;  // elements 4i..4i+3; zero if i > 3

  Matrix4& Add(const Matrix4& b, Matrix4& out) const;
  Matrix4& Subtract(const Matrix4& b, Matrix4& out) const;
  Matrix4& AddInPlace(const Matrix4& b);
  Matrix4& SubtractInPlace(const Matrix4& b);
  Matrix4& Scale(float s, Matrix4& out) const;
  Matrix4& ScaleInPlace(float s);
  Matrix4& Divide(float s, Matrix4& out) const;  // s exactly 0 or 1: unchanged copy
  Matrix4& DivideInPlace(float s);
  Matrix4& Negate(Matrix4& out) const;
  bool Equals(const Matrix4& b) const;  // all 16 elements exactly equal
  bool operator==(const Matrix4& b) const { return Equals(b); }

  // out = a·b (b applied first to a vector); out may be a or b.
  static Matrix4& Multiply(const Matrix4& a, const Matrix4& b, Matrix4& out);
  Matrix4& MultiplyInPlace(const Matrix4& b);  // this = this·b

  Vector4& Transform(const Vector4& v, Vector4& out) const;              // M·v
  Vector3& TransformPoint(const Vector3& p, Vector3& out) const;         // upper 3×4 · (p, 1)
  Vector3& RotateVector(const Vector3& v, Vector3& out) const;           // upper-left 3×3 · v
  Vector3& InverseRotateVector(const Vector3& v, Vector3& out) const;    // its transpose · v
  Vector3& TranslatePoint(const Vector3& p, Vector3& out) const;         // p + translation
  Vector3& InverseTranslatePoint(const Vector3& p, Vector3& out) const;  // p − translation

  Matrix4& Transpose(Matrix4& out) const;
  Matrix4& TransposeInPlace();
  Matrix4& Inverse(Matrix4& out) const;  // singular (determinant exactly 0): the identity
  Matrix4& Invert();
  Matrix4& InverseTranspose(Matrix4& out) const;
  Matrix4& InverseTransposeInPlace();
  // For rotation-plus-translation matrices only: transposed rotation, −Rᵀ·t, bottom (0,0,0,1).
  Matrix4& RigidInverse(Matrix4& out) const;
  Matrix4& RigidInverseInPlace();
  Matrix4& RigidInverseTransposed(Matrix4& out) const;  // translation in the bottom row
  Matrix4& RigidInverseTransposedInPlace();

  Matrix4& SetTranslation(const Vector3& t);      // identity with t at 12, 13, 14
  Matrix4& SetTranslationPart(const Vector3& t);  // only 12, 13, 14 change
  Matrix4& SetScaling(const Vector3& s);
  Matrix4& SetScaling(float s);
  Matrix4& SetRotationX(float degrees);
  Matrix4& SetRotationY(float degrees);
  Matrix4& SetRotationZ(float degrees);
  Matrix4& SetRotationAxis(float degrees, const Vector3& axis);  // axis need not be unit
  Matrix4& SetRotationEuler(float a, float b, float c);          // Rz(c)·Ry(b)·Rx(a)
  // Perspective projection; equal bounds give the zero matrix; far exactly −1: far at infinity.
  Matrix4& SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
  Matrix4& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
  Matrix4& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
};
Matrix4 operator*(float s, const Matrix4& m);

// The ray under a viewport point. x, y: fractions 0..1 of the viewport, y upwards;
// clip: projection·view. direction is not normalised and points away from the viewer.
// False (outputs unchanged) when the inverse maps the far sample to w = 0.
bool UnprojectRay(float x, float y, Matrix4 clip, Vector3& origin, Vector3& direction);
