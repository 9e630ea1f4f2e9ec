// Plane operations: building, classifying points, and meeting rays and other planes.
#include "geometry/Plane.h"

#include <cmath>

namespace {

// Treats a plane as the points where a x + b y + c z + d is zero, with (a, b, c) as its normal.
// The sign of that value tells the side of a point, and the ray and three-plane tests solve the
// same equation.
Vector3 NormalOf(const Plane& p) {
  return Vector3(p.a, p.b, p.c);
}

}  // namespace

Plane& Plane::PassThrough(const Vector3& p) {
  d = -(a * p.x + b * p.y + c * p.z);
  return *this;
}

Plane& Plane::FromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  Vector3 edge1, edge2, normal;
  p2.Subtract(p1, edge1);
  p3.Subtract(p1, edge2);
  edge1.Cross(edge2, normal).Normalise();
  a = normal.x;
  b = normal.y;
  c = normal.z;
  d = -normal.Dot(p1);
  return *this;
}

// Dividing d along with the normal keeps the same plane: (0, 0, 2, -4) becomes (0, 0, 1, -2). A
// zero normal is left as it is.
Plane& Plane::Normalise() {
  float length = NormalOf(*this).Length();
  if (length == 0.0f) return *this;
  a /= length;
  b /= length;
  c /= length;
  d /= length;
  return *this;
}

float Plane::Value(const Vector3& p) const {
  return a * p.x + b * p.y + c * p.z + d;
}

// The tolerance is a distance only when the normal has unit length.
int Plane::Classify(const Vector3& p) const {
  float value = Value(p);
  if (value > 0.0001f) return Front;
  if (value < -0.0001f) return Back;
  return OnPlane;
}

bool Plane::IntersectRay(const Vector3& origin, const Vector3& direction, double& t) const {
  Vector3 normal = NormalOf(*this);
  float denominator = normal.Dot(direction);
  if (std::fabs(denominator) < 0.0001f) {
    t = 0.0;
    return false;
  }
  // t counts in lengths of direction: for plane (0, 0, 1, -5), origin zero and direction (0, 0,
  // 2), it is 2.5. A plane behind the origin still sets t, but returns false.
  t = -(double{normal.Dot(origin)} + d) / denominator;
  return t >= 0.0;
}

bool Plane::IntersectThree(const Plane& p, const Plane& q, const Plane& r, Vector3& point) {
  Vector3 np = NormalOf(p), nq = NormalOf(q), nr = NormalOf(r);
  Vector3 qr, rp, pq;
  nq.Cross(nr, qr);
  nr.Cross(np, rp);
  np.Cross(nq, pq);
  float determinant = np.Dot(qr);
  if (determinant == 0.0f) return false;
  Vector3 sum(p.d * qr.x + q.d * rp.x + r.d * pq.x, p.d * qr.y + q.d * rp.y + r.d * pq.y,
              p.d * qr.z + q.d * rp.z + r.d * pq.z);
  // Cramer's rule; planes x = 1, y = 2, z = 3 have determinant 1 and sum (-1, -2, -3), giving (1,
  // 2, 3).
  point.Set(-sum.x / determinant, -sum.y / determinant, -sum.z / determinant);
  return true;
}

Plane& Plane::Lerp(const Plane& other, float t, Plane& out) const {
  float s = 1.0f - t;
  Vector3 normal(s * a + t * other.a, s * b + t * other.b, s * c + t * other.c);
  normal.Normalise();
  float blendedD = s * d + t * other.d;
  // Written last, so out may be either input.
  out = Plane(normal.x, normal.y, normal.z, blendedD);
  return out;
}
