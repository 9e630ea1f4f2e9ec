// A plane a·x + b·y + c·z + d = 0 with normal (a, b, c); its value at a point is positive on
// the side the normal points to. Planes need not be normalised.
#pragma once

#include "geometry/Vector.h"

struct Plane {
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;  // same layout as Vector4

  enum Side { OnPlane = 0, Front = 1, Back = 2 };

  Plane() = default;
  Plane(float aIn, float bIn, float cIn, float dIn) : a(aIn), b(bIn), c(cIn), d(dIn) {}

  Plane& PassThrough(const Vector3& p);  // keeps the normal, moves d so that p lies on it
  Plane& FromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3);  // unit normal
  Plane& Normalise();  // divides by the normal's length; a zero normal leaves it unchanged
  float Value(const Vector3& p) const;
  int Classify(const Vector3& p) const;  // Front above 0.0001, Back below −0.0001, else OnPlane

  // The ray origin + t·direction meets the plane at t (stored whenever not parallel; 0 when
  // within 0.0001 of parallel). True when not parallel and t >= 0.
  bool IntersectRay(const Vector3& origin, const Vector3& direction, double& t) const;
  // The point common to three planes; false (point unchanged) when the normals are dependent.
  static bool IntersectThree(const Plane& p, const Plane& q, const Plane& r, Vector3& point);
  // Normal blended (1 − t)·this + t·other and normalised; d blended alike.
  Plane& Lerp(const Plane& other, float t, Plane& out) const;
};
