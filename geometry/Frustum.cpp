// The view frustum's planes from the clip matrix, and the sphere and point tests that decide
// which cells are drawn.
#include "geometry/Frustum.h"

namespace {

// Builds six inward planes by adding or subtracting rows of the clip matrix, then judges points
// and spheres by each plane's value; both tests read what Extract stored.
Plane RowPlane(const Matrix4& clip, int i) {
  return Plane(clip.m[i], clip.m[i + 4], clip.m[i + 8], clip.m[i + 12]);
}

Plane Sum(const Plane& p, const Plane& q, float sign) {
  return Plane(p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d);
}

float ValueAt(const Plane& p, float x, float y, float z) {
  return p.a * x + p.b * y + p.c * z + p.d;
}

}  // namespace

void Frustum::Extract(Matrix4 clip) {
  Plane row0 = RowPlane(clip, 0), row1 = RowPlane(clip, 1), row2 = RowPlane(clip, 2);
  Plane row3 = RowPlane(clip, 3);
  // Inside the right edge clip x is at most w, so row 3 minus row 0 is not negative there.
  planes[Right] = Sum(row3, row0, -1.0f);
  planes[Left] = Sum(row3, row0, 1.0f);
  planes[Bottom] = Sum(row3, row1, 1.0f);
  planes[Top] = Sum(row3, row1, -1.0f);
  planes[Far] = Sum(row3, row2, -1.0f);
  planes[Near] = Sum(row3, row2, 1.0f);
}

float Frustum::SphereVisible(float x, float y, float z, float radius) const {
  float value = 0.0f;
  for (const Plane& plane : planes) {
    value = ValueAt(plane, x, y, z);
    if (value <= -radius) return 0.0f;
  }
  // Near comes last, so value is the near plane's. It exceeds -radius, which keeps the sum
  // positive.
  return radius + value;
}

bool Frustum::PointInside(float x, float y, float z) const {
  for (const Plane& plane : planes) {
    if (ValueAt(plane, x, y, z) <= 0.0f) return false;
  }
  return true;
}
