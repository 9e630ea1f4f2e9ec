// The scalar vertex kernels on the x87 unit: arithmetic in long double, which x86-64 keeps on
// the x87 stack (so its precision control applies), four vertices per loop pass.
#include <cstring>

#include "geometry/VertexArrayWalk.h"
#include "geometry/VertexKernels.h"

namespace {

using Real = long double;  // x87 registers on x86-64

// The upper 3×4 part, by rows: M0 M4 M8 M12, M1 M5 M9 M13, M2 M6 M10 M14. Kept as floats,
// which the x87 unit multiplies straight from memory (80-bit loads are slow).
struct MatrixRows {
  float m[12];
};

// The coefficients are read through a volatile view so that the compiler multiplies with
// 32-bit memory operands each time, instead of hoisting them out of the loop as 80-bit values
// that the eight-register x87 stack cannot hold and must spill and reload (which is slow).
inline void TransformOne(const MatrixRows& rows, const float* s, float* d) {
  const volatile float* r = rows.m;
  Real x = s[0], y = s[1], z = s[2];
  d[0] = static_cast<float>(r[0] * x + r[1] * y + r[2] * z + r[3]);
  d[1] = static_cast<float>(r[4] * x + r[5] * y + r[6] * z + r[7]);
  d[2] = static_cast<float>(r[8] * x + r[9] * y + r[10] * z + r[11]);
}

// One component: added when its translation is non-zero, copied bit for bit otherwise.
template <bool Add>
inline float Offset(float value, Real t) {
  if constexpr (Add) {
    return static_cast<float>(value + t);
  } else {
    return value;
  }
}

template <bool AddX, bool AddY, bool AddZ>
void TranslateLoop(const Vector3& t, const float* s, float* d, int count, int sGap, int dGap) {
  Real tx = t.x, ty = t.y, tz = t.z;
  auto one = [&](const float* src, float* dst) {
    float x = src[0], y = src[1], z = src[2];
    dst[0] = Offset<AddX>(x, tx);
    dst[1] = Offset<AddY>(y, ty);
    dst[2] = Offset<AddZ>(z, tz);
  };
  int passes = count / 4;
  for (int i = 0; i < passes; ++i) {
    for (int k = 0; k < 4; ++k) {
      one(s, d);
      s = NextVertex(s, sGap);
      d = NextVertex(d, dGap);
    }
  }
  for (int i = 0; i < count % 4; ++i) {
    one(s, d);
    s = NextVertex(s, sGap);
    d = NextVertex(d, dGap);
  }
}

using TranslateFunction = void (*)(const Vector3&, const float*, float*, int, int, int);

}  // namespace

void VertexTransform_FPU(const Matrix4& m, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap) {
  const float* e = m.m;
  const MatrixRows rows{
      {e[0], e[4], e[8], e[12], e[1], e[5], e[9], e[13], e[2], e[6], e[10], e[14]}};
  const float* s = source;
  float* d = destination;
  int passes = count > 0 ? count / 4 : 0;
  for (int i = 0; i < passes; ++i) {
    for (int k = 0; k < 4; ++k) {
      TransformOne(rows, s, d);
      s = NextVertex(s, sourceGap);
      d = NextVertex(d, destinationGap);
    }
  }
  int rest = count > 0 ? count % 4 : 0;
  for (int i = 0; i < rest; ++i) {
    TransformOne(rows, s, d);
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
}

void VertexTranslate_FPU(const Vector3& t, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap) {
  if (count <= 0) return;
  // One loop for each combination of zero and non-zero components, indexed x + 2y + 4z.
  static const TranslateFunction loops[8] = {
      &TranslateLoop<false, false, false>, &TranslateLoop<true, false, false>,
      &TranslateLoop<false, true, false>,  &TranslateLoop<true, true, false>,
      &TranslateLoop<false, false, true>,  &TranslateLoop<true, false, true>,
      &TranslateLoop<false, true, true>,   &TranslateLoop<true, true, true>};
  int which = (t.x != 0.0f ? 1 : 0) + (t.y != 0.0f ? 2 : 0) + (t.z != 0.0f ? 4 : 0);
  loops[which](t, source, destination, count, sourceGap, destinationGap);
}
